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
  // The end-of-archive block.
  void Finish();

 private:
  void writeBlock(QByteArray header, const QByteArray& data);
  QByteArray fileHeader(quint8 type, const QByteArray& name, quint16 flags, const QByteArray& data,
                        quint8 version, quint32 dosTime) const;

  QIODevice& out_;
};

}  // namespace chipdex
