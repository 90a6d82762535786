// The platform layer on Windows: kernel32's file search, file and console
// calls, all of them in their wide-character forms, so that every name the
// file system holds is found and opened under its own spelling whatever the
// code page.

// rand_s, the C runtime's call of the system's random source.
#define _CRT_RAND_S
#include <stdlib.h>
#include <windows.h>
// CommandLineToArgvW
#include <shellapi.h>
#include <shlwapi.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <vector>

#include "command_line.h"
#include "draft_record.h"
#include "platform.h"
#include "text_file_name.h"
#include "utf8.h"
#include "windows_calls.h"

const WindowsCalls kSystemCalls = {
    GetFileAttributesW,
    CreateFileW,
    ReOpenFile,
    GetFileInformationByHandle,
    GetFinalPathNameByHandleW,
    GetFileInformationByHandleEx,
    SetFileInformationByHandle,
    GetSecurityInfo,
    GetSecurityDescriptorControl,
    SetSecurityInfo,
    LocalFree,
    WriteFile,
    CloseHandle,
    DeleteFileW,
    Sleep,
    SetConsoleCtrlHandler,
    GetConsoleScreenBufferInfo,
    SetConsoleTextAttribute,
    ExitProcess,
};

const WindowsCalls* windows_calls = &kSystemCalls;

namespace {

const WindowsCalls& win() { return *windows_calls; }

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

// The full path of `relative` under the current folder (empty: the folder
// itself), in the \\?\ form, which takes every name as it is: "aux.txt"
// is then a file, not the device AUX, and a path may be longer than
// MAX_PATH.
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
  return relative.empty() ? path : path + L"\\" + widen(relative);
}

// True when `path` is a folder (or a link to one).
bool folder_at(const std::wstring& path) {
  const DWORD attributes = win().GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES &&
         (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// What the system's error number `error` means for a message.
Why why_of(DWORD error) {
  const long code = static_cast<long>(error);
  switch (error) {
    case ERROR_DIRECTORY:
      return {Failure::folder, code};
    case ERROR_ACCESS_DENIED:
    case ERROR_PRIVILEGE_NOT_HELD:
      return {Failure::no_permission, code};
    case ERROR_WRITE_PROTECT:
      return {Failure::read_only, code};
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE:
      return {Failure::held, code};
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
    case 1295:  // ERROR_DISK_QUOTA_EXCEEDED, which MinGW does not name
      return {Failure::disk_full, code};
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_BUFFER_OVERFLOW:
      return {Failure::name_too_long, code};
    case ERROR_INVALID_NAME:
      return {Failure::invalid_name, code};
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return {Failure::gone, code};
    case ERROR_READ_FAULT:
    case ERROR_CRC:
    case ERROR_SECTOR_NOT_FOUND:
      return {Failure::read_error, code};
    default:
      return {Failure::other, code};
  }
}

// The console's colours as they were at start, once they are known.
WORD start_colours = 0;
std::atomic<bool> colours_known{false};

BOOL WINAPI on_end_request(DWORD event) {
  // Runs on a thread of its own. The file was opened with FILE_SHARE_DELETE:
  // it goes when the process ends.
  for (int which = 0; which < kDraftRecords; ++which)
    if (const char* draft = recorded_draft(which))
      win().DeleteFileW(widen(draft).c_str());
  if (colours_known.load())
    win().SetConsoleTextAttribute(GetStdHandle(STD_OUTPUT_HANDLE),
                                  start_colours);
  // Ended as Windows ends a program stopped by Ctrl-C, never as a success.
  if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT)
    win().ExitProcess(STATUS_CONTROL_C_EXIT);
  return FALSE;  // the next handler ends the process
}

}  // namespace

void prepare_run() { win().SetConsoleCtrlHandler(on_end_request, TRUE); }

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

Search* first_text_file(const std::string& folder, std::string& name,
                        Why& why) {
  why = {};
  Search* search = new Search{};
  const std::wstring fullSearchPath = widen(folder) + L"\\*.txt";
  search->hFind = FindFirstFileW(fullSearchPath.c_str(), &search->FindData);
  if (search->hFind == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    // (The folder is there and holds no match.)
    if (error != ERROR_FILE_NOT_FOUND && error != ERROR_NO_MORE_FILES)
      why = why_of(error);
    delete search;
    return nullptr;
  }
  if (take(search, name) || next_text_file(search, name)) return search;
  // Only short names matched, or the listing broke off before a match.
  why = search_failure(search);
  end_search(search);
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

Why search_failure(const Search* search) {
  // Reading the folder's list failed.
  if (search->error == ERROR_NO_MORE_FILES) return {};
  return {Failure::read_error, static_cast<long>(search->error)};
}

void end_search(Search* search) {
  FindClose(search->hFind);
  delete search;
}

const char kPathSeparator = '\\';
const char kOptionMarks[] = "-/";

std::vector<std::string> command_line_words(int, char**) {
  // The command line as Windows holds it, in UTF-16: the narrow one is in
  // the code page, which can't spell every folder's name.
  std::vector<std::string> words;
  int count = 0;
  wchar_t** const wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) return words;
  for (int i = 1; i < count; ++i) words.push_back(narrow(wide[i]));
  LocalFree(wide);
  // "C:\Moje pomiary\" arrives as C:\Moje pomiary" by the rules of the
  // command line, which take \" for a quote.
  return words_as_meant(words);
}

bool is_folder(const std::string& path) { return folder_at(widen(path)); }

bool is_file(const std::string& path) {
  const DWORD attributes = win().GetFileAttributesW(widen(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES &&
         (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::string full_path_of(const std::string& path) {
  const std::wstring wide = widen(path);
  const DWORD size = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (size == 0) return path;
  std::wstring full(size, L'\0');
  full.resize(GetFullPathNameW(wide.c_str(), size, full.data(), nullptr));
  if (full.rfind(L"\\\\?\\", 0) == 0) full.erase(0, 4);
  return narrow(full.c_str());
}

bool enter_folder(const std::string& folder) {
  return is_folder(folder) && SetCurrentDirectoryW(widen(folder).c_str());
}

std::string working_folder() {
  const DWORD size = GetCurrentDirectoryW(0, nullptr);
  std::wstring folder(size, L'\0');
  folder.resize(GetCurrentDirectoryW(size, folder.data()));
  if (folder.rfind(L"\\\\?\\", 0) == 0) folder.erase(0, 4);
  return narrow(folder.c_str());
}

namespace {

bool is_console(DWORD which) {
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(which), &mode) != 0;
}

}  // namespace

bool input_is_terminal() { return is_console(STD_INPUT_HANDLE); }
bool output_is_terminal() { return is_console(STD_OUTPUT_HANDLE); }

void show_on_terminal(const std::string& text) {
  if (!input_is_terminal() || output_is_terminal()) return;
  static const HANDLE console = CreateFileW(
      L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  if (console == INVALID_HANDLE_VALUE) return;
  std::wstring wide;
  for (const wchar_t c : widen(text)) {
    if (c == L'\n') wide += L'\r';
    wide += c;
  }
  DWORD written = 0;
  WriteConsoleW(console, wide.data(), static_cast<DWORD>(wide.size()), &written,
                nullptr);
}

void discard_typed_ahead() {
  if (!input_is_terminal()) return;
  std::fflush(stdin);  // the C runtime's buffer of what was read ahead
  FlushConsoleInputBuffer(GetStdHandle(STD_INPUT_HANDLE));
}

bool console_of_its_own() {
  DWORD processes[2];
  DWORD mode = 0;
  return GetConsoleProcessList(processes, 2) == 1 &&
         GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode) &&
         GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode);
}

namespace {

HANDLE handle_of(std::intptr_t handle) {
  return reinterpret_cast<HANDLE>(handle);
}

// Has the file open as `handle` removed once its last handle is closed.
// False where that was refused.
bool remove_when_closed(HANDLE handle) {
  FILE_DISPOSITION_INFO gone = {TRUE};
  return win().SetFileInformationByHandle(handle, FileDispositionInfo, &gone,
                                          sizeof gone) != 0;
}

// Which file `handle` is: its volume and its index on it; and where asked,
// its attributes, its size and the time it was last written.
bool identify(HANDLE handle, std::uint64_t& volume, std::uint64_t& index,
              DWORD* attributes = nullptr, std::uint64_t* size = nullptr,
              std::int64_t* modified = nullptr) {
  BY_HANDLE_FILE_INFORMATION info;
  if (!win().GetFileInformationByHandle(handle, &info)) return false;
  volume = info.dwVolumeSerialNumber;
  index = static_cast<std::uint64_t>(info.nFileIndexHigh) << 32 |
          info.nFileIndexLow;
  if (attributes != nullptr) *attributes = info.dwFileAttributes;
  if (size != nullptr)
    *size = static_cast<std::uint64_t>(info.nFileSizeHigh) << 32 |
            info.nFileSizeLow;
  if (modified != nullptr)
    *modified = static_cast<std::int64_t>(
        static_cast<std::uint64_t>(info.ftLastWriteTime.dwHighDateTime) << 32 |
        info.ftLastWriteTime.dwLowDateTime);
  return true;
}

}  // namespace

bool open_measurement_file(const std::string& path, MeasurementFile& file) {
  // A folder does not open without FILE_FLAG_BACKUP_SEMANTICS.
  const HANDLE handle =
      CreateFileW(literal_path(path).c_str(), GENERIC_READ,
                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                  FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    file.why = why_of(GetLastError());
    // What is refused as a folder is one; a link to nothing is not gone.
    const DWORD attributes =
        win().GetFileAttributesW(literal_path(path).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
      if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        file.why = {Failure::folder, file.why.code};
      else if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 &&
               file.why.failure == Failure::gone)
        file.why = {Failure::dangling_link, file.why.code};
    }
    return false;
  }
  if (GetFileType(handle) != FILE_TYPE_DISK) {
    file.why = {Failure::not_a_file, 0};
    CloseHandle(handle);
    return false;
  }
  if (!identify(handle, file.volume, file.index, nullptr, &file.size,
                &file.modified)) {
    file.why = why_of(GetLastError());
    CloseHandle(handle);
    return false;
  }
  file.handle = reinterpret_cast<std::intptr_t>(handle);
  return true;
}

bool unchanged(MeasurementFile& file) {
  std::uint64_t volume, index, size;
  std::int64_t modified;
  if (!identify(handle_of(file.handle), volume, index, nullptr, &size,
                &modified)) {
    note(file.why, why_of(GetLastError()));
    return false;
  }
  if (size == file.size && modified == file.modified) return true;
  note(file.why, {Failure::changed, 0});
  return false;
}

long long read_bytes(MeasurementFile& file, char* data, std::size_t size) {
  DWORD got = 0;
  const DWORD asked = size > (1u << 30) ? (1u << 30) : static_cast<DWORD>(size);
  if (!ReadFile(handle_of(file.handle), data, asked, &got, nullptr)) {
    note(file.why, {Failure::read_error, static_cast<long>(GetLastError())});
    return -1;
  }
  return got;
}

bool read_from(MeasurementFile& file, std::uint64_t offset) {
  LARGE_INTEGER at;
  at.QuadPart = static_cast<LONGLONG>(offset);
  if (SetFilePointerEx(handle_of(file.handle), at, nullptr, FILE_BEGIN))
    return true;
  note(file.why, {Failure::read_error, static_cast<long>(GetLastError())});
  return false;
}

void close_file(MeasurementFile& file) { CloseHandle(handle_of(file.handle)); }

namespace {

// Opens what `path` leads to, links followed, asking for no access and
// sharing everything, so that nobody else is in its way.
HANDLE open_to_look_at(const std::wstring& path) {
  return win().CreateFileW(
      path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// The path of the open file as the file system names it, without its
// volume; empty where it can't say.
std::wstring final_path(HANDLE handle) {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD size = win().GetFinalPathNameByHandleW(
        handle, path.data(), static_cast<DWORD>(path.size()),
        FILE_NAME_NORMALIZED | VOLUME_NAME_NONE);
    if (size == 0) return {};
    if (size < path.size()) {
      path.resize(size);
      return path;
    }
    path.resize(size);
  }
}

// Whether `handle`, opened by the name `name` in `folder`, is the file of
// that name in that folder rather than one a link leads to. A link of Unix
// under wine carries no mark of its own, and wine renames and deletes what
// it leads to: it is known by the path it ends at. Some network
// redirectors and RAM disks can't say what path a file ends at: such a
// file is not known to be anything but the file of its name.
enum class Name { its_own, another, unknown };
Name whose_name(HANDLE handle, const std::wstring& folder,
                const std::wstring& name) {
  const HANDLE folder_handle = open_to_look_at(folder);
  if (folder_handle == INVALID_HANDLE_VALUE) return Name::unknown;
  const std::wstring folder_path = final_path(folder_handle);
  win().CloseHandle(folder_handle);
  const std::wstring seen = final_path(handle);
  if (folder_path.empty() || seen.empty()) return Name::unknown;
  const std::wstring expected = folder_path + L"\\" + name;
  return CompareStringOrdinal(
             seen.data(), static_cast<int>(seen.size()), expected.data(),
             static_cast<int>(expected.size()), TRUE) == CSTR_EQUAL
             ? Name::its_own
             : Name::another;
}

// False where the file at `path` may not be written by this runner (its
// security or its read-only attribute): opening it to write says so without
// changing it. Another program's hold on it is no refusal.
bool may_write(const std::wstring& path) {
  const HANDLE handle =
      win().CreateFileW(path.c_str(), FILE_WRITE_DATA,
                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE)
    return GetLastError() != ERROR_ACCESS_DENIED;
  win().CloseHandle(handle);
  return true;
}

}  // namespace

EarlierLabelFile look_at_label_file(const std::string& path,
                                    const MeasurementFile& source) {
  EarlierLabelFile earlier;
  const std::wstring wide = literal_path(path);
  const DWORD entry = win().GetFileAttributesW(wide.c_str());
  if (entry == INVALID_FILE_ATTRIBUTES) return earlier;
  earlier.found = true;
  earlier.is_link = (entry & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
  // Somebody protected this label file: read-only, or not to be written by
  // this runner (below).
  earlier.writable = (entry & FILE_ATTRIBUTE_READONLY) == 0;
  // Which file the name leads to, links followed.
  const HANDLE existing = open_to_look_at(wide);
  if (existing == INVALID_HANDLE_VALUE) {
    earlier.same_file = !earlier.is_link;  // a file that can't be told apart
    return earlier;
  }
  std::uint64_t volume = 0, index = 0;
  const bool known = identify(existing, volume, index);
  earlier.same_file =
      !known || (volume == source.volume && index == source.index);
  // (A name without a folder is in the current one.)
  const std::size_t cut = path.rfind(kPathSeparator);
  const std::string folder =
      cut == std::string::npos ? "" : path.substr(0, cut);
  const std::string name = path.substr(cut == std::string::npos ? 0 : cut + 1);
  if (!earlier.is_link)
    earlier.is_link = whose_name(existing, literal_path(folder), widen(name)) ==
                      Name::another;
  win().CloseHandle(existing);
  earlier.is_file = !earlier.is_link && (entry & FILE_ATTRIBUTE_DIRECTORY) == 0;
  if (earlier.is_file && earlier.writable) earlier.writable = may_write(wide);
  return earlier;
}

std::uint64_t process_number() { return GetCurrentProcessId(); }

std::uint64_t random_number() {
  unsigned int high = 0, low = 0;
  if (rand_s(&high) != 0 || rand_s(&low) != 0) {
    // No random source: the clock and a count still differ each time.
    static std::uint64_t count = 0;
    LARGE_INTEGER now = {};
    QueryPerformanceCounter(&now);
    return static_cast<std::uint64_t>(now.QuadPart) +
           0x9e3779b97f4a7c15u * ++count;
  }
  return static_cast<std::uint64_t>(high) << 32 | low;
}

Creation create_draft(LabelFile& file) {
  // Shared with nobody while it is written; FILE_SHARE_DELETE lets Ctrl-C's
  // handler remove it.
  const std::wstring path = literal_path(file.draft);
  const HANDLE handle =
      win().CreateFileW(path.c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_DELETE,
                        nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS)
      return Creation::name_taken;
    note(file.why, why_of(error));
    return Creation::failed;
  }
  // The right to rename and to remove it, in a handle of its own that
  // stays open until it is in place or gone: taken now, while it has the
  // folder's security, no security it is given later can take it away.
  const HANDLE place = win().ReOpenFile(
      handle, DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
      0);
  if (place == INVALID_HANDLE_VALUE) {
    note(file.why, why_of(GetLastError()));
    remove_when_closed(handle);
    win().CloseHandle(handle);
    return Creation::failed;
  }
  file.handle = reinterpret_cast<std::intptr_t>(handle);
  file.place_handle = reinterpret_cast<std::intptr_t>(place);
  return Creation::created;
}

std::size_t write_bytes(LabelFile& file, const char* data, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const std::size_t rest = size - done;
    const DWORD asked =
        rest > (1u << 30) ? (1u << 30) : static_cast<DWORD>(rest);
    DWORD put = 0;
    if (!win().WriteFile(handle_of(file.handle), data + done, asked, &put,
                         nullptr)) {
      note(file.why, why_of(GetLastError()));
      break;
    }
    if (put == 0) {  // no room for any of it
      note(file.why, {Failure::disk_full, 0});
      break;
    }
    done += put;
  }
  return done;
}

namespace {

// What a label file keeps of the attributes of the one it replaces.
constexpr DWORD kKeptAttributes =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
    FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// Gives the file `to` the security of the file `from`: its DACL, protected
// from the folder's inheritance or open to it as it was, and its owner and
// group where the runner may set them.
void copy_security(HANDLE from, HANDLE to) {
  PSID owner = nullptr, group = nullptr;
  PACL dacl = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (win().GetSecurityInfo(
          from, SE_FILE_OBJECT,
          OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION |
              DACL_SECURITY_INFORMATION,
          &owner, &group, &dacl, nullptr, &descriptor) != ERROR_SUCCESS)
    return;
  SECURITY_DESCRIPTOR_CONTROL control = 0;
  DWORD revision = 0;
  win().GetSecurityDescriptorControl(descriptor, &control, &revision);
  const SECURITY_INFORMATION inheritance =
      (control & SE_DACL_PROTECTED) != 0
          ? PROTECTED_DACL_SECURITY_INFORMATION
          : UNPROTECTED_DACL_SECURITY_INFORMATION;
  // A second handle for the security alone, which the first one's sharing
  // does not stand in the way of; WRITE_OWNER only where it is granted.
  HANDLE handle = win().ReOpenFile(
      to, WRITE_DAC | WRITE_OWNER,
      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, 0);
  if (handle == INVALID_HANDLE_VALUE)
    handle = win().ReOpenFile(
        to, WRITE_DAC, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        0);
  if (handle != INVALID_HANDLE_VALUE) {
    if (win().SetSecurityInfo(handle, SE_FILE_OBJECT,
                              OWNER_SECURITY_INFORMATION |
                                  GROUP_SECURITY_INFORMATION |
                                  DACL_SECURITY_INFORMATION | inheritance,
                              owner, group, dacl, nullptr) != ERROR_SUCCESS)
      win().SetSecurityInfo(handle, SE_FILE_OBJECT,
                            DACL_SECURITY_INFORMATION | inheritance, nullptr,
                            nullptr, dacl, nullptr);
    win().CloseHandle(handle);
  }
  win().LocalFree(descriptor);
}

}  // namespace

// A new file gets its security from the folder as it is made.
void look_at_new_files(const std::string&) {}

void finish_draft(LabelFile& file) {
  // A new label file has what the folder gives it.
  if (!file.earlier.is_file) return;
  const HANDLE earlier = win().CreateFileW(
      literal_path(file.target).c_str(), READ_CONTROL | FILE_READ_ATTRIBUTES,
      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
      OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (earlier == INVALID_HANDLE_VALUE) return;
  const HANDLE draft = handle_of(file.handle);
  FILE_BASIC_INFO basic = {};
  if (win().GetFileInformationByHandleEx(earlier, FileBasicInfo, &basic,
                                         sizeof basic)) {
    // Times left at 0 stay as they are.
    FILE_BASIC_INFO kept = {};
    kept.CreationTime = basic.CreationTime;
    kept.FileAttributes = basic.FileAttributes & kKeptAttributes;
    if (kept.FileAttributes == 0) kept.FileAttributes = FILE_ATTRIBUTE_NORMAL;
    win().SetFileInformationByHandle(draft, FileBasicInfo, &kept, sizeof kept);
  }
  copy_security(earlier, draft);
  win().CloseHandle(earlier);
}

namespace {

DWORD WINAPI do_work(LPVOID worker) {
  Worker& w = *static_cast<Worker*>(worker);
  w.work(w.arg);
  return 0;
}

}  // namespace

bool start_worker(Worker& worker, void (*work)(void*), void* arg) {
  worker.work = work;
  worker.arg = arg;
  const HANDLE thread = CreateThread(nullptr, 0, do_work, &worker, 0, nullptr);
  if (thread == nullptr) return false;
  worker.handle = reinterpret_cast<std::uintptr_t>(thread);
  return true;
}

void wait_for_worker(Worker& worker) {
  const HANDLE thread = reinterpret_cast<HANDLE>(worker.handle);
  WaitForSingleObject(thread, INFINITE);
  CloseHandle(thread);
}

bool close_file(LabelFile& file) {
  if (win().CloseHandle(handle_of(file.handle))) return true;
  note(file.why, why_of(GetLastError()));
  return false;
}

namespace {

// Errors that another program's handle on the label file or on the new file
// gives (an editor, an antivirus program, the search indexer, another run
// looking at it): they pass when it lets go.
bool held_by_another_program(DWORD error) {
  return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
         error == ERROR_ACCESS_DENIED;
}

// How often, and how far apart, a replacement that another program is in
// the way of is tried: about a second in all.
constexpr int kReplaceTries = 11;
constexpr DWORD kReplacePause = 100;

// Why the label file at `target` was not replaced, the rename refused with
// `error`. A folder of its name, and another program's hold on it, refuse
// as a missing right does: where the runner may remove the file itself,
// something holds it.
Why why_not_replaced(const std::string& target, DWORD error) {
  const std::wstring path = literal_path(target);
  if (folder_at(path)) return {Failure::folder, static_cast<long>(error)};
  if (error != ERROR_ACCESS_DENIED) return why_of(error);
  const HANDLE probe = win().CreateFileW(
      path.c_str(), DELETE,
      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
      OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS,
      nullptr);
  if (probe == INVALID_HANDLE_VALUE) return why_of(GetLastError());
  win().CloseHandle(probe);
  return {Failure::held, static_cast<long>(error)};
}

// Closes the temporary file's second handle, once.
void let_go(LabelFile& file) {
  if (file.place_handle == 0) return;
  win().CloseHandle(handle_of(file.place_handle));
  file.place_handle = 0;
}

}  // namespace

bool put_in_place(LabelFile& file) {
  // One rename, which replaces the earlier label file (or a link of that
  // name) as it takes its name: there is no moment without a label file.
  // It goes through the handle that has had the right to rename since the
  // file was made, and names the label file in the system's own form of
  // a path (\??\ where the literal form has \\?\).
  std::wstring target = literal_path(file.target);
  target[1] = L'?';
  std::vector<unsigned char> room(sizeof(FILE_RENAME_INFO) +
                                  target.size() * sizeof(wchar_t));
  auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(room.data());
  rename->ReplaceIfExists = TRUE;
  rename->RootDirectory = nullptr;
  rename->FileNameLength = static_cast<DWORD>(target.size() * sizeof(wchar_t));
  std::memcpy(rename->FileName, target.data(), rename->FileNameLength);
  for (int attempt = 0;; ++attempt) {
    if (win().SetFileInformationByHandle(handle_of(file.place_handle),
                                         FileRenameInfo, rename,
                                         static_cast<DWORD>(room.size()))) {
      let_go(file);
      return true;
    }
    const DWORD error = GetLastError();
    if (!held_by_another_program(error) || attempt + 1 == kReplaceTries) {
      note(file.why, why_not_replaced(file.target, error));
      return false;
    }
    win().Sleep(kReplacePause);
  }
}

void remove_draft(LabelFile& file) {
  // Through the handle that may remove it, whatever security it was given:
  // where another program holds it too (an antivirus program looking at a
  // new file), it goes as soon as that program lets go.
  if (file.place_handle == 0 ||
      !remove_when_closed(handle_of(file.place_handle)))
    win().DeleteFileW(literal_path(file.draft).c_str());
  let_go(file);
}

namespace {

// The file: URL of the full path `path` (C:\\... or \\\\server\\share\\...):
// its separators as slashes, what would end or change a URL (a blank, %, #,
// ?, quotes and the like, control characters) as %XX, and letters beyond
// ASCII as they are (the shell takes the URL in UTF-16, where they are
// what they are; escaped, it would read their bytes in the ANSI code page).
std::string file_url(const std::string& path) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string url = path.rfind("\\\\", 0) == 0 ? "file:" : "file:///";
  for (const char c : path) {
    const auto b = static_cast<unsigned char>(c);
    if (c == '\\') {
      url += '/';
    } else if (b < 0x21 || b == 0x7F ||
               std::string_view("\"#%<>?[]^`{|}").find(c) !=
                   std::string_view::npos) {
      url += '%';
      url += kHex[b >> 4];
      url += kHex[b & 15];
    } else {
      url += c;
    }
  }
  return url;
}

// Has the shell open `what`. (A value above 32 is success.)
bool shell_open(const std::wstring& what) {
  const HINSTANCE done = ShellExecuteW(nullptr, L"open", what.c_str(), nullptr,
                                       nullptr, SW_SHOWNORMAL);
  return reinterpret_cast<INT_PTR>(done) > 32;
}

// Starts the program that opens .html files with `url` in place of the
// file in its command (%1, %L), where there is one. False where there is
// none, or it did not start.
bool start_browser(const std::wstring& url) {
  DWORD size = 0;
  AssocQueryStringW(ASSOCF_NOTRUNCATE, ASSOCSTR_COMMAND, L".html", L"open",
                    nullptr, &size);
  if (size == 0) return false;
  std::wstring command(size, L'\0');
  if (AssocQueryStringW(ASSOCF_NOTRUNCATE, ASSOCSTR_COMMAND, L".html", L"open",
                        command.data(), &size) != S_OK)
    return false;
  command.resize(size > 0 ? size - 1 : 0);  // less its zero
  std::wstring line;
  bool put = false;
  for (std::size_t i = 0; i < command.size(); ++i) {
    const wchar_t next = i + 1 < command.size() ? command[i + 1] : L'\0';
    if (command[i] == L'%' && (next == L'1' || next == L'L' || next == L'l')) {
      line += url;
      put = true;
      ++i;
    } else {
      line += command[i];
    }
  }
  if (!put) line += L" \"" + url + L"\"";
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started = {};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      nullptr, &startup, &started))
    return false;
  CloseHandle(started.hThread);
  CloseHandle(started.hProcess);
  return true;
}

}  // namespace

bool open_page(const std::string& path) {
  const std::wstring url = widen(file_url(path));
  // The shell opens the URL; one that takes a file: URL for a path, which
  // fails beyond MAX_PATH (wine's), leaves the URL to the browser itself.
  return shell_open(url) || start_browser(url);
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
  const std::wstring wide = widen(terminal_text(line)) + L"\r\n";
  DWORD written = 0;
  if (!WriteConsoleW(console, wide.data(), static_cast<DWORD>(wide.size()),
                     &written, nullptr))
    std::cout.setstate(std::ios::badbit);
}

void set_colour(Colour colour) {
  // The colour applies to what is written after the change, so what was
  // written before must be on the screen first. Where standard output is
  // not a console there are no colours to take or set.
  std::cout.flush();
  const HANDLE console = GetStdHandle(STD_OUTPUT_HANDLE);
  if (!colours_known.load()) {
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!win().GetConsoleScreenBufferInfo(console, &info)) return;
    start_colours = info.wAttributes;
    colours_known = true;
  }
  // Bright blue on the console's own background.
  constexpr WORD kBrightBlue = FOREGROUND_BLUE | FOREGROUND_INTENSITY;
  win().SetConsoleTextAttribute(
      console,
      colour == Colour::bright_blue
          ? static_cast<WORD>((start_colours & ~WORD{0x0F}) | kBrightBlue)
          : start_colours);
}

void restore_colour() {
  std::cout.flush();
  if (colours_known.load())
    win().SetConsoleTextAttribute(GetStdHandle(STD_OUTPUT_HANDLE),
                                  start_colours);
}
