#include "functions/hash_slots.h"

#include <cstring>

namespace chipdex {

namespace {

std::uint64_t mix(std::uint64_t hash, std::uint64_t bytes) {
  hash = (hash ^ bytes) * 0x9E3779B97F4A7C15ull;
  return hash ^ hash >> 29;
}

}  // namespace

std::uint64_t HashBytes(std::string_view bytes) {
  std::uint64_t hash = bytes.size();
  std::size_t at = 0;
  for (; at + 8 <= bytes.size(); at += 8) {
    std::uint64_t eight;
    std::memcpy(&eight, bytes.data() + at, sizeof eight);
    hash = mix(hash, eight);
  }
  if (at == bytes.size()) return hash;
  std::uint64_t rest = 0;  // the last one to seven bytes, read one at a time not to read past them
  for (; at < bytes.size(); ++at) rest = rest << 8 | static_cast<unsigned char>(bytes[at]);
  return mix(hash, rest);
}

}  // namespace chipdex
