/*
 * Wraps libarchive to read RAR 4 and RAR 5 archives, either from a QIODevice or from bytes in
 * memory. Each reader owns one libarchive read handle, created in the private constructor and
 * freed in the destructor. OpenDevice feeds that handle through DeviceSource's read and skip
 * callbacks, while OpenMemory hands the bytes to libarchive directly. Callers step through the
 * entries with Next and then take the current entry's data with ReadData or ReadDataUnchecked.
 * Every public call switches the thread to a UTF-8 locale for its own duration, so that libarchive
 * hands back names as UTF-8.
 */
#include "update/rar_reader.h"

#include "update/libarchive_api.h"

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <locale.h>

namespace chipdex {

namespace {

// libarchive converts names into the character set of the calling thread's
// locale; within this scope that is UTF-8, so that names read the same under
// any process locale.
class Utf8Names {
 public:
  Utf8Names() {
    // The locale is created once and kept for the whole process. If "C.UTF-8" can't be created,
    // previous_ stays null and the thread keeps its own locale.
    static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    if (utf8 != static_cast<locale_t>(nullptr)) previous_ = uselocale(utf8);
  }
  ~Utf8Names() {
    // The locale is restored only when the constructor actually switched it, so a failed newlocale
    // leaves the destructor with nothing to undo.
    if (previous_ != static_cast<locale_t>(nullptr)) uselocale(previous_);
  }
  Utf8Names(const Utf8Names&) = delete;
  Utf8Names& operator=(const Utf8Names&) = delete;

 private:
  locale_t previous_ = static_cast<locale_t>(nullptr);
};

[[noreturn]] void invalidFormat() { throw EInvalidFileFormat("Неверный формат файла"); }

}  // namespace

RarReader::RarReader() : api_(&LibArchive()), archive_(api_->archive_read_new()) {
  // archive_read_new gives null when it can't allocate. Throwing here means no other member ever
  // meets a null handle.
  if (archive_ == nullptr) throw std::bad_alloc();
  api_->archive_read_support_format_rar(archive_);
  api_->archive_read_support_format_rar5(archive_);
  // RAR 4 names without a Unicode form are 8-bit text: read as code page 1251.
  api_->archive_read_set_format_option(archive_, "rar", "hdrcharset", "CP1251");
}

RarReader::~RarReader() { api_->archive_read_free(archive_); }

// The device an archive is read from, with the piece last read.
struct RarReader::DeviceSource {
  // Up to 64 KiB per read callback. The buffer is reused, so the pointer handed to libarchive
  // stays valid only until the next read.
  static constexpr qint64 kReadPiece = 65536;

  QIODevice& device;
  QByteArray buffer;

  static la_ssize_t read(archive* a, void* client, const void** data) {
    auto* self = static_cast<DeviceSource*>(client);
    self->buffer.resize(kReadPiece);
    const qint64 got = self->device.read(self->buffer.data(), kReadPiece);
    // A result of 0 at the device's end is passed on as is, which libarchive takes as the end of
    // input; only a negative result is reported as an error.
    if (got < 0) {
      LibArchive().archive_set_error(a, EIO, "read error");
      return -1;
    }
    *data = self->buffer.constData();
    return static_cast<la_ssize_t>(got);
  }

  static la_int64_t skip(archive*, void* client, la_int64_t request) {
    auto* self = static_cast<DeviceSource*>(client);
    const qint64 from = self->device.pos();
    // A negative request counts as zero, and the target is clamped to the device size. For
    // example, at position 100 of a 150-byte device, a request of 80 seeks to 150 and reports 50
    // bytes skipped.
    const qint64 to = std::min<qint64>(from + std::max<la_int64_t>(request, 0), self->device.size());
    // A failed seek reports that nothing was skipped.
    if (!self->device.seek(to)) return 0;
    return to - from;
  }
};

std::unique_ptr<RarReader> RarReader::OpenDevice(QIODevice& device) {
  Utf8Names names;
  std::unique_ptr<RarReader> reader(new RarReader());
  // The source has to exist before open1, because libarchive may call read while opening. The
  // reader owns the source, so it lives exactly as long as the handle.
  reader->source_.reset(new DeviceSource{device, {}});
  const LibArchiveApi& api = *reader->api_;
  archive* a = reader->archive_;
  api.archive_read_set_callback_data(a, reader->source_.get());
  api.archive_read_set_read_callback(a, &DeviceSource::read);
  api.archive_read_set_skip_callback(a, &DeviceSource::skip);
  // On failure the unique_ptr frees the reader together with its handle and its source.
  if (api.archive_read_open1(a) != ARCHIVE_OK) invalidFormat();
  return reader;
}

std::unique_ptr<RarReader> RarReader::OpenMemory(const QByteArray& bytes) {
  Utf8Names names;
  std::unique_ptr<RarReader> reader(new RarReader());
  if (reader->api_->archive_read_open_memory(reader->archive_, bytes.constData(),
                                             static_cast<std::size_t>(bytes.size())) != ARCHIVE_OK)
    invalidFormat();
  return reader;
}

bool RarReader::Next(RarEntry& entry) {
  Utf8Names names;
  archive_entry* header = nullptr;
  const int status = api_->archive_read_next_header(archive_, &header);
  if (status == ARCHIVE_EOF) return false;
  if (status != ARCHIVE_OK) invalidFormat();
  const char* path = api_->archive_entry_pathname(header);
  if (path == nullptr) invalidFormat();
  entry.path = path;
  switch (api_->archive_entry_filetype(header)) {
    case AE_IFREG: entry.kind = RarEntry::Kind::File; break;
    case AE_IFDIR: entry.kind = RarEntry::Kind::Directory; break;
    default: entry.kind = RarEntry::Kind::Other; break;
  }
  // Links count as Other even when their file type is regular, so a caller that takes only
  // Kind::File never follows them.
  if (api_->archive_entry_hardlink(header) != nullptr || api_->archive_entry_symlink(header) != nullptr)
    entry.kind = RarEntry::Kind::Other;
  // -1 when the header carries no size; see RarEntry::size.
  entry.size = api_->archive_entry_size_is_set(header) ? api_->archive_entry_size(header) : -1;
  entry.encrypted = api_->archive_entry_is_data_encrypted(header) != 0;
  return true;
}

void RarReader::ReadData(const std::function<void(const char*, std::size_t)>& sink) {
  Utf8Names names;
  for (;;) {
    const void* data = nullptr;
    std::size_t size = 0;
    la_int64_t offset = 0;
    const int status = api_->archive_read_data_block(archive_, &data, &size, &offset);
    if (status == ARCHIVE_EOF) return;
    if (status != ARCHIVE_OK) throw EUnpackError("Неверный формат файла");
    sink(static_cast<const char*>(data), size);
  }
}

QByteArray RarReader::ReadDataUnchecked(qint64 limit) {
  Utf8Names names;
  QByteArray bytes;
  for (;;) {
    const void* data = nullptr;
    std::size_t size = 0;
    la_int64_t offset = 0;
    // Any status other than OK ends the loop with what was collected so far, whether it is the end
    // of the data or an error.
    if (api_->archive_read_data_block(archive_, &data, &size, &offset) != ARCHIVE_OK) return bytes;
    const qint64 room = limit - bytes.size();
    // For example, with limit 100, 90 bytes already held and a 64-byte block, only 10 bytes are
    // appended and the next line returns.
    bytes.append(static_cast<const char*>(data), static_cast<qsizetype>(std::min<qint64>(room, size)));
    if (bytes.size() >= limit) return bytes;
  }
}

}  // namespace chipdex
