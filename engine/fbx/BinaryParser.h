#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <optional>

#include "engine/fbx/Record.h"

namespace quarel::fbx {

/// The version in the header of a binary FBX file, such as 7400. Nothing when the bytes are not one. Throws Damage.
std::optional<std::int64_t> binaryVersion(std::string_view bytes);

/// A nameless record whose children are the top-level records of a binary FBX 7 file. Throws Damage.
Record parseBinary(std::string_view bytes);

/// Reads a number from memory of any alignment.
template <class T>
T loadScalar(const char* source, bool swapBytes) {
  std::array<char, sizeof(T)> bytes;
  std::memcpy(bytes.data(), source, sizeof(T));
  if (swapBytes) std::ranges::reverse(bytes);
  return std::bit_cast<T>(bytes);
}

}  // namespace quarel::fbx
