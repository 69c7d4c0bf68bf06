#pragma once
// Extracting a package's archive with the unar program, for the valid RAR 3
// archives that libarchive 3.6.2 unpacks wrongly (several LZSS blocks).
// unar runs without a shell, with an argument list and a time limit, into a
// new temporary folder of the program's own; only the entries the listing
// accepted are taken from there, each checked again for its size and CRC32;
// everything else unar wrote is removed with the folder.

#include "update/package_entries.h"

#include <QString>

#include <chrono>
#include <optional>
#include <vector>

namespace chipdex {

inline constexpr std::chrono::milliseconds kUnarTimeLimit{5 * 60 * 1000};

// Extracts the listed entries of the archive into the directory (ending in
// "/") under their stored names, with unar working in a new temporary folder
// inside workDir (ending in "/"). "Невозможно прочитать архив" and the reason
// when unar is missing, fails or runs past the time limit; "Невозможно
// прочитать файл <name> из архива" when an entry isn't there with its size
// and CRC32. On failure nothing is left in the directory or workDir.
void ExtractWithUnar(const QString& archiveFile, const QString& directory, const std::vector<PackageEntry>& entries,
                     const QString& workDir, std::chrono::milliseconds timeLimit = kUnarTimeLimit);

// The CRC32 of a file's bytes, or none when it can't be read.
std::optional<quint32> FileCrc32(const QString& fileName);

}  // namespace chipdex
