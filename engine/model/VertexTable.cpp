#include "engine/model/VertexTable.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <chrono>
#include <random>
#include <utility>

namespace quarel {
namespace {

using Words = std::array<std::uint32_t, sizeof(FBXVertex) / sizeof(std::uint32_t)>;

/// Drawn anew in each run, so that no file can be made to collide. The result of a load does not depend on it.
Words drawKey() {
  std::mt19937 random(std::chrono::steady_clock::now().time_since_epoch().count());
  Words key{};
  std::ranges::generate(key, std::ref(random));
  return key;
}

/// NH (Black et al., "UMAC", 1999), folded to 32 bits by Fibonacci hashing.
std::uint32_t hashOf(const FBXVertex& vertex, const Words& key) {
  const auto words = std::bit_cast<Words>(vertex);
  constexpr std::size_t kHalf = words.size() / 2;
  std::uint64_t sum = 0;
  for (std::size_t i = 0; i < kHalf; ++i) sum += std::uint64_t{words[i] + key[i]} * (words[kHalf + i] + key[kHalf + i]);
  return static_cast<std::uint32_t>((sum ^ sum >> 32) * 0x9E3779B97F4A7C15 >> 32);
}

}  // namespace

VertexTable::VertexTable(std::vector<FBXVertex>& destination) : vertices(destination) {
  assert(vertices.empty());
  makeRoomFor(vertices.capacity());
}

void VertexTable::insert(std::span<const FBXVertex> batch, std::vector<std::uint32_t>& indices) {
  static const Words key = drawKey();
  makeRoomFor(vertices.size() + batch.size());

  // Each new entry of `indices` holds the vertex's hash until its slot has arrived.
  const std::size_t first = indices.size();
  for (const FBXVertex& vertex : batch) __builtin_prefetch(&slotAt(indices.emplace_back(hashOf(vertex, key))));
  for (std::size_t i = 0; i < batch.size(); ++i) indices[first + i] = findOrAppend(batch[i], indices[first + i]);
}

std::uint32_t VertexTable::findOrAppend(const FBXVertex& vertex, std::uint32_t hash) {
  for (std::size_t position = hash;; ++position) {
    Slot& slot = slotAt(position);
    if (slot.index == kFree) {
      slot = {hash, static_cast<std::uint32_t>(vertices.size())};
      vertices.push_back(vertex);
      return slot.index;
    }
    if (slot.hash == hash && vertices[slot.index] == vertex) return slot.index;
  }
}

void VertexTable::makeRoomFor(std::size_t count) {
  const std::size_t needed = std::bit_ceil(count + count / 3 + 1);
  if (needed <= slots.size()) return;
  const std::vector<Slot> old = std::exchange(slots, std::vector<Slot>(needed));
  for (const Slot& slot : old) {
    if (slot.index == kFree) continue;
    std::size_t position = slot.hash;
    while (slotAt(position).index != kFree) ++position;
    slotAt(position) = slot;
  }
}

}  // namespace quarel
