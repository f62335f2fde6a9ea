#include "engine/fbx/BinaryParser.h"

namespace quarel::fbx {
namespace {

constexpr std::string_view kMagic{"Kaydara FBX Binary  \0\x1a", 22};
/// The magic, a byte that is 1 for big-endian, and the version.
constexpr std::size_t kHeaderSize = kMagic.size() + 1 + 4;

bool needsSwapping(std::string_view file) {
  return (file[kMagic.size()] == 1) != (std::endian::native == std::endian::big);
}

class Parser {
 public:
  explicit Parser(std::string_view bytes)
      : file(bytes), swapBytes(needsSwapping(bytes)), wideOffsets(binaryVersion(bytes) >= 7500) {}

  Record parse() {
    Record root;
    while (readChild(root, file.size(), 1)) {
    }
    return root;
  }

 private:
  /// Appends the next record to `parent`. Returns false on the marker that closes the list.
  bool readChild(Record& parent, std::size_t parentEnd, int depth) {
    const Location start{.number = position};
    limit = parentEnd;
    const std::uint64_t storedEnd = readOffset(), valueCount = readOffset(), valueBytes = readOffset();
    const std::string_view name = take(read<std::uint8_t>());
    if (storedEnd == 0 && name.empty()) return false;

    // Some exporters leave out the end of a record that has no children.
    const std::uint64_t end = storedEnd ? storedEnd : position + valueBytes;
    if (end > file.size()) throw Damage("a record runs past the end of the file, which may have been cut short", start);
    if (end < position || end > parentEnd) throw Damage("a record ends outside the record that holds it", start);
    if (valueBytes > end - position) throw Damage("a record's values are longer than the record", start);
    if (depth > kMaxRecordDepth) throw Damage("records are nested too deeply", start);

    Record& record = parent.children.emplace_back(Record{.name = name, .location = start});
    limit = position + valueBytes;
    for (std::uint64_t i = 0; i < valueCount; ++i) record.values.push_back(readValue());

    position = limit;
    while (position < end && readChild(record, end, depth + 1)) {
    }
    // Any run of zeros passes for the marker.
    if (position < end) record.fail("closes before its end; a part of the file may have been wiped");
    return true;
  }

  Value readValue() {
    const Location start{.number = position};
    switch (const char tag = read<char>()) {
      case 'B':
      case 'C':
      case 'Z': return std::int64_t{read<std::uint8_t>()};
      case 'Y': return std::int64_t{read<std::int16_t>()};
      case 'I': return std::int64_t{read<std::int32_t>()};
      case 'L': return read<std::int64_t>();
      case 'F': return double{read<float>()};
      case 'D': return read<double>();
      case 'S': return std::string(take(read<std::uint32_t>()));
      case 'R': take(read<std::uint32_t>()); return std::string();  // Embedded files, which nothing reads.
      case 'b':
      case 'c':
      case 'i':
      case 'l':
      case 'f':
      case 'd': return readArray(tag, start);
      default: throw Damage("a value has an unknown type", start);
    }
  }

  Array readArray(char type, Location start) {
    const auto count = read<std::uint32_t>(), encoding = read<std::uint32_t>();
    if (encoding > 1) throw Damage("an array has an unknown encoding", start);
    return {.bytes = take(read<std::uint32_t>()),
            .encoding = encoding == 1 ? Array::Encoding::Deflated : Array::Encoding::Plain,
            .type = type,
            .swapBytes = swapBytes,
            .count = count};
  }

  std::uint64_t readOffset() { return wideOffsets ? read<std::uint64_t>() : read<std::uint32_t>(); }

  template <class T>
  T read() {
    return loadScalar<T>(take(sizeof(T)).data(), swapBytes);
  }

  /// Every byte is read through here.
  std::string_view take(std::size_t size) {
    if (size > limit - position) {
      throw Damage(limit == file.size() ? "the file ends too early" : "data runs past the end of its record",
                   {.number = position});
    }
    position += size;
    return file.substr(position - size, size);
  }

  std::string_view file;
  bool swapBytes;
  bool wideOffsets;
  std::size_t position = kHeaderSize;
  std::size_t limit = kHeaderSize;
};

}  // namespace

std::optional<std::int64_t> binaryVersion(std::string_view bytes) {
  if (!bytes.starts_with("Kaydara FBX Binary")) return std::nullopt;
  if (bytes.size() < kHeaderSize) throw Damage("the file ends within its header", {.number = bytes.size()});
  if (!bytes.starts_with(kMagic)) throw Damage("the header is corrupt; the file may have been copied as text", {});
  return loadScalar<std::uint32_t>(&bytes[kHeaderSize - 4], needsSwapping(bytes));
}

Record parseBinary(std::string_view bytes) { return Parser(bytes).parse(); }

}  // namespace quarel::fbx
