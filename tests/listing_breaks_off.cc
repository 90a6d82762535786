// Loaded into the program (LD_PRELOAD) by the case that needs a listing of
// `in` to break off: readdir fails with EIO on the call after the one that
// gave the first name ending in .txt, as a failing disk or network share
// makes it fail.

#include <dirent.h>
#include <dlfcn.h>

#include <cerrno>
#include <cstring>

extern "C" dirent* readdir(DIR* dir) {
  using Readdir = dirent* (*)(DIR*);
  static const auto real =
      reinterpret_cast<Readdir>(dlsym(RTLD_NEXT, "readdir"));
  static bool broken = false;
  if (broken) {
    errno = EIO;
    return nullptr;
  }
  dirent* entry = real(dir);
  if (entry != nullptr) {
    const std::size_t size = std::strlen(entry->d_name);
    broken = size >= 4 && std::strcmp(entry->d_name + size - 4, ".txt") == 0;
  }
  return entry;
}
