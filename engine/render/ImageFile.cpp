#include "engine/render/ImageFile.h"

#include <algorithm>
#include <bit>

#include "engine/render/HeaderField.h"
#include "engine/render/JpegDecoder.h"
#include "engine/render/StbDecoder.h"

namespace quarel {
namespace {

std::uint32_t wordAt(std::string_view file, std::size_t offset) { return HeaderField{offset}.in(file); }

/// Bytes per 4 by 4 block of a compressed DDS, or per texel of a plain one; 0 for a format that SOIL would misread.
std::uint64_t ddsUnitSize(std::string_view file, bool compressed) {
  if (compressed) {
    const std::string_view fourCC = file.substr(84, 4);
    if (!fourCC.starts_with("DXT") || fourCC[3] < '1' || fourCC[3] > '5') return 0;
    return fourCC[3] == '1' ? 8 : 16;
  }
  // SOIL ignores the bit count and the masks: to it every plain DDS is BGR or BGRA.
  constexpr std::uint32_t kAlpha = 0x1, kRgb = 0x40;
  const std::uint32_t flags = wordAt(file, 80), bits = wordAt(file, 88), redMask = wordAt(file, 92);
  return (flags & kRgb) && bits == (flags & kAlpha ? 32 : 24) && redMask == 0xFF0000 ? bits / 8 : 0;
}

std::optional<Image> checkDds(std::string_view file) {
  constexpr std::size_t kHeaderSize = 128;
  constexpr std::uint32_t kRequiredFields = 0x1007, kFourCC = 0x4;
  constexpr std::uint32_t kTexture = 0x1000, kMipmaps = 0x400000, kCubeOrVolume = 0x200200;
  if (file.size() < kHeaderSize) return std::nullopt;
  const std::uint32_t height = wordAt(file, 12), width = wordAt(file, 16), caps = wordAt(file, 108);

  // A DDS that SOIL does not recognise would be offered to its other decoders.
  const bool recognised = wordAt(file, 4) == 124 && wordAt(file, 76) == 32 && (caps & kTexture) &&
                          (wordAt(file, 8) & kRequiredFields) == kRequiredFields;
  const bool flat = !(wordAt(file, 112) & kCubeOrVolume);
  const bool compressed = wordAt(file, 80) & kFourCC;
  const std::uint64_t unitSize = ddsUnitSize(file, compressed);
  if (!recognised || !flat || !unitSize || !isLoadableSize(width, height)) return std::nullopt;

  const std::uint32_t levels = caps & kMipmaps ? std::max(wordAt(file, 28), 1u) : 1;
  if (levels > static_cast<std::uint32_t>(std::bit_width(std::max(width, height)))) return std::nullopt;

  std::uint64_t needed = kHeaderSize;
  for (std::uint32_t level = 0; level < levels; ++level) {
    const std::uint64_t columns = std::max(width >> level, 1u), rows = std::max(height >> level, 1u);
    needed += unitSize * (compressed ? ((columns + 3) / 4) * ((rows + 3) / 4) : columns * rows);
  }
  if (needed > file.size()) return std::nullopt;
  return Image{.width = static_cast<int>(width),
               .height = static_cast<int>(height),
               .bytes = {file.begin(), file.end()},
               .ddsLevels = static_cast<int>(levels),
               .compressed = compressed};
}

}  // namespace

std::optional<Image> readImage(std::string_view file) {
  if (file.starts_with("DDS ")) return checkDds(file);
  return file.starts_with("\xFF\xD8") ? decodeJpeg(file) : decodeWithStb(file);
}

}  // namespace quarel
