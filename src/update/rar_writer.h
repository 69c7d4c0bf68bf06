#pragma once
// Writes a RAR archive in the RAR 4 format: files stored uncompressed, an
// optional archive comment in a stored "CMT" block. Enough for update
// packages; the RAR archiver, libarchive and this system's reader all read it.

#include <QByteArray>
#include <QDateTime>
#include <QIODevice>
#include <QString>

#include <string>

namespace chipdex {

class RarWriter {
 public:
  // Writes the signature and the main header. Write failures raise
  // EStreamError "Stream write error".
  explicit RarWriter(QIODevice& out);

  // The archive comment (code page 1251 bytes); before the first file.
  void AddComment(const std::string& text);
  // One file, stored. Names that are not plain ASCII carry their Unicode form.
  void AddFile(const QString& name, const QByteArray& bytes, const QDateTime& modified);
  // A file whose data the RAR archiver already packed with the method and
  // version given: how packed comment data is handed to a reader that unpacks.
  void AddPackedFile(const QString& name, const QByteArray& packed, quint32 unpackedSize, quint32 crc,
                     quint8 version, quint8 method);
  // The end-of-archive block.
  void Finish();

 private:
  void writeBlock(QByteArray header, const QByteArray& data);
  struct FileFields {
    quint8 type;
    QByteArray name;  // the name field as stored
    quint16 flags;
    qint64 packedSize;
    quint32 unpackedSize;
    quint32 crc;
    quint32 dosTime;
    quint8 version;
    quint8 method;
  };
  QByteArray fileHeader(const FileFields& fields) const;

  QIODevice& out_;
};

}  // namespace chipdex
