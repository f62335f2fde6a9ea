#include "engine/model/Triangulate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>
#include <numeric>
#include <random>

namespace quarel::test {
namespace {

using Outline = std::vector<glm::vec2>;

double areaOf(const Outline& outline) {
  double twice = 0;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const glm::dvec2 a = outline[i], b = outline[(i + 1) % outline.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return twice / 2;
}

/// Stands the outline up in the plane that faces `axis`, and triangulates it.
std::vector<Outline> trianglesOf(const Outline& outline, int axis = 2, LoadBudget budget = LoadBudget(0)) {
  std::vector<FBXVertex> vertices(outline.size());
  for (std::size_t i = 0; i < outline.size(); ++i) {
    vertices[i].position[(axis + 1) % 3] = outline[i].x;
    vertices[i].position[(axis + 2) % 3] = outline[i].y;
  }
  std::vector<std::uint32_t> polygon(outline.size()), indices;
  std::iota(polygon.begin(), polygon.end(), 0);
  triangulate(vertices, polygon, indices, budget);

  EXPECT_EQ(indices.size(), 3 * (outline.size() - 2));
  std::vector<Outline> triangles(indices.size() / 3);
  for (std::size_t i = 0; i < indices.size(); ++i) triangles[i / 3].push_back(outline.at(indices[i]));
  return triangles;
}

/// The signed areas always add up to the outline's, so the cover is exact if no triangle is wound the other way.
void expectExactCover(const Outline& outline, int axis = 2) {
  const double area = areaOf(outline);
  double covered = 0;
  for (const Outline& triangle : trianglesOf(outline, axis)) covered += std::abs(areaOf(triangle));
  EXPECT_NEAR(covered, std::abs(area), 1e-9 * std::abs(area));
}

Outline star(int corners, auto radius) {
  Outline outline;
  for (int i = 0; i < corners; ++i) {
    const double angle = 2 * std::numbers::pi * i / corners;
    outline.emplace_back(glm::dvec2(std::cos(angle), std::sin(angle)) * radius(i));
  }
  return outline;
}

TEST(TriangulateTest, CoversConcaveOutlinesFromAnyCornerInAnyPlane) {
  const std::pair<const char*, Outline> cases[] = {
      {"arrow", {{0, 0}, {2, 1}, {4, 0}, {3, 3}, {2, 4}}},
      {"corners on straight edges", {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}, {0, 1}}},
      {"doubled corner and spike", {{0, 0}, {3, 0}, {3, 0}, {3, 3}, {5, 5}, {3, 3}, {1, 1}, {0, 3}}},
      {"spiral", {{0, 0}, {5, 0}, {5, 5}, {1, 5}, {1, 2}, {3, 2}, {3, 3}, {2, 3}, {2, 4}, {4, 4}, {4, 1}, {0, 1}}},
      {"bridged hole", {{0, 0}, {6, 0}, {6, 6}, {0, 6}, {0, 0}, {2, 2}, {2, 4}, {4, 4}, {4, 2}, {2, 2}}},
      {"two bridged holes",
       {{0, 0},
        {1, 1},
        {1, 3},
        {3, 3},
        {3, 1},
        {1, 1},
        {0, 0},
        {8, 0},
        {8, 4},
        {7, 3},
        {7, 1},
        {5, 1},
        {5, 3},
        {7, 3},
        {8, 4},
        {0, 4}}},
  };
  for (auto [name, outline] : cases) {
    SCOPED_TRACE(name);
    for (int turn = 0; turn < std::ssize(outline); ++turn) {
      std::ranges::rotate(outline, outline.begin() + 1);
      expectExactCover(outline, turn % 3);
      expectExactCover({outline.rbegin(), outline.rend()}, turn % 3);
    }
  }
}

TEST(TriangulateTest, CoversLargeOutlines) {
  std::mt19937 random(1);
  const auto ragged = [&](int) { return std::uniform_real_distribution(1.0, 100.0)(random); };
  for (int corners = 5; corners < 200; ++corners) expectExactCover(star(corners, ragged));
  expectExactCover(star(20'000, ragged));
  expectExactCover(star(20'000, [](int i) { return 100.0 + i % 2; }));

  Outline comb = {{20'000, -1}, {0, -1}};
  for (int i = 0; i <= 20'000; ++i) comb.emplace_back(i, i % 2 * 1000);
  expectExactCover(comb);
}

TEST(TriangulateTest, ChargesTheWorkThatAnOutlineTakes) {
  constexpr int kCorners = 3000;
  LoadBudget budget(0);
  budget.spend((1 << 30) - 1024 * kCorners);
  EXPECT_NO_THROW(trianglesOf(star(kCorners, [](int i) { return 100.0 + i % 2; }), 2, budget));

  Outline wound;
  while (wound.size() < kCorners) wound.insert(wound.end(), {{0, 0}, {4, 0}, {0, 4}});
  wound.insert(wound.end(), 2, {9, 9});
  EXPECT_THROW(trianglesOf(wound, 2, budget), std::length_error);
}

TEST(TriangulateTest, AHopelessOutlineStillGetsItsTriangles) {
  std::mt19937 random(1);
  Outline scribble;
  for (int i = 0; i < 5000; ++i) scribble.emplace_back(random() % 100, random() % 100);
  trianglesOf(scribble);
  trianglesOf(Outline(9, glm::vec2(1)));
  trianglesOf({{0, 0}, {1, 0}, {NAN, 1}, {INFINITY, 2}, {0, 1}});
}

}  // namespace
}  // namespace quarel::test
