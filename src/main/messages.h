// Every text the program shows, on one page: Polish without its letters,
// so that any console shows them. Words in capitals (NAME, FOLDER, PATH,
// TEXT, N, M and the noun after N) stand for what a run puts there, with
// filled(); README's table of messages holds each message as it stands
// here, which a test checks.

#ifndef CZOLOWKI_MAIN_MESSAGES_H_
#define CZOLOWKI_MAIN_MESSAGES_H_

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "failure.h"

namespace message {

// The start-up dialogue: the framed explanation, the contact line with the
// name of the read-me that lies beside the program, and the prompt.
// clang-format off
inline const char* const kFrame[] = {
    "|   program tworzy pliki txt z czolowkami gotowy do wczytania do EWMAPY  |",
    "|podaj wysokosc tekstu bo od niej zalezy pkt. wstawienia i nacisnij ENTER|",
    "|   jako separatora dziesietnego dla wprowadzanych liczb uzywaj KROPKI   |",
};
// clang-format on
constexpr const char* kContact = "pomoc i opis plikow: ";
constexpr const char* kReadMe = "CZYTAJ.txt";
constexpr const char* kPrompt = "wysokosc tekstu= ";

// The height.
constexpr const char* kWrongHeight =
    "Bledna wysokosc tekstu: TEXT (separator dziesietny to kropka, np. 2.5)";
constexpr const char* kNoHeight = "Nie podano wysokosci tekstu";
// A height taken, but seldom meant.
constexpr const char* kHeightZero =
    "Uwaga: wysokosc tekstu 0 daje czolowki bez wysokosci, niewidoczne";
constexpr const char* kHeightLarge =
    "Uwaga: wysokosc tekstu TEXT daje bardzo duze czolowki (brak kropki?)";

// The folders.
constexpr const char* kNoWorkingFolder = "Nie ma katalogu roboczego FOLDER";
// After it: the folder given is a file; or it is the folder in, or a file
// in it, of a working folder.
constexpr const char* kIsAFile =
    "  to jest plik, nie folder; lezy w folderze FOLDER";
constexpr const char* kWorkingFolderThen = "  folder roboczy to zapewne FOLDER";
// What to do where a working folder has no in.
constexpr const char* kWhatToGive =
    "  podaj (albo upusc na program) folder, w ktorym sa foldery in i out";
// Before what the run says of each of several working folders.
constexpr const char* kWorkingFolder = "Folder roboczy FOLDER";
constexpr const char* kSearchFailed = "Blad wyszukiwania katalogu";
constexpr const char* kNoIn = "nie ma folderu in w FOLDER";
constexpr const char* kNoTextFiles = "w FOLDER nie ma plikow .txt";
constexpr const char* kInUnlisted = "nie mozna przejrzec folderu FOLDER";
constexpr const char* kNoOut = "Nie ma folderu out w FOLDER";
constexpr const char* kSearchBrokeOff =
    "Cos poszlo nie tak podczas wyszukiwania";

// A file (and on a line of its own after it, why).
constexpr const char* kNotOpened = "Problem z otwarciem pliku NAME";
constexpr const char* kNotWritten = "Problem z zapisem pliku NAME";
constexpr const char* kNotRead = "Problem z odczytem pliku NAME";
constexpr const char* kReason = "  powod: TEXT";
constexpr const char* kNotConverted = "Nie zamieniono pliku NAME";
constexpr const char* kIncompleteLine =
    "Pominieto niepelny wiersz N w pliku NAME";
constexpr const char* kBadLine = "Pominieto bledny wiersz N w pliku NAME";

// A line that gives no label for a field that is not a number, and a line
// whose label is to be checked, each with why on a line of its own: the
// field's columns (from 1) and what stands there.
constexpr const char* kSkippedLine = "Pominieto wiersz N w pliku NAME";
constexpr const char* kNotANumber =
    "  powod: w kolumnach A-B stoi \"TEXT\", a to nie liczba";
constexpr const char* kCommaNotPoint =
    "  powod: w kolumnach A-B stoi \"TEXT\": przecinek zamiast kropki?";
constexpr const char* kTabNotBlank =
    "  powod: w kolumnach A-B stoi \"TEXT\": tabulator zamiast spacji?";
constexpr const char* kDoubtfulLine = "Sprawdz wiersz N w pliku NAME";
constexpr const char* kNoteAfter =
    "  powod: w kolumnach A-B po liczbie stoi \"TEXT\"";
constexpr const char* kRunsOn =
    "  powod: liczba z kolumn A-B ciagnie sie w kolumnie C";
constexpr const char* kRunsIn =
    "  powod: liczba z kolumn A-B zaczyna sie w kolumnie C";
// How many more of such lines a file had than were said.
constexpr const char* kMoreLines =
    "Jeszcze N wierszy w pliku NAME pominieto albo trzeba sprawdzic";
// The lines that follow an empty line, which ends the records.
constexpr const char* kUnreadLines =
    "Pominieto N wierszy od wiersza K w pliku NAME";
constexpr const char* kAfterEmptyLine =
    "  powod: wiersz E jest pusty, a pusty wiersz konczy rekordy";

// The end of a run.
constexpr const char* kDone = "Gotowe: N plikow czolowek w out";
constexpr const char* kDoneBut =
    "Gotowe: N plikow czolowek w out, nie "
    "zamieniono M plikow";
// After either, where lines were skipped or are to be checked.
constexpr const char* kDoneLines = "; wiersze pominiete: N, do sprawdzenia: M";
// And last, after a run in several working folders, and where some of them
// were left out.
constexpr const char* kDoneFolders = "; folderow roboczych: K";
constexpr const char* kFoldersLeftOut = ", pominietych: L";
constexpr const char* kPageAt = "Podglad: PATH";
constexpr const char* kPageNotWritten = "Problem z zapisem podgladu PATH";
constexpr const char* kPageNotOpened =
    "Nie udalo sie otworzyc podgladu; otworz w przegladarce plik PATH";
constexpr const char* kCloseWindow = "nacisnij ENTER, aby zamknac okno";

// The command line: the usage text (--help, and after a wrong command
// line), the version, and what was wrong.
constexpr const char* kUsage =
    "czolowki VERSION: zamienia pliki pomiarow odcinkow na pliki czolowek "
    "dla EWMAPY\n"
    "\n"
    "uzycie: czolowki [--podglad] [FOLDER...]\n"
    "\n"
    "  FOLDER      folder roboczy z folderami in i out (bez niego: folder,\n"
    "              w ktorym program uruchomiono; kilku: kazdy po kolei,\n"
    "              z jedna wysokoscia; w Windows mozna je tez upuscic\n"
    "              na czolowki.exe)\n"
    "  --podglad   zapisuje tez podglad.html w folderze roboczym: odcinki\n"
    "              i czolowki do obejrzenia w przegladarce (w Windows takze\n"
    "              /podglad)\n"
    "  --help, -h  ten opis (w Windows takze /?)\n"
    "  --version   wersja programu\n"
    "\n"
    "Program pyta o wysokosc tekstu, a potem zamienia kazdy plik in/*.txt\n"
    "na plik czolowek o tej samej nazwie w out. Opis programu i jego\n"
    "komunikatow: CZYTAJ.txt (po polsku) i README.txt (po angielsku),\n"
    "obok programu.";
constexpr const char* kVersionLine = "czolowki VERSION";
constexpr const char* kUnknownOption = "Nieznana opcja: TEXT";
constexpr const char* kTooManyWords =
    "Podano N argumenty, a program przyjmuje jeden: folder roboczy.\n"
    "Folder ze spacjami w nazwie podaj w cudzyslowie, np.\n"
    "  czolowki \"Moje pomiary\"";
// After it, and after a working folder that is not there but reads as a
// number.
constexpr const char* kHeightLater =
    "Wysokosc tekstu podaje sie po uruchomieniu, w pliku .bat tak:\n"
    "  echo 2.5| czolowki.exe \"C:\\praca\\\"";

// Why a folder or a file could not be used, for kReason.
constexpr const char* kBecauseFolder = "to jest folder";
constexpr const char* kBecauseNotAFile =
    "to nie jest zwykly plik (potok, urzadzenie)";
constexpr const char* kBecauseNoPermission = "brak uprawnien";
constexpr const char* kBecauseReadOnly =
    "plik jest tylko do odczytu albo nie wolno go zmieniac";
constexpr const char* kBecauseHeld = "plik jest otwarty w innym programie";
constexpr const char* kBecauseDiskFull = "dysk jest pelny";
constexpr const char* kBecauseNameTooLong = "nazwa jest za dluga";
constexpr const char* kBecauseInvalidName =
    "Windows nie przyjmuje takiej nazwy";
constexpr const char* kBecauseGone = "nie ma go juz";
constexpr const char* kBecauseReadError = "blad odczytu dysku";
constexpr const char* kBecauseOther = "blad systemu N";
constexpr const char* kBecauseMeasurementFile = "to jest sam plik pomiarow";
constexpr const char* kBecauseNotUtf16 =
    "plik zaczyna sie jak UTF-16 (Unicode), a nim nie jest";
constexpr const char* kBecauseChanged = "plik zmienil sie podczas czytania";
constexpr const char* kBecauseNoLabels = "zaden wiersz nie dal czolowki";
constexpr const char* kBecauseDanglingLink =
    "to dowiazanie (link) do pliku, ktorego nie ma";

// The reason each failure is given, in the order of Failure.
inline const char* const kReasons[] = {
    "",  // none
    kBecauseFolder,
    kBecauseNotAFile,
    kBecauseNoPermission,
    kBecauseReadOnly,
    kBecauseHeld,
    kBecauseDiskFull,
    kBecauseNameTooLong,
    kBecauseInvalidName,
    kBecauseGone,
    kBecauseReadError,
    kBecauseOther,
    kBecauseMeasurementFile,
    kBecauseNotUtf16,
    kBecauseChanged,
    kBecauseNoLabels,
    kBecauseDanglingLink,
};
static_assert(sizeof kReasons / sizeof kReasons[0] ==
                  static_cast<std::size_t>(Failure::kinds),
              "a reason for each failure");

// The forms of a counted noun (see counted()).
struct Forms {
  const char* one;   // 1
  const char* few;   // 2-4, 22-24, ... but not 12-14
  const char* many;  // 0, 5-21, 25-31, ...
};
constexpr Forms kFiles = {"plik", "pliki", "plikow"};
constexpr Forms kFilesNotConverted = {"pliku", "plikow", "plikow"};
constexpr Forms kArguments = {"argument", "argumenty", "argumentow"};
constexpr Forms kLines = {"wiersz", "wiersze", "wierszy"};

// The messages of a run and of its command line, as README's table of
// messages shows them, but for the reasons (kReasons), which follow them
// there; listed_messages() gives both.
constexpr const char* const kListed[] = {
    kWrongHeight,    kNoHeight,        kHeightZero,
    kHeightLarge,    kNoWorkingFolder, kSearchFailed,
    kNoIn,           kNoTextFiles,     kNoOut,
    kSearchBrokeOff, kNotOpened,       kNotWritten,
    kNotRead,        kNotConverted,    kIncompleteLine,
    kBadLine,        kSkippedLine,     kNotANumber,
    kCommaNotPoint,  kTabNotBlank,     kDoubtfulLine,
    kNoteAfter,      kRunsOn,          kRunsIn,
    kMoreLines,      kUnreadLines,     kAfterEmptyLine,
    kDone,           kDoneBut,         kDoneLines,
    kPageAt,         kPageNotWritten,  kPageNotOpened,
    kCloseWindow,    kUnknownOption,   kTooManyWords,
    kHeightLater,    kIsAFile,         kWorkingFolderThen,
    kWhatToGive,     kWorkingFolder,   kDoneFolders,
    kFoldersLeftOut, kInUnlisted,      kReason,
};

// Every message kListed holds, then every reason.
std::vector<const char*> listed_messages();

}  // namespace message

// `text` with the first place where each word that `values` names stands
// as a word of its own (no capital letter right before or after it) taken
// by that word's value; what is put in is not looked at again.
std::string filled(
    const char* text,
    const std::vector<std::pair<const char*, std::string>>& values);

// `n` and the form of the noun that goes with it: "1 plik", "2 pliki",
// "5 plikow".
std::string counted(long n, const message::Forms& noun);

// The reason itself, one of the kBecause texts with its number put in.
std::string reason_text(const Why& why);

// The line that says why, after the message of what failed: kReason with
// the reason put in.
std::string reason_line(const Why& why);

#endif  // CZOLOWKI_MAIN_MESSAGES_H_
