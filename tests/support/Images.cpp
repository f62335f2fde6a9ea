#include "tests/support/Images.h"

#include <algorithm>
#include <bit>

#include "tests/support/Sandbox.h"

namespace quarel::test {

std::string redOverBlue(int width, int height, const std::string& format, const std::string& options) {
  shell("convert -size 1x1 xc:red xc:blue -append -sample " + std::to_string(width) + 'x' + std::to_string(height) +
        "! -type TrueColor -depth 8 " + options + ' ' + format + ":converted");
  return readBytes("converted");
}

std::string greenDds(std::uint32_t width, std::uint32_t height) {
  const auto levels = static_cast<std::uint32_t>(std::bit_width(std::max(width, height)));
  const std::initializer_list<std::pair<std::size_t, std::uint32_t>> fields = {
      {4, 124}, {8, 0x21007}, {12, height}, {16, width}, {28, levels}, {76, 32}, {80, 0x4}, {108, 0x401008}};
  std::string bytes = std::string(128, '\0').replace(0, 4, "DDS ").replace(84, 4, "DXT1");
  for (const auto& [offset, value] : fields) bytes = patched(bytes, offset, value);

  for (std::uint32_t level = 0; level < levels; ++level) {
    const auto blocks = [&](std::uint32_t side) { return (std::max(side >> level, 1u) + 3) / 4; };
    for (std::uint32_t i = 0; i < blocks(width) * blocks(height); ++i) bytes.append("\xE0\x07\0\0\0\0\0\0", 8);
  }
  return bytes;
}

std::string patched(std::string bytes, std::size_t offset, std::uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i) bytes.at(offset + i) = static_cast<char>(value >> 8 * i);
  return bytes;
}

}  // namespace quarel::test
