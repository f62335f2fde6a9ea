#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

namespace quarel {

/// An unsigned number at a fixed place in a file, which must be long enough to hold it.
struct HeaderField {
  std::size_t offset, size = 4;
  std::endian order = std::endian::little;

  std::uint32_t in(std::string_view file) const {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < size; ++i) value |= std::uint32_t{static_cast<std::uint8_t>(file[placeOf(i)])} << 8 * i;
    return value;
  }

  void set(std::string& file, std::uint32_t value) const {
    for (std::size_t i = 0; i < size; ++i) file[placeOf(i)] = static_cast<char>(value >> 8 * i);
  }

 private:
  std::size_t placeOf(std::size_t byte) const {
    return offset + (order == std::endian::little ? byte : size - 1 - byte);
  }
};

}  // namespace quarel
