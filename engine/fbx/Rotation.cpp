#include "engine/fbx/Rotation.h"

#include <cmath>

namespace quarel::fbx {

glm::dquat fromEuler(const glm::dvec3& degrees, const RotationOrder& order) {
  glm::dquat result(1, 0, 0, 0);
  for (const int axis : order) {
    if (degrees[axis] != 0) result = glm::angleAxis(glm::radians(degrees[axis]), glm::dmat3(1)[axis]) * result;
  }
  return result;
}

// Shoemake, "Euler Angle Conversion", Graphics Gems IV.
glm::dvec3 toEuler(const glm::dquat& rotation, const RotationOrder& order) {
  const auto [i, j, k] = order;
  const glm::dmat3 m = glm::mat3_cast(rotation);
  const double cosine = std::hypot(m[i][i], m[i][j]);
  // In gimbal lock the first and the last turn share an axis, and the first takes it all.
  const bool locked = cosine < 1e-8;

  glm::dvec3 radians(0);
  radians[i] = locked ? std::atan2(-m[k][j], m[j][j]) : std::atan2(m[j][k], m[k][k]);
  radians[j] = std::atan2(-m[i][k], cosine);
  radians[k] = locked ? 0 : std::atan2(m[i][j], m[i][i]);
  const bool cyclic = j == (i + 1) % 3;
  return glm::degrees(cyclic ? radians : -radians);
}

}  // namespace quarel::fbx
