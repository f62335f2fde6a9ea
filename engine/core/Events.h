#pragma once

// The events and their listeners. An event is valid only during the call that delivers it.

namespace quarel {

struct FrameEvent {
  /// Seconds since the previous frame. The first frame counts from GLFW's start; start and stop carry 0.
  float deltaTime = 0;
};

/// A move event fills everything but `button`; a button event fills nothing else.
struct MouseEvent {
  /// The position divided by the window's size.
  float normalizedX = 0, normalizedY = 0;
  /// Pixels from the window's top-left corner.
  int x = 0, y = 0;
  /// Pixels since the previous move event.
  int dx = 0, dy = 0;
  /// GLFW's button number.
  int button = 0;
};

struct KeyboardEvent {
  /// GLFW's key code.
  int key = 0;
};

class FrameEventListener {
 public:
  virtual void onStart(const FrameEvent&) {}
  virtual void onStop(const FrameEvent&) {}
  virtual void onFrame(const FrameEvent&) {}

 protected:
  ~FrameEventListener() = default;
};

class MouseEventListener {
 public:
  virtual void onMouseDown(const MouseEvent&) {}
  virtual void onMouseUp(const MouseEvent&) {}
  virtual void onMouseMove(const MouseEvent&) {}

 protected:
  ~MouseEventListener() = default;
};

class KeyboardEventListener {
 public:
  virtual void onKeyDown(const KeyboardEvent&) {}
  virtual void onKeyUp(const KeyboardEvent&) {}

 protected:
  ~KeyboardEventListener() = default;
};

}  // namespace quarel
