#pragma once

#include <span>

#include "engine/model/FBXRecords.h"

namespace quarel {

/// Gives each vertex the unit tangent along which `uv0.x` grows, perpendicular to its normal, and the binormal that
/// completes the frame. The binormal's direction carries the handedness. A vertex whose triangles define no tangent
/// keeps what it has.
void computeTangents(std::span<FBXVertex> vertices, std::span<const std::uint32_t> indices);

}  // namespace quarel
