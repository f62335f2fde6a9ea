#pragma once

#include <memory>

#include "engine/core/EventHandlers.h"
#include "engine/core/NonCopyable.h"

namespace quarel {

/// The base of a program on the engine. Override the events you need, call `frameHandler->run()`, and poll
/// `mouseHandler` and `keyboardHandler` from `onFrame`.
class EventLoop : public FrameEventListener, public MouseEventListener, public KeyboardEventListener, NonCopyable {
 public:
  GLWindow* window;
  std::unique_ptr<FrameEventHandler> frameHandler;
  std::unique_ptr<MouseEventHandler> mouseHandler;
  std::unique_ptr<KeyboardEventHandler> keyboardHandler;

  /// The window is only stored here, so it may be a member of the derived class.
  explicit EventLoop(GLWindow* source);
};

}  // namespace quarel
