#pragma once

#include "engine/fbx/Record.h"

namespace quarel::fbx {

/// Decodes the arrays of one file, and keeps a small file from inflating to fill the memory.
class ArrayReader {
 public:
  explicit ArrayReader(const FileInfo& file);

  /// The record's array converted to float, double, std::int32_t or std::int64_t, whatever type it is stored in.
  /// Empty for a record without values. Throws Damage.
  template <class T>
  std::vector<T> read(const Record& record);

  /// An array of 32-bit words, as their bits. Files store them as floats, except text since FBX 7.2: as integers.
  std::vector<std::int32_t> readWords(const Record& record);

 private:
  template <class T>
  std::vector<T> decode(const Record& record, const Array& array);
  template <class T, class Stored>
  std::vector<T> decodeBinary(const Record& record, const Array& array);

  /// How many more bytes the arrays may take, each as stored or as decoded, whichever is more.
  std::uint64_t allowance;
  bool textWordsAreFloats;
};

}  // namespace quarel::fbx
