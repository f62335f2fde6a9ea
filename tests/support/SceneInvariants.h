#pragma once

#include "engine/model/FBXScene.h"

namespace quarel::test {

/// Throws std::logic_error unless the scene is either wholly empty or safe to walk and to draw: links agree, every
/// index is in range, and every pointer leads to something that the scene owns. Tests and fuzzers share it.
void checkInvariants(const FBXScene& scene);

}  // namespace quarel::test
