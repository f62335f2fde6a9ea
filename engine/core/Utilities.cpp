#include "engine/core/Utilities.h"

#include <array>
#include <cstdlib>
#include <fstream>

#include "engine/core/Log.h"

namespace quarel {

std::uint32_t hashName(std::string_view name) {
  std::uint32_t hash = 0;
  for (const char c : name) {
    hash = (hash << 4) + static_cast<std::uint32_t>(static_cast<signed char>(c));
    const std::uint32_t overflow = hash & 0xF0000000;
    hash = (hash ^ (overflow >> 24)) & ~overflow;
  }
  return hash;
}

std::optional<std::string> readFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::string text;
  for (char c = 0; file.get(c);) {
    if (c != '\r' || file.peek() != '\n') text += c;
  }
  // A folder opens like a file and fails only on reading, so the test is whether the end was reached.
  if (file.eof() && !file.bad()) return text;
  Log::write(Log::kInfo, "Unable to open file:" + path);
  return std::nullopt;
}

bool parseHexColour(std::string_view text, float& red, float& green, float& blue) {
  if (text.size() != 6) return false;
  std::array<float, 3> channels{};
  for (std::size_t i = 0; i < channels.size(); ++i) {
    const std::string pair(text.substr(2 * i, 2));
    char* end = nullptr;
    channels[i] = static_cast<float>(std::strtol(pair.c_str(), &end, 16)) / 255.0f;
    if (end == pair.c_str()) return false;
  }
  red = channels[0];
  green = channels[1];
  blue = channels[2];
  return true;
}

}  // namespace quarel
