/*
 * Builds the sample update package. Each .txt file of data/update/catalogue, taken in name order,
 * is paired with the file of the same name in data/catalogue. Both are converted to code page 1251
 * lines, merged by first field, joined with CR LF, and stored under the lower-cased name with the
 * update file's modification time. The update readme is converted the same way, and WritePackage
 * writes it together with the files.
 */
#include "demo/sample_package.h"

#include "core/text_encoding.h"
#include "demo/source_text.h"
#include "update/package_writer.h"

#include <QDir>
#include <QFileInfo>

namespace chipdex::demo {

namespace {

// splitFields always returns at least one field, so front() exists even for an empty line, whose
// key is empty.
std::string keyOf(const std::string& line) { return splitFields(line).front(); }

// The base lines with the update's lines merged in (see writeSamplePackage).
std::vector<std::string> mergeLines(std::vector<std::string> base, const std::vector<std::string>& changes) {
  for (const std::string& line : changes) {
    const std::string key = keyOf(line);
    auto at = base.begin();
    for (; at != base.end(); ++at) {
      if (keyOf(*at) == key) break;
      if (at != base.begin() && lessText(key, keyOf(*at))) break;
    }
    // Each change is applied to the already merged lines, so of two changes with one key the later
    // wins.
    if (at != base.end() && keyOf(*at) == key)
      *at = line;
    else
      base.insert(at, line);
  }
  return base;
}

}  // namespace

void writeSamplePackage(const QString& dataDirectory, const QString& packageFile, quint32 dataVersion) {
  const QDir data(dataDirectory);
  std::vector<PackageFile> files;
  const QDir changes(data.filePath(QStringLiteral("update/catalogue")));
  for (const QFileInfo& info : changes.entryInfoList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name)) {
    // A base file missing from data/catalogue makes readSource throw SourceError.
    const auto base = toCp1251Lines(readSource(data.filePath(QStringLiteral("catalogue/") + info.fileName())));
    const auto merged = mergeLines(base, toCp1251Lines(readSource(info.filePath())));
    const std::string bytes = joinLines(merged);
    files.push_back({info.fileName().toLower(), QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())),
                     info.lastModified()});
  }
  const std::string readme = joinLines(toCp1251Lines(readSource(data.filePath(QStringLiteral("update/readme.txt")))));
  WritePackage(packageFile, dataVersion, files, readme);
}

}  // namespace chipdex::demo
