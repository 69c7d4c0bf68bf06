#pragma once
// The message of the SourceError an action raises, or "no error".

#include "demo/source_text.h"

#include <functional>
#include <string>

namespace chipdex::demo {

inline std::string sourceErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const SourceError& error) {
    return error.what();
  }
  return "no error";
}

}  // namespace chipdex::demo
