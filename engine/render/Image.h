#pragma once

#include <bit>
#include <cstdint>
#include <vector>

namespace quarel {

/// An image that is ready to be uploaded.
struct Image {
  int width = 0, height = 0, channels = 0;
  /// A byte for each channel, top row first. A DDS is not decoded: these are the bytes of its whole file.
  std::vector<unsigned char> bytes{};
  /// 0 for any other format.
  int ddsLevels = 0;
  bool compressed = false;
};

/// The decoders count bytes in an int.
constexpr std::size_t kMaxImageFileSize = 2'000'000'000;

/// So does SOIL, which enlarges an image to powers of two for its mipmaps. 16384 by 16384 is the most
/// that it survives.
constexpr bool isLoadableSize(std::int64_t width, std::int64_t height) {
  constexpr std::int64_t kMaxSide = 1 << 20, kMaxTexels = 1 << 28;
  return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide &&
         std::bit_ceil<std::uint64_t>(width) * std::bit_ceil<std::uint64_t>(height) <= kMaxTexels;
}

}  // namespace quarel
