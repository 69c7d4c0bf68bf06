/*
 * Supplies the parts the function index is built with. A reusable buffer takes one container file
 * at a time. A store copies names and texts into pieces that are allocated once and joined at the
 * end. A word table numbers distinct folded words through HashSlots and appends each new word to
 * the caller's words and starts.
 */
#include "functions/index_parts.h"

#include "core/error.h"

#include <limits>

namespace chipdex {

void RefuseTable() { throw EInvalidFileFormat("Неверный формат файла"); }

std::string_view TableBuffer::load(TCommonStream& container, const QString& fileName) {
  std::size_t size = 0;
  container.LoadBytes(fileName, [&](qint64 bytes) {
    size = static_cast<std::size_t>(bytes);
    // The buffer only grows: a smaller table reuses the larger memory, and the returned pointer is
    // where the bytes are written, so it is left uninitialised.
    if (size > capacity_) {
      bytes_ = std::make_unique_for_overwrite<char[]>(size);
      capacity_ = size;
    }
    return bytes_.get();
  });
  return {bytes_.get(), size};
}

void TextPieces::reserve(std::size_t bytes) {
  // The bytes fit in the last piece's spare room, so nothing is allocated and earlier views stay
  // valid.
  if (!pieces_.empty() && pieces_.back().capacity() - pieces_.back().size() >= bytes) return;
  // A 10-byte last piece gives joined_ = 10; after 4 bytes go into the new piece, size() is 14.
  joined_ = size();
  pieces_.emplace_back().reserve(bytes);
}

std::string_view TextPieces::add(std::string_view bytes) {
  reserve(bytes.size());
  std::string& piece = pieces_.back();
  const std::size_t at = piece.size();
  // append stays within the reserved capacity, so the piece does not reallocate and earlier views
  // into it remain valid.
  piece.append(bytes);
  return std::string_view(piece).substr(at);
}

std::string TextPieces::join() {
  std::string whole;
  whole.reserve(size());
  for (std::string& piece : pieces_) {
    whole.append(piece);
    std::string().swap(piece);  // each piece's memory goes as soon as it is copied
  }
  pieces_.clear();
  joined_ = 0;
  return whole;
}

WordTable::WordTable(std::string& words, std::vector<std::uint32_t>& starts) : words_(words), starts_(starts) {
  // starts_ begins with 0, so word w lies from starts[w] to starts[w + 1] and count() is size - 1.
  starts_.assign(1, 0);
}

std::uint32_t WordTable::number(std::string_view folded) {
  const std::uint32_t known = slots_.find(HashBytes(folded), [&](std::uint32_t w) { return word(w) == folded; });
  if (known != HashSlots::kNone) return known;
  const auto w = static_cast<std::uint32_t>(count());
  // The starts are 32-bit, so a words string growing past their range refuses the table instead.
  if (words_.size() + folded.size() > std::numeric_limits<std::uint32_t>::max()) RefuseTable();
  words_.append(folded);
  starts_.push_back(static_cast<std::uint32_t>(words_.size()));
  slots_.add(w, [this](std::uint32_t other) { return HashBytes(word(other)); });
  return w;
}

}  // namespace chipdex
