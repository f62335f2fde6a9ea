#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace quarel {

/// The viewer. It looks along its own -Z, with +Y up and +X to the right. Angles are in degrees.
class Camera {
 public:
  /// From camera space to world space; always of unit length.
  glm::quat orientation{1, 0, 0, 0};
  glm::vec3 position{10, 10, 10};
  glm::mat4 projection{1};

  /// A new camera faces the origin.
  Camera();

  /// The field of view is the vertical one; the aspect is width over height.
  void setPerspective(float fovDegrees, float aspect, float nearPlane, float farPlane);

  /// Turns about the world's Y axis.
  void yaw(float degrees);
  /// Turns about the camera's own X axis.
  void pitch(float degrees);
  /// Does nothing when the target is the camera's own position or lies straight along `up`.
  void lookAt(const glm::vec3& target, const glm::vec3& up);

  /// From world space to camera space.
  glm::mat4 view() const;

 private:
  void turn(float degrees, const glm::vec3& axis);
};

}  // namespace quarel
