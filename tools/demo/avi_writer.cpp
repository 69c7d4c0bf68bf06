#include "demo/avi_writer.h"

#include <QtEndian>

#include <algorithm>

namespace chipdex::demo {
namespace {

constexpr quint32 kHasIndex = 0x10;  // AVIF_HASINDEX
constexpr quint32 kKeyFrame = 0x10;  // AVIIF_KEYFRAME

class RiffBuffer {
 public:
  void fourcc(const char* code) { bytes_.append(code, 4); }
  void u32(quint32 value) {
    char le[4];
    qToLittleEndian(value, le);
    bytes_.append(le, 4);
  }
  void u16(quint16 value) {
    char le[2];
    qToLittleEndian(value, le);
    bytes_.append(le, 2);
  }
  // Starts a chunk (or a LIST with its type); returns where its size goes.
  qsizetype begin(const char* code, const char* listType = nullptr) {
    fourcc(code);
    const qsizetype at = bytes_.size();
    u32(0);
    if (listType) fourcc(listType);
    return at;
  }
  // Writes the chunk's size and pads it to an even length.
  void end(qsizetype sizeAt) {
    const auto size = static_cast<quint32>(bytes_.size() - sizeAt - 4);
    qToLittleEndian(size, bytes_.data() + sizeAt);
    if (bytes_.size() % 2) bytes_.append('\0');
  }
  void append(const QByteArray& data) { bytes_.append(data); }
  qsizetype size() const { return bytes_.size(); }
  QByteArray take() { return std::move(bytes_); }

 private:
  QByteArray bytes_;
};

}  // namespace

QByteArray writeMjpegAvi(const std::vector<QByteArray>& jpegFrames, QSize frameSize, int framesPerSecond) {
  const auto frames = static_cast<quint32>(jpegFrames.size());
  const auto width = static_cast<quint32>(frameSize.width());
  const auto height = static_cast<quint32>(frameSize.height());
  quint32 largest = 0;
  for (const QByteArray& frame : jpegFrames) largest = std::max(largest, static_cast<quint32>(frame.size()));
  const auto rate = static_cast<quint32>(framesPerSecond);

  RiffBuffer avi;
  const qsizetype riff = avi.begin("RIFF", "AVI ");
  const qsizetype hdrl = avi.begin("LIST", "hdrl");
  const qsizetype avih = avi.begin("avih");
  avi.u32(1000000 / rate);          // microseconds per frame
  avi.u32(largest * rate);          // max bytes per second
  avi.u32(0);                       // padding granularity
  avi.u32(kHasIndex);
  avi.u32(frames);
  avi.u32(0);                       // initial frames
  avi.u32(1);                       // streams
  avi.u32(largest);                 // suggested buffer size
  avi.u32(width);
  avi.u32(height);
  for (int i = 0; i < 4; ++i) avi.u32(0);
  avi.end(avih);

  const qsizetype strl = avi.begin("LIST", "strl");
  const qsizetype strh = avi.begin("strh");
  avi.fourcc("vids");
  avi.fourcc("MJPG");
  avi.u32(0);                       // flags
  avi.u16(0);                       // priority
  avi.u16(0);                       // language
  avi.u32(0);                       // initial frames
  avi.u32(1);                       // scale
  avi.u32(rate);                    // rate: frames per second = rate / scale
  avi.u32(0);                       // start
  avi.u32(frames);                  // length
  avi.u32(largest);                 // suggested buffer size
  avi.u32(0xFFFFFFFF);              // quality: default
  avi.u32(0);                       // sample size: varies
  avi.u16(0);
  avi.u16(0);
  avi.u16(static_cast<quint16>(width));
  avi.u16(static_cast<quint16>(height));
  avi.end(strh);
  const qsizetype strf = avi.begin("strf");  // BITMAPINFOHEADER
  avi.u32(40);
  avi.u32(width);
  avi.u32(height);
  avi.u16(1);                       // planes
  avi.u16(24);                      // bits per pixel once decoded
  avi.fourcc("MJPG");
  avi.u32(width * height * 3);
  for (int i = 0; i < 4; ++i) avi.u32(0);
  avi.end(strf);
  avi.end(strl);
  avi.end(hdrl);

  const qsizetype movi = avi.begin("LIST", "movi");
  const qsizetype moviType = movi + 4;  // index offsets count from the "movi" type
  std::vector<std::pair<quint32, quint32>> index;  // offset, size
  for (const QByteArray& frame : jpegFrames) {
    index.emplace_back(static_cast<quint32>(avi.size() - moviType), static_cast<quint32>(frame.size()));
    const qsizetype chunk = avi.begin("00dc");
    avi.append(frame);
    avi.end(chunk);
  }
  avi.end(movi);

  const qsizetype idx1 = avi.begin("idx1");
  for (const auto& [offset, size] : index) {
    avi.fourcc("00dc");
    avi.u32(kKeyFrame);
    avi.u32(offset);
    avi.u32(size);
  }
  avi.end(idx1);
  avi.end(riff);
  return avi.take();
}

}  // namespace chipdex::demo
