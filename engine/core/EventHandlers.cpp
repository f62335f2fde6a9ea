#include "engine/core/EventHandlers.h"

#include <GLFW/glfw3.h>

#include <cassert>

namespace quarel {
namespace {

int keyOfSlot(std::size_t slot) {
  constexpr int kSkippedCodes = 92;
  const int key = GLFW_KEY_SPACE + static_cast<int>(slot);
  return key <= GLFW_KEY_GRAVE_ACCENT ? key : key + kSkippedCodes;
}

}  // namespace

void FrameEventHandler::run() {
  assert(!window || window->isOpen());
  running = true;
  onStart({});

  double previousTime = 0;
  while (running) {
    const double time = window ? glfwGetTime() : 0;
    onFrame({.deltaTime = static_cast<float>(time - previousTime)});
    previousTime = time;

    if (running && window) {
      glfwSwapBuffers(window->handle);
      glfwPollEvents();
      if (glfwWindowShouldClose(window->handle)) running = false;
    }
  }
  onStop({});
}

void MouseEventHandler::poll() {
  if (!window) return;
  pollCursor();
  for (int button = 0; button < std::ssize(held); ++button) {
    update(button, glfwGetMouseButton(window->handle, button) != GLFW_RELEASE);
    if (pressed[button]) onMouseDown({.button = button});
    if (released[button]) onMouseUp({.button = button});
  }
}

void MouseEventHandler::pollCursor() {
  int width = 0, height = 0;
  double cursorX = 0, cursorY = 0;
  glfwGetWindowSize(window->handle, &width, &height);
  glfwGetCursorPos(window->handle, &cursorX, &cursorY);
  const int x = static_cast<int>(static_cast<float>(cursorX));
  const int y = static_cast<int>(static_cast<float>(cursorY));
  if (x == lastX && y == lastY && width == lastWidth && height == lastHeight) return;

  const MouseEvent event{.normalizedX = static_cast<float>(x) / static_cast<float>(width),
                         .normalizedY = static_cast<float>(y) / static_cast<float>(height),
                         .x = x,
                         .y = y,
                         .dx = x - lastX,
                         .dy = y - lastY};
  lastX = x;
  lastY = y;
  lastWidth = width;
  lastHeight = height;
  onMouseMove(event);
}

void KeyboardEventHandler::poll() {
  assert(window);
  for (std::size_t slot = 0; slot < held.size(); ++slot) {
    const int key = keyOfSlot(slot);
    update(slot, glfwGetKey(window->handle, key) != GLFW_RELEASE);
    if (pressed[slot]) onKeyDown({.key = key});
    if (released[slot]) onKeyUp({.key = key});
  }
}

}  // namespace quarel
