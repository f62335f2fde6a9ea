#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/model/FBXRecords.h"

namespace quarel {

/// De-duplicates vertices into an array, which ends up holding each distinct vertex once, in the order of first use.
class VertexTable {
 public:
  /// The array must be empty, and nothing else may change it while the table is in use. Its capacity is taken as a
  /// hint of the number of vertices to come.
  explicit VertexTable(std::vector<FBXVertex>& destination);

  /// Appends the batch's new vertices to the array, and the index that each of its vertices has there to `indices`.
  /// In a large table every lookup misses the cache; in batches of about a hundred the misses overlap.
  void insert(std::span<const FBXVertex> batch, std::vector<std::uint32_t>& indices);

 private:
  static constexpr std::uint32_t kFree = 0xFFFFFFFF;

  struct Slot {
    std::uint32_t hash = 0;
    std::uint32_t index = kFree;
  };

  Slot& slotAt(std::size_t position) { return slots[position & (slots.size() - 1)]; }
  std::uint32_t findOrAppend(const FBXVertex& vertex, std::uint32_t hash);
  void makeRoomFor(std::size_t count);

  std::vector<FBXVertex>& vertices;
  /// Open addressing with linear probing. The size is a power of two, and at most three quarters are taken.
  std::vector<Slot> slots;
};

}  // namespace quarel
