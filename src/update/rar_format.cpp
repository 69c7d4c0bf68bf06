/*
 * Computes the reflected CRC-32 that RAR blocks use, from a table built once on first use, and
 * folds a header's CRC down to the 16 bits a block header stores.
 */
#include "update/rar_format.h"

#include <array>

namespace chipdex::rar {

namespace {

std::array<quint32, 256> makeCrcTable() {
  std::array<quint32, 256> table{};
  for (quint32 n = 0; n < 256; ++n) {
    quint32 c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

}  // namespace

quint32 Crc32(const char* data, qsizetype size, quint32 previous) {
  static const std::array<quint32, 256> table = makeCrcTable();
  // Inverting on entry and on return lets a caller pass an earlier result back in to continue over
  // more bytes; a previous of 0 starts fresh.
  quint32 crc = ~previous;
  for (qsizetype i = 0; i < size; ++i)
    crc = table[(crc ^ static_cast<quint8>(data[i])) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

quint16 HeaderCrc(const QByteArray& header) {
  // The first two bytes are the CRC field itself, so they are left out of the sum.
  return static_cast<quint16>(Crc32(header.constData() + 2, header.size() - 2) & 0xFFFF);
}

}  // namespace chipdex::rar
