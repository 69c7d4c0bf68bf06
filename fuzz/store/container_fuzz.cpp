// The container reader on arbitrary bytes: opening, then every member read as
// bytes, as text lines and as a picture. A clear error is a good outcome; a
// crash, a hang, a sanitizer report or an oversized allocation is not.

#include "core/error.h"
#include "core/text_encoding.h"
#include "store/container.h"

#include <QBuffer>
#include <QImage>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// The first byte chooses the key (odd: that of "data.dat", even: none); the
// rest is the file.
void readContainer(const std::uint8_t* data, std::size_t size) {
  using chipdex::TCommonStream;
  const std::string key = (data[0] & 1) != 0 ? chipdex::dataDatKey() : std::string();
  auto device = std::make_unique<QBuffer>();
  device->setData(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
  device->open(QIODevice::ReadOnly);
  auto container = TCommonStream::OpenContainer(std::move(device), key);
  container->FromContainer = true;
  for (const auto& entry : container->Directory()) {
    const QString name = chipdex::fromCp1251(entry.name);
    try {
      container->EntryBytes(entry);
      std::vector<std::string> lines;
      container->LoadStrings(name, lines);
      QImage picture;
      container->UseDotPlaceholder = (entry.offset & 1) != 0;
      container->LoadPicture(name, picture);
    } catch (const chipdex::Error&) {
      // The next member may still be readable.
    }
  }
}

// Qt's own warnings about the bytes it is given (a seek past the end of a
// picture) say nothing new here and would only slow the run down.
void dropMessage(QtMsgType, const QMessageLogContext&, const QString&) {}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  qInstallMessageHandler(dropMessage);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  try {
    readContainer(data, size);
  } catch (const chipdex::Error&) {
    // A refused file.
  }
  return 0;
}
