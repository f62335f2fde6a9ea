#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quarel {

/// The ELF hash over signed bytes. Every result is below 2^28.
std::uint32_t hashName(std::string_view name);

/// The file's text with each CR LF folded to LF. What cannot be opened or read is logged and gives nothing.
std::optional<std::string> readFile(const std::string& path);

/// Turns "RRGGBB" into three values from 0 to 1. Returns false, and writes nothing, for a text of another length or
/// with a pair that holds no number.
bool parseHexColour(std::string_view text, float& red, float& green, float& blue);

}  // namespace quarel
