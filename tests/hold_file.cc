// A helper of the Windows tests: keeps a label file open the way an editor,
// an antivirus program or the search indexer does, sharing reading and
// writing but not deleting, so that the file can't be replaced meanwhile.
//
//   hold_file FILE FOLDER MILLISECONDS
//
// Opens FILE, creates FILE.held once it holds it, waits until a temporary
// label file (~czolowki-*.tmp) appears in FOLDER, keeps FILE open for
// MILLISECONDS more, then lets go. Exit status 1 when FILE does not open or
// no temporary file appears within 30 seconds.

#include <windows.h>

#include <string>

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  const HANDLE held =
      CreateFileA(argv[1], GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (held == INVALID_HANDLE_VALUE) return 1;
  const HANDLE ready =
      CreateFileA((std::string(argv[1]) + ".held").c_str(), GENERIC_WRITE, 0,
                  nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  CloseHandle(ready);
  const std::string pattern = std::string(argv[2]) + "\\~czolowki-*.tmp";
  for (int waited = 0;; waited += 10) {
    WIN32_FIND_DATAA found;
    const HANDLE search = FindFirstFileA(pattern.c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
      FindClose(search);
      break;
    }
    if (waited > 30000) return 1;
    Sleep(10);
  }
  Sleep(static_cast<DWORD>(std::stoul(argv[3])));
  CloseHandle(held);
  return 0;
}
