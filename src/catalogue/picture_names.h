#pragma once
// A chip's pictures descriptor: package, block diagram and connection diagram
// names separated by "."; the block and scheme names may begin with the marker
// "#" or "$" that chooses the caption of their page.

#include <string>
#include <string_view>

namespace chipdex {

inline constexpr std::size_t kPictureNameLength = 30;

struct PictureNames {
  std::string package;
  std::string diagram;  // marker removed
  std::string scheme;   // marker removed
  char diagramMarker = 0;
  char schemeMarker = 0;
};

// Splits the descriptor; each name is cut to its first 30 characters.
PictureNames SplitPictureNames(std::string_view descriptor);

// The members the names stand for: "P" + package + ".bmp", diagram + ".bmp",
// scheme + ".bmp".
std::string PackageMember(std::string_view package);
std::string DiagramMember(std::string_view name);

}  // namespace chipdex
