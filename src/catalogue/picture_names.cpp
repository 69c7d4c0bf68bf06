#include "catalogue/picture_names.h"

namespace chipdex {

namespace {

// The name from pos up to the next "." or the end, cut to 30 characters; pos
// moves past that full stop.
std::string nextName(std::string_view descriptor, std::size_t& pos) {
  if (pos >= descriptor.size()) return {};
  std::size_t end = descriptor.find('.', pos);
  if (end == std::string_view::npos) end = descriptor.size();
  std::string name(descriptor.substr(pos, std::min(end - pos, kPictureNameLength)));
  pos = end + 1;
  return name;
}

char takeMarker(std::string& name) {
  if (name.empty() || (name[0] != '#' && name[0] != '$')) return 0;
  const char marker = name[0];
  name.erase(0, 1);
  return marker;
}

}  // namespace

PictureNames SplitPictureNames(std::string_view descriptor) {
  PictureNames names;
  std::size_t pos = 0;
  names.package = nextName(descriptor, pos);
  names.diagram = nextName(descriptor, pos);
  names.scheme = nextName(descriptor, pos);
  names.diagramMarker = takeMarker(names.diagram);
  names.schemeMarker = takeMarker(names.scheme);
  return names;
}

std::string PackageMember(std::string_view package) { return "P" + std::string(package) + ".bmp"; }

std::string DiagramMember(std::string_view name) { return std::string(name) + ".bmp"; }

}  // namespace chipdex
