#include "engine/core/EventLoop.h"

namespace quarel {

EventLoop::EventLoop(GLWindow* source)
    : window(source),
      frameHandler(std::make_unique<FrameEventHandler>(source)),
      mouseHandler(std::make_unique<MouseEventHandler>(source)),
      keyboardHandler(std::make_unique<KeyboardEventHandler>(source)) {
  frameHandler->addListener(this);
  mouseHandler->addListener(this);
  keyboardHandler->addListener(this);
}

}  // namespace quarel
