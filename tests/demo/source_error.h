#pragma once
// The message of the SourceError an action raises, or "no error"; and a table
// of broken sources checked against the messages they must raise.

#include "demo/source_text.h"

#include <gmock/gmock.h>

#include <functional>
#include <span>
#include <string>
#include <utility>

namespace chipdex::demo {

inline std::string sourceErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const SourceError& error) {
    return error.what();
  }
  return "no error";
}

// Each source text, given to parse, fails with a message containing its expected text.
inline void expectSourceErrors(std::span<const std::pair<const char*, const char*>> cases,
                               const std::function<void(const char*)>& parse) {
  for (const auto& [text, expected] : cases)
    EXPECT_THAT(sourceErrorOf([&parse, sourceText = text] { parse(sourceText); }), ::testing::HasSubstr(expected))
        << text;
}

}  // namespace chipdex::demo
