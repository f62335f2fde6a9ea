#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace quarel {

struct ImageHeader {
  std::uint32_t width = 0, height = 0;
  bool hasCompressedMipmaps = false;
};

/// The header of an image file, provided that SOIL reads its format and the file is long enough for what it claims.
std::optional<ImageHeader> checkImageHeader(const std::string& path);

}  // namespace quarel
