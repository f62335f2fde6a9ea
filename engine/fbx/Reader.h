#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "engine/fbx/Document.h"

namespace quarel::fbx {

struct Error {
  enum class Kind {
    /// Missing, unreadable, not FBX at all, or older than FBX 7.
    CannotOpen,
    Damaged,
  };

  Kind kind;
  /// One line for a person. For a damaged file it ends with the byte or line.
  std::string reason;
};

using Result = std::variant<Document, Error>;

/// Reads FBX 7, binary or text. The bytes are not trusted: time and memory stay in proportion to their number.
/// Throws nothing but std::bad_alloc.
Result read(std::string_view bytes);
Result readFile(const std::string& path);

}  // namespace quarel::fbx
