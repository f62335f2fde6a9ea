#pragma once

#include <span>

#include "engine/model/FBXRecords.h"
#include "engine/model/LoadBudget.h"

namespace quarel {

/// Appends n - 2 triangles to `indices` for a polygon of n >= 3 vertex indices, wound as the polygon is.
///
/// A quad is always cut from its first corner to its third. A larger polygon may be concave, and may touch itself, as
/// one with a bridged hole does; if it is flat, the triangles cover it exactly. One that crosses itself or has no area
/// still gets its n - 2 triangles. The time is at worst proportional to n log n, and what a concave polygon takes
/// is charged to `budget` step by step.
void triangulate(std::span<const FBXVertex> vertices, std::span<const std::uint32_t> polygon,
                 std::vector<std::uint32_t>& indices, LoadBudget& budget);

}  // namespace quarel
