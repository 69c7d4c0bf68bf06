#include "update/libarchive_api.h"

#include "core/error.h"

#include <dlfcn.h>

#include <string>

namespace chipdex {

namespace {

[[noreturn]] void unusableLibrary(const std::string& reason) {
  throw Error("Невозможно прочитать архив: " + reason);
}

}  // namespace

LibArchiveApi LoadLibArchiveApi(const char* library) {
  void* handle = dlopen(library, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) unusableLibrary(std::string("библиотека ") + library + " не загружается");
  LibArchiveApi api;
  // Each pointer takes the type of its function's declaration.
#define CHIPDEX_LIBARCHIVE_RESOLVE(name)                                                           \
  api.name = reinterpret_cast<decltype(api.name)>(dlsym(handle, #name));                         \
  if (api.name == nullptr) {                                                                       \
    dlclose(handle);                                                                               \
    unusableLibrary(std::string("в библиотеке ") + library + " нет функции " #name);             \
  }
  CHIPDEX_LIBARCHIVE_FUNCTIONS(CHIPDEX_LIBARCHIVE_RESOLVE)
#undef CHIPDEX_LIBARCHIVE_RESOLVE
  return api;
}

const LibArchiveApi& LibArchive() {
  // A failed load leaves the table unset, so the next package tries again.
  static const LibArchiveApi api = LoadLibArchiveApi(CHIPDEX_LIBARCHIVE_SONAME);
  return api;
}

}  // namespace chipdex
