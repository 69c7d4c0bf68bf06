#pragma once
// Finding a byte string met before among many, by its hash: the index builder
// numbers the distinct words of the functions texts with it, and finds a text
// it has already split into words.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

namespace chipdex {

// A hash of the bytes, mixed eight at a time.
std::uint64_t HashBytes(std::string_view bytes);

// Open addressing over the numbers of distinct strings, each found by its
// hash; the strings themselves are kept by the caller. At most half the slots
// are taken, so a search ends soon at a free one.
class HashSlots {
 public:
  static constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();

  HashSlots() : slots_(kFirstSize, 0) {}

  // The number, among those added under the hash, whose string same(number)
  // accepts; kNone when there is none, and then add() puts a new number in
  // the free slot this search ended at.
  template <typename Same>
  std::uint32_t find(std::uint64_t hash, Same same) {
    for (free_ = hash & mask(); slots_[free_] != 0; free_ = (free_ + 1) & mask())
      if (same(slots_[free_] - 1)) return slots_[free_] - 1;
    return kNone;
  }

  // Adds the number of a string find() didn't find, before any other find().
  // hashOf(number) gives the hash of any number added when the slots grow.
  template <typename HashOf>
  void add(std::uint32_t number, HashOf hashOf) {
    slots_[free_] = number + 1;
    if (2 * ++count_ > slots_.size()) grow(hashOf);
  }

 private:
  static constexpr std::size_t kFirstSize = 1024;

  std::size_t mask() const { return slots_.size() - 1; }

  template <typename HashOf>
  void grow(HashOf hashOf) {
    std::vector<std::uint32_t> old(slots_.size() * 2, 0);
    old.swap(slots_);
    for (const std::uint32_t entry : old) {
      if (entry == 0) continue;
      std::size_t slot = hashOf(entry - 1) & mask();
      while (slots_[slot] != 0) slot = (slot + 1) & mask();
      slots_[slot] = entry;
    }
  }

  std::vector<std::uint32_t> slots_;  // a number + 1, 0 for a free slot
  std::size_t count_ = 0;
  std::size_t free_ = 0;  // where the last find() ended
};

}  // namespace chipdex
