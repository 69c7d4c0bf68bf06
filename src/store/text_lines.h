#pragma once
// The lines of a text, as a text file is split: a zero byte ends the text;
// CR LF, a lone CR and a lone LF each end a line.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace chipdex {

// The CR, LF and zero bytes among the 64 bytes from `at`, a bit each (bit i
// for at[i]); bytes at or past `end` are none of them.
struct LineEnds {
  std::uint64_t cr;
  std::uint64_t lf;
  std::uint64_t zero;
};
LineEnds LineEndsIn(const char* at, const char* end);

// Finds the lines of a text (each without its end), in order, as a text file
// is split: a zero byte ends the text; CR LF, a lone CR and a lone LF each end
// a line. The text may arrive in pieces: feed() reports the lines found so
// far, finish() the rest. Line ends are found 64 bytes at a time, as bits.
class LineSplitter {
 public:
  explicit LineSplitter(std::string_view text) : text_(text) {}

  // Calls onLine(line) for each line that ends within the first `bytesIn`
  // bytes (in whole blocks of 64), while it returns true. False once onLine
  // has stopped it.
  template <typename OnLine>
  bool feed(std::size_t bytesIn, OnLine&& onLine) {
    return scan(bytesIn - bytesIn % 64, onLine);
  }
  // The same for all the lines left, the whole text being in.
  template <typename OnLine>
  bool finish(OnLine&& onLine) {
    if (!scan(text_.size(), onLine)) return false;
    if (!ended_ && at_ < text_.size() && !onLine(text_.substr(at_))) stopped_ = true;
    ended_ = true;
    return !stopped_;
  }

 private:
  template <typename OnLine>
  bool scan(std::size_t upTo, OnLine& onLine) {
    for (; !ended_ && block_ < upTo; block_ += 64) {
      const LineEnds found = LineEndsIn(text_.data() + block_, text_.data() + text_.size());
      // An LF right after a CR is part of the CR's line end.
      const std::uint64_t lfAfterCr = found.lf & (found.cr << 1 | crBefore_);
      const std::uint64_t crBeforeLf = found.cr & (lfAfterCr >> 1);
      if (lfAfterCr & 1) at_ = block_ + 1;  // a CR LF across two blocks
      crBefore_ = found.cr >> 63;
      std::uint64_t ends = (found.cr | found.lf) & ~lfAfterCr;
      if (found.zero != 0) ends &= (found.zero & (~found.zero + 1)) - 1;  // those before the first zero byte
      for (; ends != 0; ends &= ends - 1) {
        const auto bit = static_cast<unsigned>(__builtin_ctzll(ends));
        const std::size_t end = block_ + bit;
        if (!onLine(text_.substr(at_, end - at_))) return stop();
        at_ = end + 1 + ((crBeforeLf >> bit) & 1);
      }
      if (found.zero != 0) {
        ended_ = true;
        const std::size_t end = block_ + static_cast<std::size_t>(__builtin_ctzll(found.zero));
        return end <= at_ || onLine(text_.substr(at_, end - at_)) || stop();
      }
    }
    return !stopped_;
  }
  bool stop() {
    ended_ = stopped_ = true;
    return false;
  }

  std::string_view text_;
  std::size_t at_ = 0;           // where the next line starts
  std::size_t block_ = 0;        // the next block to look at
  std::uint64_t crBefore_ = 0;   // 1 when the byte before that block is a CR
  bool ended_ = false;           // no more lines: a zero byte, or onLine stopped
  bool stopped_ = false;
};

// Calls onLine(line) for each line of a whole text while it returns true, as
// LineSplitter splits it; false when onLine stopped it.
template <typename OnLine>
bool ForEachLine(std::string_view text, OnLine&& onLine) {
  return LineSplitter(text).finish(onLine);
}

// All lines of a text, as ForEachLine splits it.
void SplitLines(std::string_view text, std::vector<std::string>& lines);

}  // namespace chipdex
