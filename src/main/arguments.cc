#include "arguments.h"

Arguments read_arguments(const std::vector<std::string>& all_words,
                         const std::string& option_marks) {
  Arguments arguments;
  const bool slash_marks = option_marks.find('/') != std::string::npos;
  std::vector<std::string> words;
  for (const std::string& word : all_words) {
    if (word == "--podglad" || (slash_marks && word == "/podglad")) {
      arguments.preview = true;
    } else {
      words.push_back(word);
    }
  }
  arguments.words = words.size();
  if (words.empty()) return arguments;
  const std::string& word = words[0];
  if (words.size() > 1) {
    arguments.request = Request::too_many;
  } else if (word == "--help" || word == "-h" ||
             (slash_marks && word == "/?")) {
    arguments.request = Request::help;
  } else if (word == "--version") {
    arguments.request = Request::version;
  } else if (word.empty() || option_marks.find(word[0]) != std::string::npos) {
    arguments.request = Request::wrong;
  } else {
    arguments.folder = word;
  }
  return arguments;
}

std::string usage_text(const std::string& version) {
  return "czolowki " + version +
         ": zamienia pliki pomiarow odcinkow na pliki czolowek dla EWMAPY\n"
         "\n"
         "uzycie: czolowki [--podglad] [FOLDER]\n"
         "\n"
         "  FOLDER      folder roboczy z folderami in i out (bez niego: "
         "folder,\n"
         "              w ktorym program uruchomiono; w Windows mozna go tez\n"
         "              upuscic na czolowki.exe)\n"
         "  --podglad   zapisuje tez podglad.html w folderze roboczym: "
         "odcinki\n"
         "              i czolowki do obejrzenia w przegladarce (w Windows "
         "takze\n"
         "              /podglad)\n"
         "  --help, -h  ten opis (w Windows takze /?)\n"
         "  --version   wersja programu\n"
         "\n"
         "Program pyta o wysokosc tekstu, a potem zamienia kazdy plik "
         "in/*.txt\n"
         "na plik czolowek o tej samej nazwie w out. Opis programu i jego\n"
         "komunikatow: CZYTAJ.txt (po polsku) i README.md, obok programu.\n";
}
