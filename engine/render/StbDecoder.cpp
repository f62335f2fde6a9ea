#include "engine/render/StbDecoder.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <span>

#include "engine/render/HeaderField.h"

// Static, because SOIL exports a much older stb_image under the same names. Of the decoders left out, JPEG's overruns
// its Huffman tables and HDR's hangs on a file that is cut short.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_BMP
#define STBI_ONLY_PNG
#define STBI_ONLY_PSD
#define STBI_ONLY_TGA
#include <stb/stb_image.h>

namespace quarel {
namespace {

/// Feeds stb_image and notices when it wants more than there is, since it would take zeros and report success.
struct Source {
  std::string_view rest;
  /// Where the first read goes. A read into that buffer takes whatever there is; any other needs all it asks for.
  const char* readAhead = nullptr;
  bool ranOut = false;

  static int read(void* user, char* destination, int size) {
    Source& source = *static_cast<Source*>(user);
    if (!source.readAhead) source.readAhead = destination;
    const auto count = static_cast<int>(source.rest.copy(destination, size));
    source.ranOut |= count < (destination == source.readAhead ? 1 : size);
    skip(user, count);
    return count;
  }

  static void skip(void* user, int count) {
    std::string_view& rest = static_cast<Source*>(user)->rest;
    rest.remove_prefix(std::min<std::size_t>(count, rest.size()));
  }

  static int atEnd(void* user) { return static_cast<Source*>(user)->rest.empty(); }
};

/// stb_image fills the whole picture however early the file ends, so a header must not claim what no file could hold.
bool hasPlausibleSize(std::string_view file) {
  int width = 0, signedHeight = 0;
  const auto* bytes = reinterpret_cast<const stbi_uc*>(file.data());
  if (!stbi_info_from_memory(bytes, static_cast<int>(file.size()), &width, &signedHeight, nullptr)) return false;
  const std::int64_t height = std::llabs(signedHeight);  // A BMP that is stored top row first has a negative one.

  // At best a PNG has one bit a texel, deflated to a 1032nd, and the others have runs of 128 texels in two bytes.
  const std::int64_t texelsPerByte = file.starts_with("\x89PNG") ? 8 * 1032 : 64;
  return isLoadableSize(width, height) && width * height <= texelsPerByte * std::ssize(file);
}

std::optional<Image> decode(std::string_view file) {
  if (!hasPlausibleSize(file)) return std::nullopt;

  constexpr stbi_io_callbacks kCallbacks{Source::read, Source::skip, Source::atEnd};
  Source source{file};
  Image image;
  const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> texels(
      stbi_load_from_callbacks(&kCallbacks, &source, &image.width, &image.height, &image.channels, 0), stbi_image_free);
  if (!texels || source.ranOut) return std::nullopt;
  image.bytes.assign(texels.get(), texels.get() + std::ptrdiff_t{image.width} * image.height * image.channels);
  return image;
}

/// stb_image refuses a gap before the texels unless it expects a palette there, and leaves the colours that a palette
/// lacks uninitialised. So the gap is closed, or the palette filled up.
std::optional<Image> decodeBmp(std::string_view file) {
  constexpr HeaderField kDataOffset{10}, kHeaderSize{14}, kOldBits{24, 2}, kBits{28, 2}, kCompression{30};
  if (file.size() < 30) return std::nullopt;
  const std::size_t offset = kDataOffset.in(file), headerSize = kHeaderSize.in(file), headerEnd = 14 + headerSize;
  if (offset < headerEnd || offset > file.size()) return std::nullopt;

  std::string tidy(file.substr(0, offset));
  if (const bool old = headerSize == 12; (old ? kOldBits : kBits).in(file) > 8) {
    const bool masksFollow = headerSize == 40 && kCompression.in(file) == 3;
    tidy.resize(std::min(offset, headerEnd + (masksFollow ? 12 : 0)));
  } else if (offset > headerEnd) {
    // It counts an old header's palette four entries short.
    tidy.resize(std::max(offset, headerEnd + (old ? 3 * (256 + 4) : 4 * 256)));
  } else {
    return std::nullopt;
  }
  kDataOffset.set(tidy, tidy.size());
  return decode(tidy.append(file.substr(offset)));
}

/// Photoshop blends a transparent picture over white. A colour that is too dark for that shows that the alpha is a
/// channel of its own, and then nothing is changed.
void removeWhiteMatte(std::span<unsigned char> rgba) {
  constexpr int kRounding = 2;
  const auto alphaOf = [&](std::size_t i) -> int { return rgba[i | 3]; };
  for (std::size_t i = 0; i < rgba.size(); ++i) {
    if (i % 4 < 3 && alphaOf(i) > 0 && rgba[i] + alphaOf(i) + kRounding < 255) return;
  }
  for (std::size_t i = 0; i < rgba.size(); ++i) {
    if (i % 4 < 3 && alphaOf(i) > 0) rgba[i] = std::max(rgba[i] + alphaOf(i) - 255, 0) * 255 / alphaOf(i);
  }
}

/// stb_image garbles runs of 16-bit samples, and overflows on an alpha that is no transparency. So it only unpacks the
/// bytes: a PSD stores channel after channel, which passes for one tall channel of 8 bits.
std::optional<Image> decodePsd(std::string file) {
  constexpr auto kBig = std::endian::big;
  constexpr HeaderField kChannels{12, 2, kBig}, kHeight{14, 4, kBig}, kWidth{18, 4, kBig}, kBits{22, 2, kBig};
  if (file.size() < 26 || !hasPlausibleSize(file) || kChannels.in(file) < 3) return std::nullopt;
  const std::size_t width = kWidth.in(file), height = kHeight.in(file), sampleSize = kBits.in(file) / 8;
  const std::size_t channels = std::min(kChannels.in(file), 4u);

  kWidth.set(file, width * sampleSize);
  kHeight.set(file, height * kChannels.in(file));
  kChannels.set(file, 1);
  kBits.set(file, 8);
  const std::optional<Image> tall = decode(file);
  if (!tall) return std::nullopt;

  Image image{static_cast<int>(width), static_cast<int>(height), static_cast<int>(channels)};
  image.bytes.resize(width * height * channels);
  for (std::size_t i = 0; i < image.bytes.size(); ++i) {
    const std::size_t sample = i % channels * width * height + i / channels;
    image.bytes[i] = tall->bytes[sample * sampleSize * tall->channels];
  }
  if (channels == 4) removeWhiteMatte(image.bytes);
  return image;
}

/// stb_image would mirror one that is stored right to left.
std::optional<Image> decodeTga(std::string_view file) {
  constexpr char kRightToLeft = 0x10;
  return file.size() < 18 || (file[17] & kRightToLeft) ? std::nullopt : decode(file);
}

}  // namespace

std::optional<Image> decodeWithStb(std::string_view file) {
  if (file.starts_with("\x89PNG")) return decode(file);
  if (file.starts_with("BM")) return decodeBmp(file);
  if (file.starts_with("8BPS")) return decodePsd(std::string(file));
  return decodeTga(file);  // It has no signature.
}

}  // namespace quarel
