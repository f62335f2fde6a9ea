#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include "demo/Application.h"

namespace quarel {
namespace {

constexpr float kUnitsPerSecond = 30;
constexpr float kDegreesPerPixel = -0.3f;
constexpr float kBlurPerPixel = 0.1f;

struct Movement {
  /// Both keys share the flag, so letting go of either stops the movement.
  int letter, arrow;
  bool Application::*flag;
  /// In the camera's space.
  glm::vec3 direction;
};

constexpr auto kMovements = std::to_array<Movement>({
    {GLFW_KEY_A, GLFW_KEY_LEFT, &Application::moveLeft, {-1, 0, 0}},
    {GLFW_KEY_D, GLFW_KEY_RIGHT, &Application::moveRight, {1, 0, 0}},
    {GLFW_KEY_W, GLFW_KEY_UP, &Application::moveForward, {0, 0, -1}},
    {GLFW_KEY_S, GLFW_KEY_DOWN, &Application::moveBack, {0, 0, 1}},
});

}  // namespace

void Application::onKeyDown(const KeyboardEvent& event) {
  if (event.key == GLFW_KEY_ESCAPE) frameHandler->running = false;
  setMovement(event.key, true);
  if (event.key >= GLFW_KEY_1 && event.key <= GLFW_KEY_8) lights[event.key - GLFW_KEY_1].position = camera->position;
}

void Application::onKeyUp(const KeyboardEvent& event) { setMovement(event.key, false); }

void Application::onMouseDown(const MouseEvent& event) {
  if (event.button == GLFW_MOUSE_BUTTON_RIGHT) mouseLook = true;
}

void Application::onMouseUp(const MouseEvent& event) {
  if (event.button == GLFW_MOUSE_BUTTON_RIGHT) mouseLook = false;
}

void Application::onMouseMove(const MouseEvent& event) {
  if (!mouseLook) return;
  const glm::vec2 pixels(event.dx, event.dy);
  camera->yaw(pixels.x * kDegreesPerPixel);
  camera->pitch(pixels.y * kDegreesPerPixel);
  blurX -= pixels.x * kBlurPerPixel;
  blurY += pixels.y * kBlurPerPixel;
}

void Application::setMovement(int key, bool held) {
  for (const Movement& movement : kMovements) {
    if (key == movement.letter || key == movement.arrow) this->*movement.flag = held;
  }
}

void Application::moveCamera(float seconds) {
  const float distance = kUnitsPerSecond * seconds;
  for (const Movement& movement : kMovements) {
    if (this->*movement.flag) camera->position += camera->orientation * (movement.direction * distance);
  }
}

}  // namespace quarel
