#pragma once

#include <string>

#include "engine/core/NonCopyable.h"

struct GLFWwindow;

namespace quarel {

/// The program's one window. While it is open its OpenGL context is current and the entry points are loaded.
class GLWindow : NonCopyable {
 public:
  static constexpr int kWidth = 1280;
  static constexpr int kHeight = 720;

  /// Null when the start-up failed.
  GLFWwindow* handle = nullptr;

  /// Logs the context's version, or else the step that failed.
  GLWindow();
  virtual ~GLWindow();

  /// When false there is no context: make no GL call and run no loop.
  bool isOpen() const { return handle != nullptr; }
  std::string getVersionString() const;

  /// Fits the viewport to the window. The size is in pixels, which on a scaled display are not screen coordinates.
  static void windowSizeCallback(GLFWwindow* window, int width, int height);

 private:
  void centreOnFirstMonitor();
  void abandon(const char* reason);
};

}  // namespace quarel
