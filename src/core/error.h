#pragma once
// Errors of the system. Each carries the message the user is shown (UTF-8);
// an error ends the current action and the windows show its message.

#include <stdexcept>
#include <string>
#include <string_view>

namespace chipdex {

class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& message) : std::runtime_error(message) {}
};

// The stream layer: "Cannot open file %s", "Stream read error", ...
class EStreamError : public Error {
 public:
  using Error::Error;
};

// Number conversions: "'%s' is not a valid integer value", ...
class EConvertError : public Error {
 public:
  using Error::Error;
};

// "List index out of bounds" and other misuse of a list by its data.
class EListError : public Error {
 public:
  using Error::Error;
};

class EInvalidFileFormat : public Error {
 public:
  using Error::Error;
};

class EGetTempError : public Error {
 public:
  using Error::Error;
};

// The message template (UTF-8) with its first "%s" replaced by the argument (UTF-8).
std::string formatMessage(std::string_view messageTemplate, std::string_view argument);
// The same with an argument in code page 1251.
std::string formatMessageCp1251(std::string_view messageTemplate, std::string_view argument);

}  // namespace chipdex
