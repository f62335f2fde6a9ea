#pragma once

#include <glm/gtc/quaternion.hpp>

#include "engine/fbx/Document.h"

namespace quarel::fbx {

/// The angles are about X, Y and Z, in degrees, whatever the order in which they are applied.
glm::dquat fromEuler(const glm::dvec3& degrees, const RotationOrder& order);
glm::dvec3 toEuler(const glm::dquat& rotation, const RotationOrder& order);

}  // namespace quarel::fbx
