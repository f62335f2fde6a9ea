#include "engine/model/Triangulate.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <deque>
#include <numeric>

namespace quarel {
namespace {

using Point = glm::dvec2;
using Triangle = std::array<Point, 3>;

/// Positive when the path from a through b to c turns left.
double turn(const Point& a, const Point& b, const Point& c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

/// The polygon as seen along the axis nearest to its normal, running counter-clockwise. Empty if it has no normal.
std::vector<Point> flatten(std::span<const FBXVertex> vertices, std::span<const std::uint32_t> polygon) {
  const auto position = [&](std::size_t i) { return glm::dvec3(vertices[polygon[i]].position); };
  glm::dvec3 normal(0);
  for (std::size_t i = 2; i < polygon.size(); ++i) {
    normal += glm::cross(position(i - 1) - position(0), position(i) - position(0));
  }
  if (!std::isnormal(glm::length(normal))) return {};

  const glm::dvec3 size = glm::abs(normal);
  const int axis = size.x > std::max(size.y, size.z) ? 0 : size.y > size.z ? 1 : 2;
  int u = (axis + 1) % 3, v = (axis + 2) % 3;
  if (normal[axis] < 0) std::swap(u, v);

  std::vector<Point> points(polygon.size());
  for (std::size_t i = 0; i < points.size(); ++i) points[i] = {position(i)[u], position(i)[v]};
  return points;
}

bool isConvex(const std::vector<Point>& points) {
  const std::size_t n = points.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (turn(points[i], points[(i + 1) % n], points[(i + 2) % n]) <= 0) return false;
  }
  return true;
}

struct Box {
  Point low, high;

  explicit Box(const Point& point) : low(point), high(point) {}

  void include(const Point& point) {
    low = glm::min(low, point);
    high = glm::max(high, point);
  }

  /// Whether it touches a counter-clockwise triangle, by the separating axis test.
  bool touches(const Triangle& triangle) const {
    const auto& [a, b, c] = triangle;
    if (glm::any(glm::lessThan(high, glm::min(a, glm::min(b, c))))) return false;
    if (glm::any(glm::greaterThan(low, glm::max(a, glm::max(b, c))))) return false;
    const auto reachesLeftOf = [this](const Point& from, const Point& to) {
      return turn(from, to, {to.y > from.y ? low.x : high.x, to.x > from.x ? high.y : low.y}) >= 0;
    };
    return reachesLeftOf(a, b) && reachesLeftOf(b, c) && reachesLeftOf(c, a);
  }
};

/// Cuts off one ear after another (Meisters, "Polygons Have Ears", 1975). Two things keep that from taking quadratic
/// time: a cut can only make ears of its two neighbours, and a k-d tree finds the corners that lie in a triangle.
class EarClipper {
 public:
  EarClipper(std::vector<Point> outline, LoadBudget& loadBudget)
      : points(std::move(outline)),
        corners(points.size()),
        tree(points.size()),
        boxes(points.size(), Box({0, 0})),
        remaining(points.size()),
        stepsLeft(kStepsPerCorner * points.size()),
        budget(loadBudget) {
    for (std::size_t i = 0; i < remaining; ++i) corners[i] = {(i + remaining - 1) % remaining, (i + 1) % remaining};
    std::iota(tree.begin(), tree.end(), 0);
    buildTree(0, tree.size());
  }

  /// Calls `emit` with the three corner numbers of each triangle.
  void run(auto emit) {
    std::size_t survivor = 0;
    const auto cut = [&](std::size_t corner) {
      const std::size_t previous = corners[corner].previous, next = corners[corner].next;
      emit(previous, corner, next);
      corners[previous].next = next;
      corners[next].previous = previous;
      corners[corner].isCut = true;
      --remaining;
      survivor = next;
      enqueue(previous);
      enqueue(next);
    };

    while (remaining > 2) {
      // The first round does it all, unless corners coincide or edges cross.
      const std::size_t before = remaining;
      for (std::size_t i = 0, corner = survivor; i < before && step(); ++i, corner = corners[corner].next) {
        enqueue(corner);
      }
      for (; !queue.empty() && remaining > 2; queue.pop_front()) {
        const std::size_t corner = queue.front();
        if (--corners[corner].timesQueued == 0 && !corners[corner].isCut && isEar(corner)) cut(corner);
      }
      if (remaining == before) cut(survivor);
    }
  }

 private:
  /// Far more than real outlines need. A polygon that uses them up is finished without further checks.
  static constexpr std::size_t kStepsPerCorner = 1024;
  /// What the budget is charged for looking at one corner, which takes some ten nanoseconds.
  static constexpr std::uint64_t kStepCost = 12;

  struct Corner {
    std::size_t previous = 0, next = 0;
    /// Only a corner's last entry in the queue counts, which spreads the cuts evenly and keeps the triangles small.
    int timesQueued = 0;
    bool isCut = false;
  };

  void enqueue(std::size_t corner) {
    ++corners[corner].timesQueued;
    queue.push_back(corner);
  }

  bool step() {
    budget.spend(kStepCost);
    return stepsLeft > 0 && stepsLeft--;
  }

  Triangle triangleAt(std::size_t corner) const {
    return {points[corners[corner].previous], points[corner], points[corners[corner].next]};
  }

  bool isEar(std::size_t corner) {
    const Triangle triangle = triangleAt(corner);
    const auto& [a, b, c] = triangle;
    const double bend = turn(a, b, c);
    // A doubled corner or a spike can go at no cost. A corner on a straight edge stays, or it would leave a crack.
    if (bend == 0) return glm::dot(b - a, c - b) <= 0;
    return bend > 0 && !isBlocked(triangle, 0, tree.size());
  }

  /// If the outline enters a triangle at all, it has a corner in there that is not convex.
  bool blocks(std::size_t corner, const Triangle& triangle) const {
    const Point& point = points[corner];
    if (corners[corner].isCut || !Box(point).touches(triangle)) return false;
    const auto [a, b, c] = triangleAt(corner);
    return turn(a, b, c) <= 0 && std::ranges::find(triangle, point) == triangle.end();
  }

  // The tree is implicit: a range's middle entry is its node, and the halves on either side are its subtrees.

  void buildTree(std::size_t begin, std::size_t end) {
    if (begin == end) return;
    budget.spend((end - begin) * kStepCost);
    const std::size_t middle = std::midpoint(begin, end - 1);
    Box box(points[tree[begin]]);
    for (std::size_t i = begin; i < end; ++i) box.include(points[tree[i]]);
    boxes[middle] = box;

    const int axis = box.high.x - box.low.x > box.high.y - box.low.y ? 0 : 1;
    std::nth_element(tree.data() + begin, tree.data() + middle, tree.data() + end,
                     [&](std::size_t a, std::size_t b) { return points[a][axis] < points[b][axis]; });
    buildTree(begin, middle);
    buildTree(middle + 1, end);
  }

  bool isBlocked(const Triangle& triangle, std::size_t begin, std::size_t end) {
    if (begin == end || !step()) return false;
    const std::size_t middle = std::midpoint(begin, end - 1);
    return boxes[middle].touches(triangle) && (blocks(tree[middle], triangle) || isBlocked(triangle, begin, middle) ||
                                               isBlocked(triangle, middle + 1, end));
  }

  std::vector<Point> points;
  std::vector<Corner> corners;
  std::vector<std::size_t> tree;
  std::vector<Box> boxes;
  std::deque<std::size_t> queue;
  std::size_t remaining;
  std::size_t stepsLeft;
  LoadBudget& budget;
};

}  // namespace

void triangulate(std::span<const FBXVertex> vertices, std::span<const std::uint32_t> polygon,
                 std::vector<std::uint32_t>& indices, LoadBudget& budget) {
  assert(polygon.size() >= 3);
  const auto emit = [&](std::size_t a, std::size_t b, std::size_t c) {
    for (const std::size_t corner : {a, b, c}) indices.push_back(polygon[corner]);
  };

  if (polygon.size() > 4) {
    std::vector<Point> points = flatten(vertices, polygon);
    if (!points.empty() && !isConvex(points)) return EarClipper(std::move(points), budget).run(emit);
  }
  for (std::size_t i = 2; i < polygon.size(); ++i) emit(0, i - 1, i);
}

}  // namespace quarel
