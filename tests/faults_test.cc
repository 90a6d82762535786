// A whole run over a small working folder, with each step of it failing
// alone in turn: whatever fails, every label file is the earlier one or the
// whole new one, no temporary file is left, the run says what failed and
// where, and ends with its exit status.

#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "convert.h"
#include "fake_platform.h"
#include "label_file.h"
#include "record_loop.h"

namespace {

const std::string kRecord =
    "    100.00            200.00            103.00            204.00\r\n";
const std::string kLabel = "101.90\t201.70\t2.50\t323.1301\t\"-5.00-\"\r\n";
const std::string kEarlier = "earlier label file\r\n";
// The same record, with a point code in UTF-8 between its first fields.
const std::string kLetteredRecord =
    "    100.00  s\xC5\x82up    200.00            103.00            204.00\r\n";

// in/a.txt with an earlier label file, and in/b.txt without one, saved as
// UTF-8 (which is read to its end, then from its start again).
void make_folder(int records = 3) {
  reset_fake_folder();
  std::string text;
  for (int i = 0; i < records; ++i) text += kRecord;
  fake_folder().in = {{"a.txt", text}, {"b.txt", kLetteredRecord + kRecord}};
  fake_folder().out = {{"a.txt", kEarlier}};
}

// convert_all at text height 2.5, with a page of its labels where
// `preview`; `said` is what it said.
int run_all(std::string& said, bool preview = false) {
  std::ostringstream out;
  std::streambuf* const before = std::cout.rdbuf(out.rdbuf());
  const int status = convert_all(2.5, preview);
  std::cout.rdbuf(before);
  said = out.str();
  return status;
}

TEST(Faults, EveryStepOfARunFailingAlone) {
  make_folder();
  std::string said;
  ASSERT_EQ(run_all(said), 0);
  ASSERT_EQ(said, "");
  const FakeFolder clean = fake_folder();
  ASSERT_EQ(clean.out.at("a.txt"), kLabel + kLabel + kLabel);
  ASSERT_EQ(clean.out.at("b.txt"), kLabel + kLabel);

  for (Call call : {Call::list, Call::open, Call::read, Call::seek,
                    Call::create, Call::write, Call::close, Call::rename}) {
    const long uses = clean.uses[static_cast<int>(call)];
    ASSERT_GT(uses, 0) << call_name(call);
    for (long k = 1; k <= uses; ++k) {
      make_folder();
      fake_folder().failing = call;
      fake_folder().fails_at = k;
      const int status = run_all(said);
      const std::string step =
          std::string(call_name(call)) + " #" + std::to_string(k);
      const FakeFolder& after = fake_folder();

      // Which file it was (files are taken in order, one call each of
      // open, read, create, write, close and rename, and b.txt reads once
      // more after its seek), and what is said.
      const std::string failed =
          k == 1 && call != Call::seek ? "a.txt" : "b.txt";
      // The reason is that of the step that failed, as the double of the
      // platform gives it.
      std::string message;
      switch (call) {
        case Call::list:
          message = k == 1 ? "Blad wyszukiwania katalogu\n"
                             "nie mozna przejrzec folderu /praca/in"
                           : "Cos poszlo nie tak podczas wyszukiwania";
          message += "\n  powod: blad odczytu dysku";
          break;
        case Call::open:
          message = "Problem z otwarciem pliku " + failed +
                    "\n  powod: brak uprawnien";
          break;
        case Call::read:
        case Call::seek:
          message = "Problem z odczytem pliku " + failed +
                    "\n  powod: blad odczytu dysku";
          break;
        default:
          message = "Problem z zapisem pliku " + failed + "\n  powod: " +
                    (call == Call::create  ? "brak uprawnien"
                     : call == Call::write ? "dysk jest pelny"
                     : call == Call::close ? "blad systemu 122"
                                           : "plik jest otwarty w innym "
                                             "programie");
      }
      EXPECT_EQ(said, message + "\n") << step;
      // A file not converted is no success, and neither is a search that
      // broke off after some files, which may have hidden others.
      EXPECT_EQ(status, call == Call::list && k == 1 ? -1 : 1) << step;

      // The file that failed keeps what it had, the others are new, and
      // nothing else is left in out/.
      for (const char* name : {"a.txt", "b.txt"}) {
        const bool kept = name == failed || (call == Call::list && k == 1);
        const auto found = after.out.find(name);
        if (kept && std::string(name) == "a.txt") {
          ASSERT_TRUE(found != after.out.end()) << step << ": " << name;
          EXPECT_EQ(found->second, kEarlier) << step << ": " << name;
        } else if (kept) {  // it had no label file
          EXPECT_TRUE(found == after.out.end()) << step << ": " << name;
        } else {
          ASSERT_TRUE(found != after.out.end()) << step << ": " << name;
          EXPECT_EQ(found->second, clean.out.at(name)) << step << ": " << name;
        }
      }
      for (const auto& file : after.out)
        EXPECT_TRUE(file.first == "a.txt" || file.first == "b.txt")
            << step << ": " << file.first << " is left in out/";
      EXPECT_EQ(after.open_measurement_files, 0) << step;
    }
  }
}

// A temporary file that can't be removed after a failure (another program
// looks at it) changes nothing the run says or keeps: the earlier label
// file stays, the others are converted, and what is left is a temporary
// file, which no search for measurement files takes; where it can be
// removed, nothing is left.
TEST(Faults, ATemporaryFileThatCantBeRemoved) {
  for (const Call call : {Call::write, Call::close, Call::rename}) {
    for (const bool removal_fails : {false, true}) {
      make_folder();
      fake_folder().failing = call;
      fake_folder().fails_at = 1;
      fake_folder().removal_fails = removal_fails;
      std::string said;
      EXPECT_EQ(run_all(said), 1) << call_name(call);
      EXPECT_EQ(said.substr(0, said.find('\n')),
                "Problem z zapisem pliku a.txt")
          << call_name(call);
      const FakeFolder& after = fake_folder();
      EXPECT_EQ(after.out.at("a.txt"), kEarlier) << call_name(call);
      EXPECT_EQ(after.out.at("b.txt"), kLabel + kLabel) << call_name(call);
      std::vector<std::string> left;
      for (const auto& file : after.out)
        if (file.first != "a.txt" && file.first != "b.txt")
          left.push_back(file.first);
      ASSERT_EQ(left.size(), removal_fails ? 1u : 0u) << call_name(call);
      if (removal_fails) {
        EXPECT_EQ(left[0].rfind("~czolowki-7-", 0), 0u) << left[0];
        EXPECT_EQ(left[0].substr(left[0].size() - 4), ".tmp") << left[0];
      }
    }
  }
}

// A block of label bytes is written as soon as it is full: where that
// write fails, a line after it that gives no label is never read, nor
// said.
TEST(Faults, AFullBlockIsWrittenAtOnce) {
  // Label lines of 38 and of 39 bytes, as many as make a block exactly.
  const std::string longer =
      "    100.00            200.00            150.00            200.00\r\n";
  const std::size_t size = kLabel.size();
  ASSERT_EQ(size, 38u);
  const std::size_t lines = kLabelBlock / size;
  const std::size_t longer_lines = kLabelBlock - lines * size;
  ASSERT_LE(longer_lines, lines);
  std::string text;
  for (std::size_t i = 0; i < lines; ++i)
    text += i < longer_lines ? longer : kRecord;
  text += "    100.00\r\n" + kRecord;
  reset_fake_folder();
  fake_folder().in = {{"a.txt", text}};
  std::string said;
  ASSERT_EQ(run_all(said), 0);
  ASSERT_EQ(fake_folder().out.at("a.txt").size(), kLabelBlock + size);
  reset_fake_folder();
  fake_folder().in = {{"a.txt", text}};
  fake_folder().failing = Call::write;
  fake_folder().fails_at = 1;
  EXPECT_EQ(run_all(said), 1);
  EXPECT_EQ(said, "Problem z zapisem pliku a.txt\n  powod: dysk jest pelny\n");
}

// Another program writing a measurement file while it is read (a download
// from an instrument, a copy still going): whether it adds to it or cuts
// it short between two reads, the earlier label file stays and the run
// says so, in ASCII, in UTF-8 (read to its end to decide, then again) and
// in UTF-16.
TEST(Faults, AFileThatChangesWhileItIsRead) {
  std::string ascii, utf8, utf16 = "\xFF\xFE";
  for (int i = 0; i < 3000; ++i) {
    ascii += kRecord;
    utf8 += i == 2000 ? kLetteredRecord : kRecord;
    for (const char c : kRecord) utf16 += std::string{c, '\0'};
  }
  const struct {
    const char* what;
    std::string text;
  } kFiles[] = {{"ASCII", ascii}, {"UTF-8", utf8}, {"UTF-16", utf16}};
  for (const auto& f : kFiles) {
    for (const bool appended : {true, false}) {
      for (const long after : {1L, 2L}) {
        const std::string what = std::string(f.what) +
                                 (appended ? ", added to" : ", cut short") +
                                 " after read " + std::to_string(after);
        make_folder();
        fake_folder().in["a.txt"] = f.text;
        fake_folder().changes.push_back(
            {"a.txt", after,
             appended ? f.text + kRecord : f.text.substr(0, 70000)});
        std::string said;
        EXPECT_EQ(run_all(said), 1) << what;
        EXPECT_EQ(said,
                  "Problem z odczytem pliku a.txt\n"
                  "  powod: plik zmienil sie podczas czytania\n")
            << what;
        EXPECT_EQ(fake_folder().out.at("a.txt"), kEarlier) << what;
        EXPECT_EQ(fake_folder().out.at("b.txt"), kLabel + kLabel) << what;
      }
    }
  }
}

// The lines after the empty line that ends the records are counted, once
// a file, where any of them is not empty: a line of blanks only where more
// than blanks follows it.
TEST(Faults, LinesAfterTheEmptyLine) {
  const struct {
    const char* what;
    std::string after;
    const char* said;
  } kCases[] = {
      {"nothing", "", ""},
      {"empty lines and blanks", "\r\n   \r\n\r\n \t\r\n", ""},
      {"records", kRecord + kRecord,
       "Pominieto 2 wiersze od wiersza 3 w pliku a.txt\n"
       "  powod: wiersz 2 jest pusty, a pusty wiersz konczy rekordy\n"},
      {"blanks before a record, an empty line, blanks after it",
       "  \r\n\r\n" + kRecord + "   \r\n",
       "Pominieto 2 wiersze od wiersza 3 w pliku a.txt\n"
       "  powod: wiersz 2 jest pusty, a pusty wiersz konczy rekordy\n"},
      {"a last line without its line end", "\r\nx",
       "Pominieto 1 wiersz od wiersza 4 w pliku a.txt\n"
       "  powod: wiersz 2 jest pusty, a pusty wiersz konczy rekordy\n"},
  };
  for (const auto& c : kCases) {
    make_folder();
    fake_folder().in["a.txt"] = kRecord + "\r\n" + c.after;
    std::string said;
    EXPECT_EQ(run_all(said), 0) << c.what;
    EXPECT_EQ(said, c.said) << c.what;
    EXPECT_EQ(fake_folder().out.at("a.txt"), kLabel) << c.what;
  }
}

// A file in which no line is a record of numbers, an export with decimal
// commas throughout: not converted, its earlier label file kept, 10 of its
// lines said and a count of the others; on a terminal, the run's end says
// how many lines were skipped and how many are to be checked.
TEST(Faults, AFileOfDecimalCommas) {
  const std::string comma =
      "5612345,67        7498765,43        5612357,47        7498769,08\r\n";
  make_folder();
  std::string text;
  for (int i = 0; i < 5000; ++i) text += comma;
  fake_folder().in["a.txt"] = text;
  std::string noted = kRecord;
  noted.replace(54, 10, "  204.00 *");
  fake_folder().in["b.txt"] += noted;
  fake_folder().terminal = true;
  std::string said;
  EXPECT_EQ(run_all(said), 1);
  std::string expected;
  for (int line = 1; line <= 10; ++line) {
    expected += "Pominieto wiersz " + std::to_string(line) +
                " w pliku a.txt\n"
                "  powod: w kolumnach 1-10 stoi \"5612345,67\": przecinek "
                "zamiast kropki?\n";
  }
  expected +=
      "Jeszcze 4990 wierszy w pliku a.txt pominieto albo trzeba sprawdzic\n"
      "Nie zamieniono pliku a.txt\n"
      "  powod: zaden wiersz nie dal czolowki\n"
      "Sprawdz wiersz 3 w pliku b.txt\n"
      "  powod: w kolumnach 55-64 po liczbie stoi \"*\"\n"
      "Gotowe: 1 plik czolowek w out, nie zamieniono 1 pliku; wiersze "
      "pominiete: 5000, do sprawdzenia: 1\n";
  EXPECT_EQ(said, expected);
  EXPECT_EQ(fake_folder().out.at("a.txt"), kEarlier);
}

// Where either folder is missing, it says so once, with the working
// folder's path, and converts nothing; on a terminal a run that converted
// ends with how many label files it wrote, and how many files it could not
// convert.
TEST(Faults, WhatTheRunSaysOfItsFolders) {
  const struct {
    const char* what;
    bool has_in, has_out, terminal;
    int records;  // of a.txt, -1: in/ holds no file
    const char* said;
    int status;
  } kCases[] = {
      {"no in", false, true, false, 3,
       "Blad wyszukiwania katalogu\nnie ma folderu in w /praca\n"
       "  podaj (albo upusc na program) folder, w ktorym sa foldery in i out\n", -1},
      {"no out", true, false, false, 3, "Nie ma folderu out w /praca\n", -1},
      {"nothing in in", true, true, false, -1,
       "Blad wyszukiwania katalogu\nw /praca/in nie ma plikow .txt\n", -1},
      {"neither", false, false, true, 3,
       "Blad wyszukiwania katalogu\nnie ma folderu in w /praca\n"
       "  podaj (albo upusc na program) folder, w ktorym sa foldery in i out\n", -1},
      {"on a terminal", true, true, true, 3, "Gotowe: 2 pliki czolowek w out\n",
       0},
      {"to a pipe", true, true, false, 3, "", 0},
  };
  for (const auto& c : kCases) {
    make_folder(c.records);
    if (c.records < 0) fake_folder().in.clear();
    fake_folder().has_in = c.has_in;
    fake_folder().has_out = c.has_out;
    fake_folder().terminal = c.terminal;
    std::string said;
    EXPECT_EQ(run_all(said), c.status) << c.what;
    EXPECT_EQ(said, c.said) << c.what;
    if (c.status != 0) {
      EXPECT_EQ(fake_folder().out.at("a.txt"), kEarlier) << c.what;
      EXPECT_EQ(fake_folder().out.size(), 1u) << c.what;
    }
  }
  make_folder();
  fake_folder().terminal = true;
  fake_folder().failing = Call::open;
  fake_folder().fails_at = 2;
  std::string said;
  EXPECT_EQ(run_all(said), 1);
  EXPECT_EQ(said,
            "Problem z otwarciem pliku b.txt\n"
            "  powod: brak uprawnien\n"
            "Gotowe: 1 plik czolowek w out, nie zamieniono 1 pliku\n");
}

// Each label file of a run is drafted under a name of its own: a temporary
// file that stays in out/ at the run's first name (another program holds
// it, and it could not be removed) stands in the way of no later file.
TEST(Faults, EachLabelFileItsOwnTemporaryName) {
  make_folder();
  fake_folder().in["c.txt"] = kRecord;
  char first[kDraftNameMax];
  const std::string stale(draft_name(first, 7, draft_number(1, 1)));
  fake_folder().out[stale] = "held by another program";
  std::string said;
  EXPECT_EQ(run_all(said), 0);
  EXPECT_EQ(said, "");
  const std::vector<std::string>& drafts = fake_folder().drafts;
  EXPECT_EQ(drafts.size(), 3u);
  EXPECT_EQ(std::set<std::string>(drafts.begin(), drafts.end()).size(),
            drafts.size());
  EXPECT_EQ(fake_folder().out.at("c.txt"), kLabel);
}

// The page of a run's labels is written whole or not at all, and its
// failure changes no label file; it is shown in the browser only where the
// program's window is its own.
TEST(Faults, ThePageOfTheLabels) {
  make_folder();
  std::string said;
  ASSERT_EQ(run_all(said), 0);
  const std::map<std::string, std::string> labels = fake_folder().out;
  for (const bool own_window : {false, true}) {
    make_folder();
    fake_folder().own_window = own_window;
    EXPECT_EQ(run_all(said, true), 0);
    EXPECT_EQ(said, "Podglad: /praca/podglad.html\n");
    const std::string page = fake_folder().out.at("podglad.html");
    EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_NE(page.find("\nFa.txt\na"), std::string::npos);
    fake_folder().out.erase("podglad.html");
    EXPECT_EQ(fake_folder().out, labels);
    EXPECT_EQ(fake_folder().pages_opened,
              own_window ? std::vector<std::string>{"/praca/podglad.html"}
                         : std::vector<std::string>{});
  }
  // A page the system can't open is said, with where it is; the run did
  // all it was asked to.
  make_folder();
  fake_folder().own_window = true;
  fake_folder().page_not_opened = true;
  EXPECT_EQ(run_all(said, true), 0);
  EXPECT_EQ(said,
            "Podglad: /praca/podglad.html\n"
            "Nie udalo sie otworzyc podgladu; otworz w przegladarce plik "
            "/praca/podglad.html\n");
  // The page's temporary file is the first made, and the last written,
  // closed and renamed.
  make_folder();
  ASSERT_EQ(run_all(said, true), 0);
  const FakeFolder clean = fake_folder();
  for (const Call call :
       {Call::create, Call::write, Call::close, Call::rename}) {
    make_folder();
    fake_folder().failing = call;
    fake_folder().fails_at =
        call == Call::create ? 1 : clean.uses[static_cast<int>(call)];
    EXPECT_EQ(run_all(said, true), 1) << call_name(call);
    EXPECT_EQ(said.substr(0, said.find('\n') + 1),
              "Problem z zapisem podgladu /praca/podglad.html\n")
        << call_name(call);
    EXPECT_EQ(said.find("\n  powod: "), said.find('\n')) << call_name(call);
    EXPECT_EQ(fake_folder().out, labels) << call_name(call);
  }
}

// Once a write of the label file has failed, the measurement file is not
// read any further: a large one would be read to its end for nothing.
TEST(Faults, NothingIsReadAfterAFailedWrite) {
  make_folder(20000);  // label lines for several blocks
  fake_folder().failing = Call::write;
  fake_folder().fails_at = 1;
  std::string said;
  EXPECT_EQ(run_all(said), 1);
  EXPECT_EQ(said, "Problem z zapisem pliku a.txt\n  powod: dysk jest pelny\n");
  EXPECT_TRUE(fake_folder().write_failed);
  // b.txt's reads: once to its end, once again from its start
  EXPECT_EQ(fake_folder().reads_after_failed_write, 2);
  EXPECT_EQ(fake_folder().out.at("a.txt"), kEarlier);
}

}  // namespace
