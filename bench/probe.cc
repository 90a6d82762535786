// The file system's own cost of what the program does per file: for each
// measurement file, the same open, type check, read, close, create, write,
// close and rename as the program, writing the bytes of the label file the
// program wrote, in blocks of 64 KiB as the program writes them, and nothing
// else. The label files are read into memory first; the time printed
// (seconds) is that of the loop alone. On one large file it is the bare
// cost of reading the file and writing the same number of bytes.
//
//   czolowki_probe IN_FOLDER LABEL_FOLDER OUT_FOLDER

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

std::vector<std::string> names_in(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return names;
  while (const dirent* entry = readdir(dir))
    if (entry->d_name[0] != '.') names.emplace_back(entry->d_name);
  closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

std::string contents(const std::string& path) {
  std::string bytes;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return bytes;
  char block[65536];
  std::size_t got;
  while ((got = std::fread(block, 1, sizeof block, file)) > 0)
    bytes.append(block, got);
  std::fclose(file);
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr,
                 "usage: czolowki_probe IN_FOLDER LABEL_FOLDER OUT_FOLDER\n");
    return 2;
  }
  const std::string in = argv[1], labels = argv[2], out = argv[3];
  const std::vector<std::string> names = names_in(in);
  std::vector<std::string> written;
  for (const std::string& name : names)
    written.push_back(contents(labels + "/" + name));
  const std::string draft =
      out + "/~probe-" + std::to_string(getpid()) + ".tmp";
  std::vector<char> block(65536);

  const auto start = std::chrono::steady_clock::now();
  for (std::size_t i = 0; i < names.size(); ++i) {
    const int fd =
        open((in + "/" + names[i]).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return 1;
    struct stat status;
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) return 1;
    off_t total = 0;
    while (total < status.st_size) {
      const ssize_t got = read(fd, block.data(), block.size());
      if (got <= 0) break;
      total += got;
    }
    close(fd);
    const int to =
        open(draft.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (to < 0) return 1;
    // In blocks of 64 KiB, as the program writes a label file.
    for (std::size_t at = 0; at < written[i].size(); at += block.size()) {
      const std::size_t n = std::min(block.size(), written[i].size() - at);
      if (write(to, written[i].data() + at, n) != static_cast<ssize_t>(n))
        return 1;
    }
    if (close(to) != 0) return 1;
    if (rename(draft.c_str(), (out + "/" + names[i]).c_str()) != 0) return 1;
  }
  const std::chrono::duration<double> wall =
      std::chrono::steady_clock::now() - start;
  std::printf("%.3f\n", wall.count());
  return 0;
}
