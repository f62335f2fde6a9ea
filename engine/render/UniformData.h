#pragma once

#include <concepts>
#include <cstddef>
#include <glm/glm.hpp>
#include <ranges>

namespace quarel {

/// An int, a float, or a glm vector or matrix of floats.
template <class T>
concept UniformElement = std::same_as<T, int> || std::same_as<T, float> ||
    std::same_as<T, glm::vec<T::length(), float>> || std::same_as<T, glm::mat<T::length(), T::length(), float>>;

/// A view of the 32-bit values for a uniform that knows how many there are. The type that a .program file declares
/// decides how many are read, and a file can declare anything.
struct UniformData {
  const void* values = nullptr;
  std::size_t length = 0;

  UniformData() = default;
  UniformData(const int& value) : values(&value), length(1) {}
  UniformData(const float& value) : values(&value), length(1) {}

  template <glm::length_t N>
  UniformData(const glm::vec<N, float>& vector) : values(&vector), length(N) {}

  template <glm::length_t N>
  UniformData(const glm::mat<N, N, float>& matrix) : values(&matrix), length(std::size_t{N} * N) {}

  /// An array, a vector, a span: whatever keeps its values side by side.
  template <std::ranges::contiguous_range Range, UniformElement Element = std::ranges::range_value_t<Range>>
  UniformData(const Range& range)
      : values(std::ranges::data(range)), length(std::ranges::size(range) * sizeof(Element) / sizeof(float)) {}
};

}  // namespace quarel
