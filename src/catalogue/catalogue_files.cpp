/*
 * Resolves catalogue member names to paths under the data directory and reads those members
 * through the container as lines or pictures, or checks whether they are present.
 */
#include "catalogue/catalogue_files.h"

#include "core/text_encoding.h"

namespace chipdex {

QString CatalogueFiles::path(std::string_view name) const { return dataDir + fromCp1251(name); }

std::vector<std::string> CatalogueFiles::lines(std::string_view name) const {
  std::vector<std::string> result;
  container.LoadStrings(path(name), result);
  return result;
}

QImage CatalogueFiles::picture(std::string_view name) const {
  QImage image;
  container.LoadPicture(path(name), image);
  return image;
}

bool CatalogueFiles::has(std::string_view name) const {
  const QString fileName = path(name);
  // The overlay is asked only when one is attached; a member found in either container counts as
  // present.
  return (container.Overlay != nullptr && container.Overlay->HasMember(fileName)) || container.HasMember(fileName);
}

}  // namespace chipdex
