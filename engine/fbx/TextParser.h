#pragma once

#include <optional>

#include "engine/fbx/Record.h"

namespace quarel::fbx {

/// The version that a text FBX file states near its start, such as 7400. Nothing when the text is not one.
std::optional<std::int64_t> textVersion(std::string_view text);

/// A nameless record whose children are the top-level records of a text FBX 7 file. Throws Damage.
Record parseText(std::string_view text);

/// A number as exporters print it, infinities and NaNs included. Whole numbers stay whole, since ids and times need
/// all 64 bits.
using Number = std::variant<std::int64_t, double>;
std::optional<Number> parseNumber(std::string_view word);

/// Removes the next word from the body of a text array and returns it; an empty one at the end.
std::string_view takeArrayWord(std::string_view& body);

}  // namespace quarel::fbx
