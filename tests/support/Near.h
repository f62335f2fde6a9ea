#pragma once

#include <gmock/gmock.h>

#include <glm/glm.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <ostream>

namespace glm {

template <length_t N, class T>
void PrintTo(const vec<N, T>& vector, std::ostream* out) {
  for (length_t i = 0; i < N; ++i) *out << (i ? ", " : "(") << +vector[i];
  *out << ')';
}

template <length_t N, class T>
void PrintTo(const mat<N, N, T>& matrix, std::ostream* out) {
  for (length_t column = 0; column < N; ++column) PrintTo(matrix[column], out);
}

}  // namespace glm

namespace quarel::test {

/// Compares vectors or matrices, component by component.
MATCHER_P2(Near, expected, tolerance, "is near " + testing::PrintToString(expected)) {
  const decltype(expected) actual(arg);
  const auto *a = glm::value_ptr(actual), *b = glm::value_ptr(expected);
  for (std::size_t i = 0; i < sizeof actual / sizeof *a; ++i) {
    if (!(std::abs(a[i] - b[i]) <= tolerance)) return false;
  }
  return true;
}

auto Near(const auto& expected) { return Near(expected, 1e-4); }

}  // namespace quarel::test
