#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "engine/core/Events.h"
#include "engine/core/GLWindow.h"

namespace quarel {

/// A listener that passes every event on to other listeners, in the order in which they were added.
template <class Listener>
class EventHandler : public Listener {
 public:
  /// The window is only stored here, so it need not be constructed yet.
  explicit EventHandler(GLWindow* source) : window(source) {}

  /// The listener is not owned, and must outlive the last event.
  void addListener(Listener* listener) { listeners.push_back(listener); }
  std::size_t count() const { return listeners.size(); }

 protected:
  template <class Event>
  void forward(void (Listener::*operation)(const Event&), const Event& event) {
    // By index, since a listener may add another, which then gets this same event.
    for (std::size_t i = 0; i < count(); ++i) (listeners[i]->*operation)(event);
  }

  std::vector<Listener*> listeners;
  GLWindow* window;
};

/// What the last poll saw of a set of buttons or keys.
template <std::size_t N>
struct SwitchStates {
  std::array<bool, N> held{};
  /// True only for the one poll that saw the change.
  std::array<bool, N> pressed{}, released{};

 protected:
  void update(std::size_t i, bool down) {
    pressed[i] = down && !held[i];
    released[i] = !down && held[i];
    held[i] = down;
  }
};

class FrameEventHandler final : public EventHandler<FrameEventListener> {
 public:
  /// A listener clears this to end the loop. The frame in which it does so is not presented.
  bool running = true;

  using EventHandler::EventHandler;

  /// The main loop: raises start, then frames until `running` is cleared or the window is closed, then stop.
  void run();

  void onStart(const FrameEvent& event) override { forward(&FrameEventListener::onStart, event); }
  void onStop(const FrameEvent& event) override { forward(&FrameEventListener::onStop, event); }
  void onFrame(const FrameEvent& event) override { forward(&FrameEventListener::onFrame, event); }
};

class MouseEventHandler final : public EventHandler<MouseEventListener>, public SwitchStates<8> {
 public:
  using EventHandler::EventHandler;

  /// Raises a move event if the cursor or the window's size changed since the last poll, then the button events.
  void poll();

  void onMouseDown(const MouseEvent& event) override { forward(&MouseEventListener::onMouseDown, event); }
  void onMouseUp(const MouseEvent& event) override { forward(&MouseEventListener::onMouseUp, event); }
  void onMouseMove(const MouseEvent& event) override { forward(&MouseEventListener::onMouseMove, event); }

 private:
  void pollCursor();

  int lastX = 0, lastY = 0;
  int lastWidth = 0, lastHeight = 0;
};

/// Sees the printable keys (codes 32 to 96) and Escape to End (within 189 to 279), but no function, keypad or
/// modifier key.
class KeyboardEventHandler final : public EventHandler<KeyboardEventListener>, public SwitchStates<156> {
 public:
  using EventHandler::EventHandler;

  /// Raises an event for each key that changed since the last poll, in the order of the key codes.
  void poll();

  void onKeyDown(const KeyboardEvent& event) override { forward(&KeyboardEventListener::onKeyDown, event); }
  void onKeyUp(const KeyboardEvent& event) override { forward(&KeyboardEventListener::onKeyUp, event); }
};

}  // namespace quarel
