#include "engine/fbx/ArrayReader.h"

#define ZLIB_CONST
#include <zlib.h>

#include <memory>
#include <span>

#include "engine/fbx/BinaryParser.h"
#include "engine/fbx/TextParser.h"

namespace quarel::fbx {
namespace {

/// Deflate's best possible ratio.
constexpr std::uint64_t kMaxInflation = 1032;

template <class T, class Stored>
T convert(Stored value) {
  if constexpr (std::is_integral_v<T> && std::is_floating_point_v<Stored>) {
    return static_cast<T>(toInteger(value));
  } else {
    return static_cast<T>(value);
  }
}

template <class T, class Stored>
void appendConverted(std::vector<T>& result, std::string_view bytes, bool swapBytes) {
  const std::size_t start = result.size();
  result.resize(start + bytes.size() / sizeof(Stored));
  const char* source = bytes.data();
  for (T& element : std::span(result).subspan(start)) {
    element = convert<T>(loadScalar<Stored>(source, swapBytes));
    source += sizeof(Stored);
  }
}

/// Hands `size` inflated bytes to `consume` in pieces that stay in the cache, each a whole number of elements.
void inflateInPieces(const Record& record, std::string_view deflated, std::uint64_t size, auto consume) {
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) throw std::bad_alloc();
  const std::unique_ptr<z_stream, decltype(&inflateEnd)> guard(&stream, inflateEnd);
  stream.next_in = reinterpret_cast<const Bytef*>(deflated.data());
  stream.avail_in = static_cast<uInt>(deflated.size());

  std::string piece(std::min<std::uint64_t>(size, 1 << 18), '\0');
  int status = Z_OK;
  while (size > 0 && status == Z_OK) {
    piece.resize(std::min<std::uint64_t>(size, piece.size()));
    stream.next_out = reinterpret_cast<Bytef*>(piece.data());
    stream.avail_out = static_cast<uInt>(piece.size());
    status = inflate(&stream, Z_NO_FLUSH);
    if (stream.avail_out > 0) break;
    consume(piece);
    size -= piece.size();
  }
  // Only the end of the stream proves the checksum.
  if (size > 0 || status != Z_STREAM_END) record.fail("has a compressed array that is corrupt or of the wrong length");
}

template <class T>
std::vector<T> decodeText(const Record& record, std::string_view body) {
  std::vector<T> result;
  for (std::string_view word; !(word = takeArrayWord(body)).empty();) {
    const std::optional<Number> number = parseNumber(word);
    if (!number) record.fail("has something other than a number in its array");
    result.push_back(std::visit([](auto n) { return convert<T>(n); }, *number));
  }
  return result;
}

const Array& arrayOf(const Record& record) {
  static const Array empty;
  const Array* array = record.values.empty() ? &empty : std::get_if<Array>(&record.values[0]);
  if (!array) record.fail("should hold an array");
  return *array;
}

}  // namespace

// Real files as a whole inflate to about five times their size, very regular ones to twenty.
ArrayReader::ArrayReader(const FileInfo& file)
    : allowance((std::uint64_t{128} << 20) + std::uint64_t{64} * file.size), textWordsAreFloats(file.version < 7200) {}

template <class T>
std::vector<T> ArrayReader::read(const Record& record) {
  return decode<T>(record, arrayOf(record));
}

std::vector<std::int32_t> ArrayReader::readWords(const Record& record) {
  Array array = arrayOf(record);
  if (array.encoding == Array::Encoding::Text && textWordsAreFloats) {
    std::vector<std::int32_t> words;
    for (const float value : decode<float>(record, array)) words.push_back(std::bit_cast<std::int32_t>(value));
    return words;
  }
  if (array.type == 'f') array.type = 'i';
  return decode<std::int32_t>(record, array);
}

template <class T>
std::vector<T> ArrayReader::decode(const Record& record, const Array& array) {
  if (array.encoding == Array::Encoding::Text) return decodeText<T>(record, array.bytes);
  switch (array.type) {
    case 'i': return decodeBinary<T, std::int32_t>(record, array);
    case 'l': return decodeBinary<T, std::int64_t>(record, array);
    case 'f': return decodeBinary<T, float>(record, array);
    case 'd': return decodeBinary<T, double>(record, array);
    default: return decodeBinary<T, std::uint8_t>(record, array);
  }
}

template <class T, class Stored>
std::vector<T> ArrayReader::decodeBinary(const Record& record, const Array& array) {
  const bool deflated = array.encoding == Array::Encoding::Deflated;
  const std::uint64_t size = std::uint64_t{array.count} * sizeof(Stored);
  if (size > array.bytes.size() * (deflated ? kMaxInflation : 1)) record.fail("claims more elements than it holds");
  const std::uint64_t cost = std::uint64_t{array.count} * std::max(sizeof(Stored), sizeof(T));
  if (cost > allowance) record.fail("inflates out of all proportion to the file");
  allowance -= cost;

  std::vector<T> result;
  result.reserve(array.count);
  const auto append = [&](std::string_view bytes) { appendConverted<T, Stored>(result, bytes, array.swapBytes); };
  if (deflated && size > 0) {
    inflateInPieces(record, array.bytes, size, append);
  } else {
    append(array.bytes.substr(0, size));
  }
  return result;
}

template std::vector<float> ArrayReader::read(const Record&);
template std::vector<double> ArrayReader::read(const Record&);
template std::vector<std::int32_t> ArrayReader::read(const Record&);
template std::vector<std::int64_t> ArrayReader::read(const Record&);

}  // namespace quarel::fbx
