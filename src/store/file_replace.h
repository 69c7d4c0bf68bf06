#pragma once
// Putting a finished file in place so that it appears whole or not at all:
// its bytes are flushed to the disk, then it is renamed over the target in
// one step, and the rename itself is flushed. A stop at any moment leaves
// either the old target or the new one.

#include <QString>

namespace chipdex {

// Flushes a closed file's bytes to the disk; false when that fails.
bool FlushFileToDisk(const QString& fileName);

// Flushes `from`, renames it over `to` (replacing it atomically) and flushes
// the directory. False, with both files as they were, when it fails.
bool ReplaceFile(const QString& from, const QString& to);

}  // namespace chipdex
