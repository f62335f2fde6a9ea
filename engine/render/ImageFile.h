#pragma once

// What must be known about an image file before SOIL may have it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace quarel {

struct ImageHeader {
  std::uint32_t width = 0, height = 0;
  bool hasCompressedMipmaps = false;
  /// SOIL's PNG decoder aborts or hangs on damage that no header shows. Use decodeImage instead.
  bool unsafeForSoil = false;
};

/// The header of an image file, provided that SOIL reads its format and the file is long enough for what it claims.
std::optional<ImageHeader> checkImageHeader(const std::string& path);

struct DecodedImage {
  int width = 0, height = 0, channels = 0;
  /// A byte for each channel, top row first. Null after a failure.
  std::shared_ptr<const unsigned char> texels;
};

/// For a file that has passed checkImageHeader.
DecodedImage decodeImage(const std::string& path);

}  // namespace quarel
