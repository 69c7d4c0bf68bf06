#pragma once
// The parts the function index is built with: the table being read, the
// chips' names and texts as they are copied, the distinct words as they are
// numbered.

#include "functions/hash_slots.h"
#include "store/container.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace chipdex {

// Fails the table at hand: "Неверный формат файла".
[[noreturn]] void RefuseTable();

// One table's bytes at a time, in memory kept from table to table.
class TableBuffer {
 public:
  std::string_view load(TCommonStream& container, const QString& fileName);

 private:
  std::unique_ptr<char[]> bytes_;
  std::size_t capacity_ = 0;
};

// The chips' names and texts, one after another in the order they are added,
// numbered by their place in the whole. They are copied into pieces of memory
// taken once each (room for a whole table's), so that nothing added moves and
// nothing is copied twice as they grow; the pieces are joined at the end.
class TextPieces {
 public:
  // Room for that many more bytes in the last piece, in a new piece when it
  // has less.
  void reserve(std::size_t bytes);
  // A copy of the bytes at size(), and where it lies until join().
  std::string_view add(std::string_view bytes);
  std::size_t size() const { return joined_ + (pieces_.empty() ? 0 : pieces_.back().size()); }
  // All the bytes added, in memory of just their size.
  std::string join();

 private:
  std::vector<std::string> pieces_;
  std::size_t joined_ = 0;  // the bytes of the pieces before the last
};

// The distinct words met while the index is built, each numbered once, in the
// order they are first met, kept one after another in `words` from
// starts[w] to starts[w + 1].
class WordTable {
 public:
  WordTable(std::string& words, std::vector<std::uint32_t>& starts);

  // The number of the (folded) word, a new one when it is new.
  std::uint32_t number(std::string_view folded);
  std::size_t count() const { return starts_.size() - 1; }

 private:
  std::string_view word(std::uint32_t w) const {
    return std::string_view(words_).substr(starts_[w], starts_[w + 1] - starts_[w]);
  }

  std::string& words_;
  std::vector<std::uint32_t>& starts_;
  HashSlots slots_;
};

}  // namespace chipdex
