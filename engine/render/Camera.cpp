#include "engine/render/Camera.h"

#include <cassert>
#include <glm/gtc/matrix_transform.hpp>

namespace quarel {

Camera::Camera() {
  setPerspective(50, 1.66f, 0.1f, 1024);
  lookAt({0, 0, 0}, {0, 1, 0});
}

void Camera::setPerspective(float fovDegrees, float aspect, float nearPlane, float farPlane) {
  assert(aspect != 0 && nearPlane != farPlane);
  projection = glm::perspective(glm::radians(fovDegrees), aspect, nearPlane, farPlane);
}

void Camera::yaw(float degrees) { turn(degrees, {0, 1, 0}); }

void Camera::pitch(float degrees) { turn(degrees, orientation * glm::vec3(1, 0, 0)); }

void Camera::turn(float degrees, const glm::vec3& axis) {
  // Rounding would otherwise add up over thousands of mouse moves and begin to scale the view.
  orientation = glm::normalize(glm::angleAxis(glm::radians(degrees), axis) * orientation);
}

void Camera::lookAt(const glm::vec3& target, const glm::vec3& up) {
  const glm::vec3 back = glm::normalize(position - target);
  const glm::vec3 side = glm::cross(up, back);
  // Below this sine the cross product is mostly rounding error. The negation also catches a `back` that is NaN.
  constexpr float kLeastSine = 1e-6f;
  if (!(glm::length(side) > kLeastSine * glm::length(up))) return;

  const glm::vec3 right = glm::normalize(side);
  orientation = glm::quat_cast(glm::mat3(right, glm::cross(back, right), back));
}

glm::mat4 Camera::view() const {
  glm::mat4 world = glm::mat4_cast(orientation);
  world[3] = glm::vec4(position, 1);
  return glm::inverse(world);
}

}  // namespace quarel
