#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quarel {

/// Bounds what one load may build. A file can show one mesh, skin or layer any number of times for a few bytes each,
/// so its own size bounds nothing.
class LoadBudget {
 public:
  /// The name of what is being built, for the error.
  std::string_view subject;

  /// The first gigabyte is for instances; the factor is several times what the best-packed meshes grow by.
  explicit LoadBudget(std::size_t fileSize) : left((std::uint64_t{1} << 30) + std::uint64_t{64} * fileSize) {}

  /// For memory that is soon given back. Throws std::length_error, which ends the load, unless so much is left.
  void require(std::uint64_t bytes) const {
    if (bytes > left) {
      throw std::length_error("it repeats its data so often that building it would exhaust the memory (at \"" +
                              std::string(subject) + "\")");
    }
  }

  /// The same for memory that is kept. Work is charged as the bytes that could have been written in its time.
  void spend(std::uint64_t bytes) {
    require(bytes);
    left -= bytes;
  }

 private:
  std::uint64_t left;
};

}  // namespace quarel
