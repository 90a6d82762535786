// The Windows calls of fake_windows.h.

#include "fake_windows.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <cwctype>
#include <type_traits>

// Simulates the Windows file, security and console calls in memory, reached through the table that
// `use_fake_windows` installs in `windows_calls`. Files are entries of `fake.files`, and a handle
// is a number that `handles` maps to a file name, an access and a sharing mode. Opening ends in
// `open_file`, which checks security and sharing; later calls go from handle to name to entry, so
// a rename has to update the handles too. Deletion only marks an entry, which goes when its last
// handle is closed. The ordering here makes names that differ only in letter case equal.
bool AnyCase::operator()(const std::wstring& a, const std::wstring& b) const {
  return std::lexicographical_compare(
      a.begin(), a.end(), b.begin(), b.end(),
      [](wchar_t x, wchar_t y) { return std::towupper(x) < std::towupper(y); });
}

namespace {

FakeWindows fake;

// An open handle: the file it is on (empty: the folder), the access it was
// opened with and what it shares.
struct Open {
  std::wstring name;
  DWORD access, share;
};
// Numbers are not used twice, so a closed handle is simply not found. A map also keeps the
// pointers from `open_of` valid while other handles come and go.
std::map<std::uintptr_t, Open> handles;
std::uintptr_t next_handle = 0x1000;
std::uint64_t next_index = 1;

HANDLE handle_of(std::uintptr_t h) { return reinterpret_cast<HANDLE>(h); }
Open* open_of(HANDLE h) {
  const auto found = handles.find(reinterpret_cast<std::uintptr_t>(h));
  return found == handles.end() ? nullptr : &found->second;
}

// The name in a path, after its last backslash; empty for the folder
// `out` itself.
std::wstring name_in(const std::wstring& path) {
  // "\\work\\out\\a.txt" gives "a.txt", and a path ending in "\\out" gives the empty name that
  // stands for the folder throughout.
  const std::wstring name = path.substr(path.rfind(L'\\') + 1);
  return name == L"out" ? std::wstring() : name;
}

// Which of reading, writing and deleting `access` asks for, as sharing
// counts them.
DWORD shared_kinds(DWORD access) {
  // Access to attributes or security alone yields 0 and so never conflicts with another handle's
  // sharing. GENERIC_READ with DELETE yields the read and delete bits.
  DWORD kinds = 0;
  if (access & (GENERIC_READ | FILE_READ_DATA | FILE_EXECUTE))
    kinds |= FILE_SHARE_READ;
  if (access & (GENERIC_WRITE | FILE_WRITE_DATA | FILE_APPEND_DATA))
    kinds |= FILE_SHARE_WRITE;
  if (access & DELETE) kinds |= FILE_SHARE_DELETE;
  return kinds;
}

// Opens the file `name` (empty: the folder) with `access`, sharing
// `share`, where its security and the handles open on it allow that.
HANDLE open_file(std::wstring name, DWORD access, DWORD share) {
  if (!name.empty()) {
    // A name that is not empty must already be in `fake.files`, since the entry is used without a
    // test. Taking the stored spelling lets the plain comparison with the names in `handles` work.
    const auto found = fake.files.find(name);
    name = found->first;  // as the folder spells it
    const FakeEntry& f = found->second;
    const bool writes = (shared_kinds(access) & FILE_SHARE_WRITE) != 0;
    // The read-only attribute stops writing but not opening for DELETE, which only
    // `refuses_delete` denies.
    if ((writes && ((f.attributes & FILE_ATTRIBUTE_READONLY) != 0 ||
                    f.security.refuses_write)) ||
        ((access & DELETE) != 0 && f.security.refuses_delete)) {
      SetLastError(ERROR_ACCESS_DENIED);
      return INVALID_HANDLE_VALUE;
    }
    for (const auto& [h, other] : handles) {
      if (other.name != name) continue;
      // Sharing must hold both ways: the open handle must share what the new one wants to do, and
      // the new one must share what the open handle already does. If a file is held for reading
      // with FILE_SHARE_READ only, opening it for DELETE fails whatever the new handle shares.
      if ((shared_kinds(access) & ~other.share) != 0 ||
          (shared_kinds(other.access) & ~share) != 0) {
        SetLastError(ERROR_SHARING_VIOLATION);
        return INVALID_HANDLE_VALUE;
      }
    }
  }
  handles[next_handle] = {name, access, share};
  return handle_of(next_handle++);
}

// The file `name` leads to, links followed; empty where there is none.
std::wstring followed(const std::wstring& name) {
  const auto found = fake.files.find(name);
  if (found == fake.files.end()) return {};
  // Follows one link and does not check that its target exists, so `create_file` looks the result
  // up again.
  return found->second.link_to.empty() ? found->first : found->second.link_to;
}

DWORD WINAPI get_attributes(LPCWSTR path) {
  const std::wstring name = name_in(path);
  if (name.empty()) return FILE_ATTRIBUTE_DIRECTORY;
  // A link is not followed here: the attributes are those of the link's own entry.
  const auto found = fake.files.find(name);
  if (found == fake.files.end()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_FILE_ATTRIBUTES;
  }
  return found->second.attributes;
}

HANDLE WINAPI create_file(LPCWSTR path, DWORD access, DWORD share,
                          LPSECURITY_ATTRIBUTES, DWORD disposition, DWORD flags,
                          HANDLE) {
  std::wstring name = name_in(path);
  if (name.empty()) return open_file(name, access, share);
  // Only CREATE_NEW makes a file; every other disposition opens one that exists. The entry must be
  // added before `open_file`, which expects to find it.
  if (disposition == CREATE_NEW) {
    if (fake.files.count(name) != 0) {
      SetLastError(ERROR_FILE_EXISTS);
      return INVALID_HANDLE_VALUE;
    }
    FakeEntry& made = fake.files[name];
    made.attributes = FILE_ATTRIBUTE_ARCHIVE;
    made.index = next_index++;
    fake.log.push_back("create " + std::string(name.begin(), name.end()));
    return open_file(name, access, share);
  }
  // With FILE_FLAG_OPEN_REPARSE_POINT the handle is on the link itself, without it on the file the
  // link leads to.
  if ((flags & FILE_FLAG_OPEN_REPARSE_POINT) == 0) name = followed(name);
  if (name.empty() || fake.files.count(name) == 0) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  return open_file(name, access, share);
}

HANDLE WINAPI reopen_file(HANDLE h, DWORD access, DWORD share, DWORD) {
  const Open* o = open_of(h);
  // The faults a test sets come before the look at the handle. `write_owner_refused` touches only
  // requests with WRITE_OWNER, so a caller can succeed by asking again without it.
  if (fake.reopen_fails ||
      (fake.write_owner_refused && (access & WRITE_OWNER) != 0)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  if (o == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return INVALID_HANDLE_VALUE;
  }
  const std::wstring name = o->name;
  // The first handle is still open and counts in the sharing check, so it must share what is asked
  // for now, such as FILE_SHARE_DELETE for DELETE access.
  const HANDLE again = open_file(name, access, share);
  if (again != INVALID_HANDLE_VALUE && (access & DELETE) != 0)
    fake.log.push_back("open to rename");
  return again;
}

BOOL WINAPI file_information(HANDLE h, LPBY_HANDLE_FILE_INFORMATION info) {
  const Open* o = open_of(h);
  if (o == nullptr || fake.identify_fails) return FALSE;
  *info = {};
  info->dwVolumeSerialNumber = 1;
  if (!o->name.empty()) {
    const FakeEntry& f = fake.files.at(o->name);
    info->nFileIndexLow = static_cast<DWORD>(f.index);
    info->dwFileAttributes = f.attributes;
    info->nFileSizeLow = static_cast<DWORD>(f.bytes.size());
    // The 64-bit time is split into halves: 0x100000002 becomes 2 in the low part and 1 in the
    // high part.
    info->ftLastWriteTime.dwLowDateTime = static_cast<DWORD>(f.modified);
    info->ftLastWriteTime.dwHighDateTime = static_cast<DWORD>(f.modified >> 32);
  }
  return TRUE;
}

DWORD WINAPI final_path(HANDLE h, LPWSTR out, DWORD size, DWORD) {
  const Open* o = open_of(h);
  if (o == nullptr || fake.final_path_fails) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return 0;
  }
  const std::wstring path =
      o->name.empty() ? L"\\work\\out" : L"\\work\\out\\" + o->name;
  // A buffer that is too small gets the length needed with the closing null, a successful call the
  // length without it. For the 9 characters of "\\work\\out", a size of 9 returns 10 and a size of
  // 10 copies the path and returns 9.
  if (path.size() >= size) return static_cast<DWORD>(path.size() + 1);
  std::memcpy(out, path.c_str(), (path.size() + 1) * sizeof(wchar_t));
  return static_cast<DWORD>(path.size());
}

BOOL WINAPI get_information(HANDLE h, FILE_INFO_BY_HANDLE_CLASS kind,
                            LPVOID out, DWORD size) {
  const Open* o = open_of(h);
  if (o == nullptr || o->name.empty() || kind != FileBasicInfo ||
      size < sizeof(FILE_BASIC_INFO))
    return FALSE;
  const FakeEntry& f = fake.files.at(o->name);
  FILE_BASIC_INFO basic = {};
  basic.CreationTime.QuadPart = f.created;
  basic.FileAttributes = f.attributes;
  std::memcpy(out, &basic, sizeof basic);
  return TRUE;
}

// Forgets a file that is to go once no handle is open on it any more.
void remove_if_gone(const std::wstring& name) {
  const auto found = fake.files.find(name);
  if (found == fake.files.end() || !found->second.delete_pending) return;
  for (const auto& [h, o] : handles)
    if (o.name == name) return;
  fake.files.erase(found);
}

BOOL WINAPI set_information(HANDLE h, FILE_INFO_BY_HANDLE_CLASS kind, LPVOID in,
                            DWORD) {
  Open* o = open_of(h);
  if (o == nullptr || o->name.empty()) return FALSE;
  FakeEntry& f = fake.files.at(o->name);
  if (kind == FileBasicInfo) {
    if ((shared_kinds(o->access) & FILE_SHARE_WRITE) == 0 &&
        (o->access & FILE_WRITE_ATTRIBUTES) == 0) {
      SetLastError(ERROR_ACCESS_DENIED);
      return FALSE;
    }
    const auto* basic = static_cast<const FILE_BASIC_INFO*>(in);
    // A zero time or zero attributes mean "leave as it is". Clearing all attributes is therefore
    // asked for with FILE_ATTRIBUTE_NORMAL, which is stored as 0.
    if (basic->CreationTime.QuadPart != 0)
      f.created = basic->CreationTime.QuadPart;
    if (basic->FileAttributes != 0)
      f.attributes = basic->FileAttributes == FILE_ATTRIBUTE_NORMAL
                         ? 0
                         : basic->FileAttributes;
    fake.log.push_back("basic information");
    return TRUE;
  }
  if ((o->access & DELETE) == 0) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (kind == FileDispositionInfo) {
    // Only sets the mark, and DeleteFile = FALSE takes it back. The entry stays usable through its
    // handles until `close_handle` drops the last one.
    f.delete_pending =
        static_cast<const FILE_DISPOSITION_INFO*>(in)->DeleteFile;
    fake.log.push_back("remove");
    return TRUE;
  }
  if (kind != FileRenameInfo) return FALSE;
  const auto* rename = static_cast<const FILE_RENAME_INFO*>(in);
  const std::wstring path(rename->FileName,
                          rename->FileNameLength / sizeof(wchar_t));
  if (path.rfind(L"\\??\\", 0) != 0) {  // the system's own form of a path
    SetLastError(ERROR_INVALID_NAME);
    return FALSE;
  }
  std::wstring target = name_in(path);
  if (fake.files.count(target) != 0) {
    const auto found = fake.files.find(target);
    // The stored spelling is needed for the comparison with the handles' names below.
    target = found->first;
    // A folder is never replaced by a file.
    if ((found->second.attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ||
        found->second.replace_refused) {
      SetLastError(ERROR_ACCESS_DENIED);
      return FALSE;
    }
    // One handle on the target that does not share deletion is enough to refuse the replacement.
    for (const auto& [other, open] : handles) {
      if (open.name == target && (open.share & FILE_SHARE_DELETE) == 0) {
        SetLastError(ERROR_ACCESS_DENIED);  // held by another program
        return FALSE;
      }
    }
  }
  // The file takes the name as it was given, in its letter case.
  const std::wstring source = o->name, given = name_in(path);
  // `f` refers into the map, so the entry is copied before the erasures. The old target must go as
  // well: operator[] on an equal key would keep its spelling, and renaming onto "A.TXT" as "a.txt"
  // would leave "A.TXT".
  FakeEntry moved = f;
  fake.files.erase(source);
  fake.files.erase(target);
  fake.files[given] = moved;
  // Handles on the moved file follow it to its new name; without this their next call would look
  // up a name that is gone.
  for (auto& [other, open] : handles)
    if (open.name == source) open.name = given;
  fake.log.push_back("rename to " + std::string(given.begin(), given.end()));
  return TRUE;
}

// A security descriptor as GetSecurityInfo gives it: the owner, group and
// DACL it hands out point into it.
struct Descriptor {
  FakeSecurity security;
};
// offsetof, which `descriptor_of_dacl` depends on, is sure to work only for standard-layout types.
static_assert(std::is_standard_layout<Descriptor>::value, "offsets");

// Steps back from the DACL's address to the descriptor around it. The pointer must come from
// `get_security`, and its descriptor must not have been freed yet.
Descriptor* descriptor_of_dacl(PACL dacl) {
  return reinterpret_cast<Descriptor*>(reinterpret_cast<char*>(dacl) -
                                       offsetof(Descriptor, security) -
                                       offsetof(FakeSecurity, dacl));
}

DWORD WINAPI get_security(HANDLE h, SE_OBJECT_TYPE, SECURITY_INFORMATION,
                          PSID* owner, PSID* group, PACL* dacl, PACL*,
                          PSECURITY_DESCRIPTOR* descriptor) {
  const Open* o = open_of(h);
  if (o == nullptr || o->name.empty() || (o->access & READ_CONTROL) == 0)
    return ERROR_ACCESS_DENIED;
  // This is a copy, so changing the file's security later does not alter a descriptor already
  // handed out.
  auto* d = new Descriptor{fake.files.at(o->name).security};
  *owner = &d->security.owner;
  *group = &d->security.group;
  *dacl = reinterpret_cast<PACL>(&d->security.dacl);
  *descriptor = d;
  return ERROR_SUCCESS;
}

BOOL WINAPI descriptor_control(PSECURITY_DESCRIPTOR descriptor,
                               PSECURITY_DESCRIPTOR_CONTROL control,
                               LPDWORD revision) {
  const auto* d = static_cast<const Descriptor*>(descriptor);
  *control = d->security.dacl_protected ? SE_DACL_PROTECTED : 0;
  *revision = SECURITY_DESCRIPTOR_REVISION;
  return TRUE;
}

DWORD WINAPI set_security(HANDLE h, SE_OBJECT_TYPE, SECURITY_INFORMATION info,
                          PSID owner, PSID group, PACL dacl, PACL) {
  const Open* o = open_of(h);
  if (o == nullptr || o->name.empty()) return ERROR_INVALID_HANDLE;
  // All refusals come before the first assignment, so a refused call changes nothing.
  // `owner_refused` applies only when the owner is among the things to set; the group alone still
  // passes with WRITE_OWNER.
  if ((info & (OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION)) &&
      (o->access & WRITE_OWNER) == 0)
    return ERROR_ACCESS_DENIED;
  if ((info & OWNER_SECURITY_INFORMATION) && fake.owner_refused)
    return ERROR_INVALID_OWNER;
  if ((info & DACL_SECURITY_INFORMATION) && (o->access & WRITE_DAC) == 0)
    return ERROR_ACCESS_DENIED;
  FakeSecurity& s = fake.files.at(o->name).security;
  if (info & OWNER_SECURITY_INFORMATION) s.owner = *static_cast<int*>(owner);
  if (info & GROUP_SECURITY_INFORMATION) s.group = *static_cast<int*>(group);
  if (info & DACL_SECURITY_INFORMATION) {
    // The DACL pointer leads back to the security it was read from, so the refusals travel with
    // it. They count from the next `open_file` on; handles already open keep their access.
    // Protection comes from `info`, not from the source.
    const FakeSecurity& from = descriptor_of_dacl(dacl)->security;
    s.dacl = from.dacl;
    s.refuses_write = from.refuses_write;
    s.refuses_delete = from.refuses_delete;
    s.dacl_protected = (info & PROTECTED_DACL_SECURITY_INFORMATION) != 0;
  }
  fake.log.push_back("security");
  return ERROR_SUCCESS;
}

// Deletes the memory as a Descriptor, so only what `get_security` allocated, or null, may be
// passed.
HLOCAL WINAPI local_free(HLOCAL memory) {
  delete static_cast<Descriptor*>(memory);
  return nullptr;
}

BOOL WINAPI write_file(HANDLE h, LPCVOID data, DWORD size, LPDWORD put,
                       LPOVERLAPPED) {
  const Open* o = open_of(h);
  if (o == nullptr || (shared_kinds(o->access) & FILE_SHARE_WRITE) == 0)
    return FALSE;
  // The error stays set, so each further write fails too, and the bytes already there remain.
  if (fake.write_error != 0) {
    SetLastError(fake.write_error);
    return FALSE;
  }
  fake.files.at(o->name).bytes.append(static_cast<const char*>(data), size);
  *put = size;
  return TRUE;
}

BOOL WINAPI close_handle(HANDLE h) {
  const auto found = handles.find(reinterpret_cast<std::uintptr_t>(h));
  if (found == handles.end()) return FALSE;
  const std::wstring name = found->second.name;
  // Limits `close_error` to the handle a draft is written through. A handle reopened for DELETE
  // without GENERIC_WRITE closes normally, as does one whose file has since been renamed to a name
  // without the prefix.
  const bool draft = name.rfind(L"~czolowki-", 0) == 0 &&
                     (found->second.access & GENERIC_WRITE) != 0;
  handles.erase(found);
  remove_if_gone(name);
  if (draft && fake.close_error != 0) {  // closed, and what it had is lost
    SetLastError(fake.close_error);
    return FALSE;
  }
  return TRUE;
}

BOOL WINAPI delete_file(LPCWSTR path) {
  const std::wstring name = name_in(path);
  const auto found = fake.files.find(name);
  if (found == fake.files.end()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return FALSE;
  }
  // Going through a DELETE handle applies the same security and sharing checks as any opening.
  // Closing it then removes the file at once, unless another handle keeps it until its own close.
  const HANDLE h = open_file(
      name, DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
  if (h == INVALID_HANDLE_VALUE) return FALSE;
  found->second.delete_pending = true;
  fake.log.push_back("remove by name");
  close_handle(h);
  return TRUE;
}

// Returns at once, so waits between attempts take no time in a test.
void WINAPI sleep(DWORD) {}

BOOL WINAPI set_ctrl_handler(PHANDLER_ROUTINE handler, BOOL add) {
  // Removing a handler leaves the last one stored.
  if (add) fake.ctrl_handler = handler;
  return TRUE;
}

BOOL WINAPI get_console_info(HANDLE, PCONSOLE_SCREEN_BUFFER_INFO info) {
  *info = CONSOLE_SCREEN_BUFFER_INFO{};
  info->wAttributes = fake.colours;
  return TRUE;
}

BOOL WINAPI set_colours(HANDLE, WORD colours) {
  fake.colours = colours;
  return TRUE;
}

// Unlike the real call this one returns, so the caller's code after it runs on; the status is kept
// for the test.
void WINAPI exit_process(UINT status) {
  fake.exit_status = static_cast<long>(status);
}

// The entries are matched by position, so their order must be that of the members of WindowsCalls.
const WindowsCalls kFakeCalls = {
    get_attributes,     create_file,     reopen_file,     file_information,
    final_path,         get_information, set_information, get_security,
    descriptor_control, set_security,    local_free,      write_file,
    close_handle,       delete_file,     sleep,           set_ctrl_handler,
    get_console_info,   set_colours,     exit_process,
};

}  // namespace

// The counters for handles and file indexes run on, so a handle left from an earlier test is
// unknown afterwards. The returned reference is to the one shared object, which the next call
// resets.
FakeWindows& use_fake_windows() {
  fake = FakeWindows{};
  handles.clear();
  windows_calls = &kFakeCalls;
  return fake;
}

void use_system_windows() { windows_calls = &kSystemCalls; }

// The file must exist. The handle takes part in the sharing checks until it is closed or the fake
// is reset, and a refused opening gives null instead of INVALID_HANDLE_VALUE.
HANDLE open_as_another_program(const std::wstring& name, DWORD share) {
  const HANDLE h = open_file(name, GENERIC_READ, share);
  return h == INVALID_HANDLE_VALUE ? nullptr : h;
}
