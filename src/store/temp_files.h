#pragma once
// The program's own temporary files and folders. Everything the program
// makes for a while carries a name of its own ("tmpchipdex-" and six letters
// or digits), and every folder it creates holds a marker file, so that a
// clean-up removes only what this program made and never a user's file that
// merely looks alike.

#include <QString>

namespace chipdex {

// The file that marks a folder as created by the program.
inline constexpr char kOwnFolderMarker[] = ".chipdex-folder";

// A new empty file in the directory (a path ending in "/") named
// "tmpchipdex-XXXXXX"; its full name. EGetTempError "Невозможно создать
// временный файл".
QString MakeTempFile(const QString& directory);
// A new empty folder there, named like a temporary file; its path with a
// trailing "/". Same error.
QString MakeTempFolder(const QString& directory);

// Removes a temporary folder of the program, with what is in it, when the scope ends.
class RemoveFolderOnExit {
 public:
  explicit RemoveFolderOnExit(QString path) : path_(std::move(path)) {}
  ~RemoveFolderOnExit();
  RemoveFolderOnExit(const RemoveFolderOnExit&) = delete;
  RemoveFolderOnExit& operator=(const RemoveFolderOnExit&) = delete;

 private:
  QString path_;
};

// Whether a file name (without folder) is one MakeTempFile or MakeTempFolder gives.
bool IsOwnTempName(const QString& fileName);

// Removes the program's temporary files and folders (with what is inside
// them) left directly in the directory by an update that was stopped;
// anything else there stays.
void RemoveOwnLeftovers(const QString& directory);

// Creates the folder with any missing parents and marks each folder it
// created as the program's own. False when the folder can't be made.
bool MakeOwnFolder(const QString& path);
// Removes the folder when the program created it (it holds the marker) and
// nothing else is in it; otherwise leaves it as it is.
void RemoveOwnFolder(const QString& path);

}  // namespace chipdex
