#pragma once

#include <array>
#include <cstddef>
#include <glm/glm.hpp>
#include <span>

namespace quarel {

/// A view of the 32-bit values for a uniform that knows how many there are. The type that a .program file declares
/// decides how many are read, and a file can declare anything.
struct UniformData {
  const void* values = nullptr;
  std::size_t length = 0;

  UniformData() = default;
  UniformData(const int& value) : values(&value), length(1) {}
  UniformData(const float& value) : values(&value), length(1) {}
  UniformData(std::span<const float> floats) : values(floats.data()), length(floats.size()) {}

  template <glm::length_t N>
  UniformData(const glm::vec<N, float>& vector) : values(&vector), length(N) {}

  template <glm::length_t N>
  UniformData(const glm::mat<N, N, float>& matrix) : values(&matrix), length(std::size_t{N} * N) {}

  template <class Element, std::size_t N>
  UniformData(const std::array<Element, N>& array) : values(array.data()), length(N * UniformData(array[0]).length) {}
};

}  // namespace quarel
