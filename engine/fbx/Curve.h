#pragma once

#include <cstdint>
#include <vector>

namespace quarel::fbx {

/// An animated number. Before its first key and after its last it holds its value.
struct Curve {
  /// How the curve runs from a key to the next.
  enum class Interpolation : std::uint8_t { Hold, HoldNext, Linear, Cubic };

  /// One side of a key on a cubic segment: a Bézier handle.
  struct Handle {
    /// Per second.
    float slope = 0;
    /// How far it reaches, as a share of the segment's time, from 0 to 1.
    float weight = 1.0f / 3;
  };

  struct Key {
    double seconds = 0;
    float value = 0;
    Interpolation interpolation = Interpolation::Linear;
    Handle left{}, right{};
  };

  /// No key is earlier than the one before it.
  std::vector<Key> keys;

  /// There must be a key.
  double at(double seconds) const;
};

}  // namespace quarel::fbx
