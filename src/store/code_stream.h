#pragma once
// A file stream that scrambles every byte it writes and unscrambles every byte
// it reads with a key and the byte's absolute position in the file. Every
// container file is read and written through it.

#include <QIODevice>
#include <QString>

#include <memory>
#include <string>
#include <string_view>

namespace chipdex {

class TCodeStream {
 public:
  enum class Mode {
    Create,    // create the file, or empty it, and open it for reading and writing
    OpenRead,  // open an existing file for reading, others may read and write it meanwhile
  };
  enum class Origin { Begin, Current, End };

  static constexpr std::size_t kMaxKeyLength = 60;

  // Opens the file as a plain file stream does; fails with EStreamError
  // "Cannot create file %s" or "Cannot open file %s". The key (code page 1251)
  // is cut to its first 60 characters; an empty key leaves the bytes plain.
  TCodeStream(const QString& fileName, Mode mode, std::string_view key);
  // Over an already open device (tests use a device that fails after N bytes).
  TCodeStream(std::unique_ptr<QIODevice> device, std::string_view key);
  virtual ~TCodeStream();

  TCodeStream(const TCodeStream&) = delete;
  TCodeStream& operator=(const TCodeStream&) = delete;

  // Reads up to count bytes at the current position; returns how many were read.
  qint64 Read(void* buffer, qint64 count);
  // Writes count bytes at the current position; returns how many were
  // written. The caller's buffer is left as it is (the coded bytes go through
  // a scratch buffer).
  qint64 Write(const void* buffer, qint64 count);
  qint64 Seek(qint64 offset, Origin origin);
  qint64 Position() const;
  qint64 Size() const;

  // Read or Write of exactly count bytes, or EStreamError "Stream read error" /
  // "Stream write error".
  void ReadBuffer(void* buffer, qint64 count);
  void WriteBuffer(const void* buffer, qint64 count);

  const std::string& Key() const { return key_; }
  const QString& FileName() const { return fileName_; }

  // Turns count bytes that belong at file positions p0, p0+1, ... into their
  // other form, in place: b = b XOR k[p mod L] XOR (p mod 256).
  void CodeBuffer(void* buffer, qint64 count, qint64 p0) const;

 protected:
  // Closes the file; later reads and writes transfer nothing.
  void Close();

 private:
  void prepareKeystream();
  // target = source transformed for positions p0, p0+1, ...; target may be source.
  void codeInto(void* target, const void* source, qint64 count, qint64 p0) const;

  std::unique_ptr<QIODevice> device_;
  QString fileName_;
  std::string key_;
  // Whole periods (lcm(L, 256) bytes each) of the transform's byte sequence,
  // enough of them to code long runs without wrapping.
  std::string keystream_;
  qint64 period_ = 0;
  std::unique_ptr<char[]> scratch_;  // coded bytes on their way to the file
};

}  // namespace chipdex
