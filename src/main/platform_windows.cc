// The platform layer on Windows: kernel32's file search, file and console
// calls, all of them in their wide-character forms, so that every name the
// file system holds is found and opened under its own spelling whatever the
// code page.

#include <windows.h>

#include <atomic>
#include <iostream>

#include "platform.h"
#include "text_file_name.h"

namespace {

std::wstring widen(const std::string& text) {
  if (text.empty()) return {};
  const int size = MultiByteToWideChar(
      CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                      wide.data(), size);
  return wide;
}

std::string narrow(const wchar_t* wide) {
  const int size =
      WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 1) return {};
  std::string text(static_cast<std::size_t>(size - 1), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), size, nullptr,
                      nullptr);
  return text;
}

// The full path of `relative` under the current folder, in the \\?\ form,
// which takes every name as it is: "aux.txt" is then a file, not the
// device AUX, and a path may be longer than MAX_PATH.
std::wstring literal_path(const std::string& relative) {
  const DWORD size = GetCurrentDirectoryW(0, nullptr);
  std::wstring folder(size, L'\0');
  folder.resize(GetCurrentDirectoryW(size, folder.data()));
  if (!folder.empty() && folder.back() == L'\\') folder.pop_back();
  std::wstring path;
  if (folder.rfind(L"\\\\?\\", 0) == 0) {
    path = folder;
  } else if (folder.rfind(L"\\\\", 0) == 0) {  // \\server\share\...
    path = L"\\\\?\\UNC\\" + folder.substr(2);
  } else {
    path = L"\\\\?\\" + folder;
  }
  return path + L"\\" + widen(relative);
}

// The temporary label file being written, for the console's Ctrl-C
// handler, which runs on a thread of its own.
wchar_t draft_path[32768];
std::atomic<bool> draft_open{false};

BOOL WINAPI on_end_request(DWORD) {
  // The file was opened with FILE_SHARE_DELETE: it goes when the process
  // ends, which the next handler makes it do.
  if (draft_open.load()) DeleteFileW(draft_path);
  return FALSE;
}

}  // namespace

void prepare_run() { SetConsoleCtrlHandler(on_end_request, TRUE); }

struct Search {
  HANDLE hFind;
  WIN32_FIND_DATAW FindData;
  DWORD error;  // what GetLastError said when FindNextFileW gave up
};

namespace {

// The wildcard also matches names through their short 8.3 forms ("a.txtx"
// is also "A~1.TXT"): only names that really end in .txt are taken.
bool take(const Search* search, std::string& name) {
  std::string found = narrow(search->FindData.cFileName);
  if (!is_text_file_name(found)) return false;
  name = std::move(found);
  return true;
}

}  // namespace

Search* first_text_file(const std::string& folder, std::string& name) {
  Search* search = new Search{};
  const std::wstring fullSearchPath = widen(folder) + L"\\*.txt";
  search->hFind = FindFirstFileW(fullSearchPath.c_str(), &search->FindData);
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
    if (!FindNextFileW(search->hFind, &search->FindData)) {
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

namespace {

// The path of `name` in `folder`, put together in `path`, whose room is
// kept from one call to the next.
void set_path(std::string& path, const std::string& folder,
              const std::string& name) {
  path.assign(folder).append(1, '\\').append(name);
}

}  // namespace

std::string join_path(const std::string& folder, const std::string& name) {
  std::string path;
  set_path(path, folder, name);
  return path;
}

namespace {

HANDLE handle_of(std::intptr_t handle) {
  return reinterpret_cast<HANDLE>(handle);
}

// Which file `handle` is: its volume and its index on it.
bool identify(HANDLE handle, std::uint64_t& volume, std::uint64_t& index,
              DWORD* attributes = nullptr, std::uint64_t* size = nullptr) {
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(handle, &info)) return false;
  volume = info.dwVolumeSerialNumber;
  index = static_cast<std::uint64_t>(info.nFileIndexHigh) << 32 |
          info.nFileIndexLow;
  if (attributes != nullptr) *attributes = info.dwFileAttributes;
  if (size != nullptr)
    *size = static_cast<std::uint64_t>(info.nFileSizeHigh) << 32 |
            info.nFileSizeLow;
  return true;
}

}  // namespace

bool open_measurement_file(const std::string& path, MeasurementFile& file) {
  // A folder does not open without FILE_FLAG_BACKUP_SEMANTICS.
  const HANDLE handle =
      CreateFileW(literal_path(path).c_str(), GENERIC_READ,
                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                  FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  if (GetFileType(handle) != FILE_TYPE_DISK ||
      !identify(handle, file.volume, file.index, nullptr, &file.size)) {
    CloseHandle(handle);
    return false;
  }
  file.handle = reinterpret_cast<std::intptr_t>(handle);
  return true;
}

long long read_bytes(MeasurementFile& file, char* data, std::size_t size) {
  DWORD got = 0;
  const DWORD asked = size > (1u << 30) ? (1u << 30) : static_cast<DWORD>(size);
  if (!ReadFile(handle_of(file.handle), data, asked, &got, nullptr)) return -1;
  return got;
}

void close_file(MeasurementFile& file) { CloseHandle(handle_of(file.handle)); }

bool start_label_file(const std::string& folder, const std::string& name,
                      const MeasurementFile& source, LabelFile& file) {
  set_path(file.target, folder, name);
  const HANDLE existing =
      CreateFileW(literal_path(file.target).c_str(), 0,
                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (existing != INVALID_HANDLE_VALUE) {
    std::uint64_t volume = 0, index = 0;
    DWORD attributes = 0;
    const bool known = identify(existing, volume, index, &attributes);
    CloseHandle(existing);
    // Writing it would destroy the measurement file.
    if (!known || (volume == source.volume && index == source.index))
      return false;
    // Somebody protected this label file.
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0 &&
        (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
      return false;
  }
  static const std::string pid = std::to_string(GetCurrentProcessId());
  for (int attempt = 0; attempt < 100; ++attempt) {
    set_path(file.draft, folder, "~czolowki-");
    file.draft.append(pid).append(1, '-').append(std::to_string(attempt));
    file.draft.append(".tmp");
    const std::wstring draft = literal_path(file.draft);
    const HANDLE handle =
        CreateFileW(draft.c_str(), GENERIC_WRITE, FILE_SHARE_DELETE, nullptr,
                    CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
      file.handle = reinterpret_cast<std::intptr_t>(handle);
      draft_open = false;
      if (draft.size() < sizeof draft_path / sizeof draft_path[0]) {
        draft.copy(draft_path, draft.size());
        draft_path[draft.size()] = L'\0';
        draft_open = true;
      }
      return true;
    }
    if (GetLastError() != ERROR_FILE_EXISTS) return false;
  }
  return false;
}

std::size_t write_bytes(LabelFile& file, const char* data, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const std::size_t rest = size - done;
    const DWORD asked =
        rest > (1u << 30) ? (1u << 30) : static_cast<DWORD>(rest);
    DWORD put = 0;
    if (!WriteFile(handle_of(file.handle), data + done, asked, &put, nullptr) ||
        put == 0)
      break;
    done += put;
  }
  return done;
}

bool close_file(LabelFile& file) {
  return CloseHandle(handle_of(file.handle)) != 0;
}

bool put_in_place(LabelFile& file) {
  const bool moved = MoveFileExW(literal_path(file.draft).c_str(),
                                 literal_path(file.target).c_str(),
                                 MOVEFILE_REPLACE_EXISTING) != 0;
  if (moved) draft_open = false;
  return moved;
}

void remove_draft(LabelFile& file) {
  DeleteFileW(literal_path(file.draft).c_str());
  draft_open = false;
}

void say(const std::string& line) {
  const HANDLE console = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  if (!GetConsoleMode(console, &mode)) {
    std::cout << line << '\n';
    return;
  }
  // Through the console's own wide-character call: the bytes of a name
  // would be shown in the console's code page.
  std::cout.flush();
  const std::wstring wide = widen(line) + L"\r\n";
  DWORD written = 0;
  if (!WriteConsoleW(console, wide.data(), static_cast<DWORD>(wide.size()),
                     &written, nullptr))
    std::cout.setstate(std::ios::badbit);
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
