// Writing a label file so that no failure goes unnoticed: a write that takes
// fewer bytes than it was given, a failing flush, a failing close.
//
// The steps work on any file type for which write_bytes, flush_file and
// close_file are declared as below; the program uses a C stream, tests use
// files that fail on purpose.

#ifndef CZOLOWKI_MAIN_LABEL_FILE_H_
#define CZOLOWKI_MAIN_LABEL_FILE_H_

#include <cstdio>
#include <string>

// A label file open for writing bytes.
struct StdioFile {
  std::FILE* file;
};

// The number of bytes of [data, data + size) that reached the file.
inline std::size_t write_bytes(StdioFile& f, const char* data,
                               std::size_t size) {
  return std::fwrite(data, 1, size, f.file);
}
// True when everything written reached the system.
inline bool flush_file(StdioFile& f) { return std::fflush(f.file) == 0; }
// True when the file closed without an error.
inline bool close_file(StdioFile& f) { return std::fclose(f.file) == 0; }

// The bytes still to be written, and whether all written so far was taken.
struct Pending {
  std::string bytes;
  bool good = true;
};

// Hands the pending bytes to the file; once a write failed, drops them.
template <typename File>
void hand_over(File& file, Pending& pending) {
  if (pending.good && !pending.bytes.empty())
    pending.good = write_bytes(file, pending.bytes.data(),
                               pending.bytes.size()) == pending.bytes.size();
  pending.bytes.clear();
}

// Writes what is pending, flushes and closes the file (always). True when
// every byte reached the file.
template <typename File>
bool finish(File& file, Pending& pending) {
  hand_over(file, pending);
  if (pending.good) pending.good = flush_file(file);
  const bool closed = close_file(file);
  return pending.good && closed;
}

#endif  // CZOLOWKI_MAIN_LABEL_FILE_H_
