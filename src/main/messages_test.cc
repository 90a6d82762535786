/*
 * Checks the noun forms, the width of console texts, the filling in of capital words and the
 * reason for each failure. Most expected texts are written out here, so rewording one in
 * messages.h means changing it here too. The width check walks listed_messages() instead, so a
 * message added to kListed is measured without a new case.
 */
#include "messages.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace {

TEST(Messages, CountedFiles) {
  // Cases sit on the rule's edges: 4 and 5, 14 and 24, 102 and 112.
  const struct {
    long n;
    const char* said;
  } kCases[] = {
      {0, "0 plikow"},     {1, "1 plik"},      {2, "2 pliki"},
      {4, "4 pliki"},      {5, "5 plikow"},    {11, "11 plikow"},
      {12, "12 plikow"},   {14, "14 plikow"},  {21, "21 plikow"},
      {22, "22 pliki"},    {24, "24 pliki"},   {25, "25 plikow"},
      {101, "101 plikow"}, {102, "102 pliki"}, {112, "112 plikow"},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(counted(c.n, message::kFiles), c.said) << c.n;
}

// What the program writes fits an 80-column console, a name put in aside.
TEST(Messages, EveryLineFitsEightyColumns) {
  const std::vector<const char*> listed = message::listed_messages();
  std::vector<std::string> texts(listed.begin(), listed.end());
  // kFrame and kUsage are not in kListed, so they are added here.
  texts.insert(texts.end(), std::begin(message::kFrame),
               std::end(message::kFrame));
  texts.push_back(filled(message::kUsage, {{"VERSION", "10.10.10"}}));
  for (const std::string& text : texts) {
    std::size_t from = 0;
    // After the last newline `end` becomes npos: substr takes the rest, and the loop stops before
    // the wrapped `from` is used.
    for (std::size_t end = 0; end != std::string::npos; from = end + 1) {
      end = text.find('\n', from);
      const std::string line = text.substr(from, end - from);
      EXPECT_LE(line.size(), 80u) << line;
    }
  }
}

// A word is put in only where it stands alone: N is not the N of NAME.
TEST(Messages, WordsFilledIn) {
  EXPECT_EQ(filled(message::kIncompleteLine, {{"NAME", "a.txt"}, {"N", "7"}}),
            "Pominieto niepelny wiersz 7 w pliku a.txt");
  // The later place goes first, giving "NAME NAME", then "N NAME"; searching the inserted text
  // again would spoil it.
  EXPECT_EQ(filled("NAME N", {{"N", "NAME"}, {"NAME", "N"}}), "N NAME");
}

// Each failure its own reason, with the system's number where it has one.
TEST(Messages, TheReasonOfEachFailure) {
  const struct {
    Failure failure;
    const char* reason;
  } kCases[] = {
      {Failure::folder, "to jest folder"},
      {Failure::not_a_file, "to nie jest zwykly plik (potok, urzadzenie)"},
      {Failure::no_permission, "brak uprawnien"},
      {Failure::read_only,
       "plik jest tylko do odczytu albo nie wolno go zmieniac"},
      {Failure::held, "plik jest otwarty w innym programie"},
      {Failure::disk_full, "dysk jest pelny"},
      {Failure::name_too_long, "nazwa jest za dluga"},
      {Failure::invalid_name, "Windows nie przyjmuje takiej nazwy"},
      {Failure::gone, "nie ma go juz"},
      {Failure::read_error, "blad odczytu dysku"},
      {Failure::other, "blad systemu 7"},
      {Failure::measurement_file, "to jest sam plik pomiarow"},
      {Failure::not_utf16,
       "plik zaczyna sie jak UTF-16 (Unicode), a nim nie jest"},
      {Failure::changed, "plik zmienil sie podczas czytania"},
      {Failure::no_labels, "zaden wiersz nie dal czolowki"},
      {Failure::dangling_link, "to dowiazanie (link) do pliku, ktorego nie ma"},
  };
  // The one added is none, which has no case; a new Failure without a case stops the build.
  static_assert(
      std::size(kCases) + 1 == static_cast<std::size_t>(Failure::kinds),
      "every failure");
  // Each gets code 7, but only the text for other has an N to show it.
  for (const auto& c : kCases)
    EXPECT_EQ(reason_text(Why{c.failure, 7}), c.reason)
        << static_cast<int>(c.failure);
  EXPECT_EQ(reason_line(Why{Failure::gone, 2}), "  powod: nie ma go juz");
}

}  // namespace
