#pragma once
// The libarchive functions the update engine calls, resolved from the
// system's libarchive when a package is first read: the program does not link
// libarchive (and what it brings: libxml2, nettle, acl, ...), so start-up
// never loads it. Each pointer has the type of the function's own declaration.

#include <archive.h>
#include <archive_entry.h>

// The functions used, for F(name) each.
#define CHIPDEX_LIBARCHIVE_FUNCTIONS(F) \
  F(archive_read_new)                   \
  F(archive_read_free)                  \
  F(archive_read_support_format_rar)    \
  F(archive_read_support_format_rar5)   \
  F(archive_read_set_format_option)     \
  F(archive_read_set_callback_data)     \
  F(archive_read_set_read_callback)     \
  F(archive_read_set_skip_callback)     \
  F(archive_read_open1)                 \
  F(archive_read_open_memory)           \
  F(archive_read_next_header)           \
  F(archive_read_data_block)            \
  F(archive_set_error)                  \
  F(archive_entry_pathname)             \
  F(archive_entry_filetype)             \
  F(archive_entry_hardlink)             \
  F(archive_entry_symlink)              \
  F(archive_entry_size_is_set)          \
  F(archive_entry_size)                 \
  F(archive_entry_is_data_encrypted)

namespace chipdex {

struct LibArchiveApi {
#define CHIPDEX_LIBARCHIVE_POINTER(name) decltype(&::name) name = nullptr;
  CHIPDEX_LIBARCHIVE_FUNCTIONS(CHIPDEX_LIBARCHIVE_POINTER)
#undef CHIPDEX_LIBARCHIVE_POINTER
};

// The functions of the shared library `library` (a soname or a path), which
// stays loaded. Error "Невозможно прочитать архив: ..." naming the library,
// or the first function it lacks, when it can't be used.
LibArchiveApi LoadLibArchiveApi(const char* library);

// The system's libarchive, loaded on first use; the same error while it
// can't be loaded.
const LibArchiveApi& LibArchive();

}  // namespace chipdex
