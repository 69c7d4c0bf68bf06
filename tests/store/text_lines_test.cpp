#include "store/text_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace chipdex {
namespace {

TEST(TextLines, SplitAsATextFileIs) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\rb\nc", {"a", "b", "c"}},
      {"a\n\rb", {"a", "", "b"}},
      {"a\r\n\r\n", {"a", ""}},
      {"\n", {""}},
      {std::string("a\nb\0c\nd", 7), {"a", "b"}},
      {std::string("\0a", 2), {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = {"old"};
    SplitLines(c.text, lines);
    EXPECT_EQ(lines, c.lines) << testing::PrintToString(c.text);
  }
}

// Lines split one byte at a time, the plain way.
std::vector<std::string> linesOneByOne(std::string_view text) {
  text = text.substr(0, text.find('\0'));
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = at;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
    lines.emplace_back(text.substr(at, end - at));
    at = end;
    if (at < text.size() && text[at] == '\r') ++at;
    if (at < text.size() && text[at] == '\n') ++at;
  }
  return lines;
}

TEST(TextLines, SplitAsWhenSplitOneByteAtATimeWhateverPiecesTheTextArrivesIn) {
  // Line ends are found 64 bytes at a time: texts of random short lines put
  // CR LF, zero bytes and line ends on every side of the 64-byte blocks, and
  // of the pieces a text arrives in.
  std::mt19937 random(5);
  const char bytes[] = {'a', 'b', '\r', '\n', '\0'};
  for (int round = 0; round < 2000; ++round) {
    std::string text(random() % 300, 'x');
    for (char& c : text) c = bytes[random() % (round % 2 == 0 ? 4 : 5)];
    const std::vector<std::string> expected = linesOneByOne(text);
    std::vector<std::string> lines;
    SplitLines(text, lines);
    ASSERT_EQ(lines, expected) << testing::PrintToString(text);

    // The same text fed to a splitter as it arrives, in pieces of any size;
    // bytes not yet in are line ends, so looking at them too early shows.
    lines.clear();
    const auto add = [&lines](std::string_view line) {
      lines.emplace_back(line);
      return true;
    };
    std::string arriving(text.size(), '\n');
    LineSplitter splitter(arriving);
    for (std::size_t in = 0; in < text.size();) {
      const std::size_t from = in;
      in = std::min(text.size(), in + random() % 100);
      std::copy(text.begin() + from, text.begin() + in, arriving.begin() + from);
      splitter.feed(in, add);
    }
    splitter.finish(add);
    ASSERT_EQ(lines, expected) << "fed in pieces: " << testing::PrintToString(text);
  }
}

}  // namespace
}  // namespace chipdex
