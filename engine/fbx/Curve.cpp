#include "engine/fbx/Curve.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace quarel::fbx {
namespace {

double bezier(double p0, double p1, double p2, double p3, double t) {
  const double u = 1 - t;
  return u * u * (u * p0 + 3 * t * p1) + t * t * (3 * u * p2 + t * p3);
}

/// The parameter at which the Bézier curve through 0, p1, p2 and 1 reaches x. Newton's method, falling back on
/// bisection where long handles flatten the curve.
double solveBezier(double p1, double p2, double x) {
  double low = 0, high = 1, t = x;
  for (int step = 0; step < 24; ++step) {
    const double error = bezier(0, p1, p2, 1, t) - x;
    if (std::abs(error) < 1e-7) break;  // Handles of a third, in single precision, pass at once.
    (error < 0 ? low : high) = t;
    const double u = 1 - t;
    t -= error / (3 * (u * u * p1 + 2 * u * t * (p2 - p1) + t * t * (1 - p2)));
    if (!(t > low && t < high)) t = (low + high) / 2;
  }
  return t;
}

}  // namespace

double Curve::at(double seconds) const {
  assert(!keys.empty());
  // A frame's time and the time of a key on that frame are rounded differently, which must not delay a step.
  constexpr double kSlack = 1e-7;
  const auto next = std::ranges::upper_bound(keys, seconds + kSlack, {}, &Key::seconds);
  if (next == keys.begin()) return next->value;
  const Key& from = *(next - 1);
  if (next == keys.end() || seconds <= from.seconds + kSlack) return from.value;

  const Key& to = *next;
  const double duration = to.seconds - from.seconds;
  const double progress = (seconds - from.seconds) / duration;
  switch (from.interpolation) {
    case Interpolation::Hold: return from.value;
    case Interpolation::HoldNext: return to.value;
    case Interpolation::Linear: return from.value + (double{to.value} - from.value) * progress;
    case Interpolation::Cubic: break;
  }
  const double t = solveBezier(from.right.weight, 1.0 - to.left.weight, progress);
  return bezier(from.value, from.value + duration * from.right.weight * from.right.slope,
                to.value - duration * to.left.weight * to.left.slope, to.value, t);
}

}  // namespace quarel::fbx
