#include "engine/core/GLWindow.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include "engine/core/Log.h"

namespace quarel {

GLWindow::GLWindow() {
  if (!glfwInit()) {
    abandon("Failed to initialize GLFW.");
    return;
  }
  // Without hints the driver gives its newest compatibility context, which GL_CLAMP and SOIL both need.
  handle = glfwCreateWindow(kWidth, kHeight, "Quarel Window", nullptr, nullptr);
  if (!handle) {
    abandon("Failed to create GLFW window.");
    return;
  }
  glfwMakeContextCurrent(handle);
  centreOnFirstMonitor();
  // GLEW loads all of OpenGL before it looks for GLX, which the EGL context of a Wayland window does not have.
  if (const GLenum result = glewInit(); result != GLEW_OK && result != GLEW_ERROR_NO_GLX_DISPLAY) {
    abandon("Failed to initialize GLEW.");
    return;
  }
  Log::write(Log::kInfo, getVersionString());

  int width = 0, height = 0;
  glfwGetFramebufferSize(handle, &width, &height);
  windowSizeCallback(handle, width, height);
  glfwSetFramebufferSizeCallback(handle, windowSizeCallback);
}

GLWindow::~GLWindow() { glfwTerminate(); }

std::string GLWindow::getVersionString() const {
  const auto number = [this](int attribute) { return std::to_string(glfwGetWindowAttrib(handle, attribute)); };
  return "OpenGL version: " + number(GLFW_CONTEXT_VERSION_MAJOR) + '.' + number(GLFW_CONTEXT_VERSION_MINOR) + '.' +
         number(GLFW_CONTEXT_REVISION);
}

void GLWindow::windowSizeCallback(GLFWwindow*, int width, int height) { glViewport(0, 0, width, height); }

void GLWindow::centreOnFirstMonitor() {
  int count = 0;
  GLFWmonitor** monitors = glfwGetMonitors(&count);
  const GLFWvidmode* mode = count > 0 ? glfwGetVideoMode(monitors[0]) : nullptr;
  if (mode) glfwSetWindowPos(handle, mode->width / 2 - kWidth / 2, mode->height / 2 - kHeight / 2);
}

void GLWindow::abandon(const char* reason) {
  Log::write(Log::kInfo, reason);
  glfwTerminate();
  handle = nullptr;
}

}  // namespace quarel
