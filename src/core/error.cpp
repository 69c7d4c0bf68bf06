/*
 * Builds user messages by putting one argument into the first "%s" of a template, converting a
 * code page 1251 argument to UTF-8 first.
 */
#include "core/error.h"

#include "core/text_encoding.h"

namespace chipdex {

std::string formatMessage(std::string_view messageTemplate, std::string_view argument) {
  std::string result(messageTemplate);
  const auto at = result.find("%s");
  if (at != std::string::npos) result.replace(at, 2, argument);
  return result;
}

std::string formatMessageCp1251(std::string_view messageTemplate, std::string_view argument) {
  return formatMessage(messageTemplate, cp1251ToUtf8(argument));
}

}  // namespace chipdex
