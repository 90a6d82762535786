// The platform layer on Windows: kernel32's file search and console calls.

#include <windows.h>

#include <iostream>

#include "platform.h"
#include "text_file_name.h"

struct Search {
  HANDLE hFind;
  WIN32_FIND_DATAA FindData;
  DWORD error;  // what GetLastError said when FindNextFileA gave up
};

namespace {

// The wildcard also matches names through their short 8.3 forms ("a.txtx"
// is also "A~1.TXT"): only names that really end in .txt are taken.
bool take(const Search* search, std::string& name) {
  if (!is_text_file_name(search->FindData.cFileName)) return false;
  name = search->FindData.cFileName;
  return true;
}

}  // namespace

Search* first_text_file(const std::string& folder, std::string& name) {
  Search* search = new Search{};
  const std::string fullSearchPath = folder + "\\*.txt";
  search->hFind = FindFirstFileA(fullSearchPath.c_str(), &search->FindData);
  if (search->hFind == INVALID_HANDLE_VALUE) {
    delete search;
    return nullptr;
  }
  if (take(search, name) || next_text_file(search, name)) return search;
  end_search(search);  // only short names matched
  return nullptr;
}

bool next_text_file(Search* search, std::string& name) {
  do {
    if (!FindNextFileA(search->hFind, &search->FindData)) {
      search->error = GetLastError();  // before FindClose can change it
      return false;
    }
  } while (!take(search, name));
  return true;
}

bool search_failed(const Search* search) {
  return search->error != ERROR_NO_MORE_FILES;
}

void end_search(Search* search) {
  FindClose(search->hFind);
  delete search;
}

std::string join_path(const std::string& folder, const std::string& name) {
  return folder + '\\' + name;
}

std::FILE* open_for_reading(const std::string& path) {
  // Opening a folder fails here by itself.
  return std::fopen(path.c_str(), "rb");
}

void set_colour(Colour colour) {
  // The colour applies to what is written after the change, so what was
  // written before must be on the screen first. The call fails, and is
  // meant to, where standard output is not a console.
  std::cout.flush();
  SetConsoleTextAttribute(GetStdHandle(STD_OUTPUT_HANDLE),
                          static_cast<WORD>(colour));
}

// The console's colour is left as the dialogue set it.
void restore_colour() {}
