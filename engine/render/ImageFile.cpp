#include "engine/render/ImageFile.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>

// Static, because SOIL exports a much older stb_image under the same names. That one knows no GIF, PIC or
// PNM, and both of them hang on an HDR file that is cut short.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_NO_GIF
#define STBI_NO_HDR
#define STBI_NO_PIC
#define STBI_NO_PNM
#include <stb/stb_image.h>

namespace quarel {
namespace {

/// Well above any GL's limit, and low enough that no product of sides and texel sizes overflows.
constexpr std::uint64_t kMaxSide = 1 << 20;
constexpr std::size_t kDdsHeaderSize = 128;

/// The start of a file, padded with zeros, and the length of the whole.
struct FileStart {
  std::string bytes = std::string(kDdsHeaderSize, '\0');
  std::uint64_t fileSize = 0;

  std::uint32_t littleEndian(std::size_t offset, std::size_t size = 4) const {
    std::uint32_t value = 0;
    while (size--) value = value << 8 | static_cast<unsigned char>(bytes[offset + size]);
    return value;
  }
};

bool isPlausibleSide(std::uint64_t side) { return side > 0 && side <= kMaxSide; }

/// Bytes per 4 by 4 block of a compressed DDS, or per texel of a plain one; 0 for a format that SOIL would misread.
std::uint64_t ddsUnitSize(const FileStart& file, bool compressed) {
  if (compressed) {
    const std::string_view fourCC = std::string_view(file.bytes).substr(84, 4);
    if (!fourCC.starts_with("DXT") || fourCC[3] < '1' || fourCC[3] > '5') return 0;
    return fourCC[3] == '1' ? 8 : 16;
  }
  // SOIL ignores the bit count and the masks: to it every plain DDS is BGR or BGRA.
  constexpr std::uint32_t kAlpha = 0x1, kRgb = 0x40;
  const std::uint32_t flags = file.littleEndian(80), bits = file.littleEndian(88), redMask = file.littleEndian(92);
  return (flags & kRgb) && bits == (flags & kAlpha ? 32 : 24) && redMask == 0xFF0000 ? bits / 8 : 0;
}

std::optional<ImageHeader> checkDds(const FileStart& file) {
  constexpr std::uint32_t kRequiredFields = 0x1007, kFourCC = 0x4;
  constexpr std::uint32_t kTexture = 0x1000, kMipmaps = 0x400000, kCubeOrVolume = 0x200200;
  const std::uint32_t height = file.littleEndian(12), width = file.littleEndian(16), caps = file.littleEndian(108);

  // A DDS that SOIL does not recognise would be offered to its other decoders.
  const bool recognised = file.littleEndian(4) == 124 && file.littleEndian(76) == 32 && (caps & kTexture) &&
                          (file.littleEndian(8) & kRequiredFields) == kRequiredFields;
  const bool flat = !(file.littleEndian(112) & kCubeOrVolume);
  const bool compressed = file.littleEndian(80) & kFourCC;
  const std::uint64_t unitSize = ddsUnitSize(file, compressed);
  if (!recognised || !flat || !unitSize || !isPlausibleSide(width) || !isPlausibleSide(height)) return std::nullopt;

  const std::uint32_t levels = caps & kMipmaps ? std::max(file.littleEndian(28), 1u) : 1;
  if (levels > static_cast<std::uint32_t>(std::bit_width(std::max(width, height)))) return std::nullopt;

  std::uint64_t needed = kDdsHeaderSize;
  for (std::uint32_t level = 0; level < levels; ++level) {
    const std::uint64_t columns = std::max(width >> level, 1u), rows = std::max(height >> level, 1u);
    needed += unitSize * (compressed ? ((columns + 3) / 4) * ((rows + 3) / 4) : columns * rows);
  }
  if (needed > file.fileSize) return std::nullopt;
  return ImageHeader{width, height, compressed && levels > 1};
}

/// The fewest bytes in which the file's format can hold so many texels.
std::uint64_t leastFileSize(const FileStart& file, std::uint64_t texels) {
  if (file.bytes.starts_with("BM")) {
    const std::uint64_t dataOffset = file.littleEndian(10);
    const bool oldHeader = file.littleEndian(14) == 12;
    return dataOffset + texels * std::max(file.littleEndian(oldHeader ? 24 : 28, 2), 1u) / 8;
  }
  // TGA has no signature, but every other format has a letter or a marker where it has its palette flag.
  if (file.littleEndian(1, 1) <= 1) {
    const bool runLength = file.littleEndian(2, 1) >= 8;
    return 18 + texels * file.littleEndian(16, 1) / 8 / (runLength ? 128 : 1);
  }
  // Nothing else packs tighter than deflate at its best.
  return texels / 1032;
}

std::optional<ImageHeader> checkOtherImage(const std::string& path, const FileStart& file) {
  int width = 0, signedHeight = 0, channels = 0;
  if (!stbi_info(path.c_str(), &width, &signedHeight, &channels)) return std::nullopt;
  const std::uint64_t height = std::llabs(signedHeight);  // A BMP that is stored top row first has a negative one.
  if (!isPlausibleSide(width) || !isPlausibleSide(height)) return std::nullopt;
  if (leastFileSize(file, width * height) > file.fileSize) return std::nullopt;
  return ImageHeader{.width = static_cast<std::uint32_t>(width),
                     .height = static_cast<std::uint32_t>(height),
                     .unsafeForSoil = file.bytes.starts_with("\x89PNG")};
}

}  // namespace

std::optional<ImageHeader> checkImageHeader(const std::string& path) {
  std::error_code error;
  FileStart file{.fileSize = std::filesystem::file_size(path, error)};
  if (error) return std::nullopt;
  std::ifstream(path, std::ios::binary).read(file.bytes.data(), std::ssize(file.bytes));
  return file.bytes.starts_with("DDS ") ? checkDds(file) : checkOtherImage(path, file);
}

DecodedImage decodeImage(const std::string& path) {
  DecodedImage image;
  image.texels.reset(stbi_load(path.c_str(), &image.width, &image.height, &image.channels, 0), stbi_image_free);
  return image;
}

}  // namespace quarel
