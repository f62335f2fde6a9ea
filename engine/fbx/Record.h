#pragma once

// The first stage of reading: an FBX file, binary or text, is a tree of records.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace quarel::fbx {

/// Real files nest five or six deep.
constexpr int kMaxRecordDepth = 64;

/// What is known about a file before it is parsed.
struct FileInfo {
  bool binary = false;
  /// Such as 7400.
  std::int64_t version = 0;
  std::size_t size = 0;
};

struct Location {
  /// "byte" or "line".
  const char* unit = "byte";
  std::size_t number = 0;
};

/// Says what is wrong with a file and where. It is thrown between the reader's stages and never leaves `read`.
class Damage : public std::runtime_error {
 public:
  Damage(const std::string& what, Location where)
      : std::runtime_error(what + " (at " + where.unit + ' ' + std::to_string(where.number) + ')') {}
};

/// An array as it lies in the file. Most of a file is arrays, so only those that are used get decoded.
struct Array {
  enum class Encoding : std::uint8_t { Plain, Deflated, Text };

  std::string_view bytes;
  Encoding encoding = Encoding::Text;
  /// The rest applies to binary files. The type is the array's tag.
  char type = 0;
  bool swapBytes = false;
  std::uint32_t count = 0;
};

using Value = std::variant<std::int64_t, double, std::string, Array>;

/// Names and arrays are views of the file's bytes.
struct Record {
  std::string_view name{};
  Location location{};
  std::vector<Value> values{};
  std::vector<Record> children{};

  /// The first child of that name, or null.
  const Record* find(std::string_view childName) const;
  /// The same, with an empty record for a missing child, so that lookups can be chained.
  const Record& operator[](std::string_view childName) const;

  /// A value that is missing or of another kind gives the fallback.
  double number(std::size_t index, double fallback = 0) const;
  std::int64_t integer(std::size_t index, std::int64_t fallback = 0) const;
  /// Ends at the first NUL and is no longer than a path can be. Empty when the value is no string.
  std::string_view text(std::size_t index) const;

  [[noreturn]] void fail(const std::string& complaint) const;
};

/// Rounds towards zero, clamps to the range and turns NaN into 0.
std::int64_t toInteger(double value);

}  // namespace quarel::fbx
