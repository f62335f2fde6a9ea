#pragma once

#include <cstdint>
#include <string>

namespace quarel::test {

/// The bytes of an image that ImageMagick makes: red in its upper half and blue in its lower.
/// `format` is ImageMagick's name for it.
std::string redOverBlue(int width, int height, const std::string& format, const std::string& options = "");

/// The bytes of a green DXT1 image with all its mipmaps.
std::string greenDds(std::uint32_t width, std::uint32_t height);

/// Overwrites four bytes, little-endian.
std::string patched(std::string bytes, std::size_t offset, std::uint32_t value);

}  // namespace quarel::test
