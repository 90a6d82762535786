// The forms of UTF-8 text, well-formed and ill-formed, and what each one
// is to every part of the program that reads text: the columns of a
// measurement file, a terminal's view of a name or of what was typed, and
// the order of names. One table, so that they agree.

#ifndef CZOLOWKI_TESTS_UTF8_FORMS_H_
#define CZOLOWKI_TESTS_UTF8_FORMS_H_

#include <string>

struct Utf8Form {
  const char* what;
  std::string bytes;
  // Its columns in a measurement file: each character one column, as its
  // byte in code page 1250, and one that code page lacks, or each
  // ill-formed piece, as \x81.
  std::string columns;
  // What a terminal is given for it: each character as it is, but a
  // control character (C0, DEL, C1) and each ill-formed piece as '?'.
  std::string terminal;
  bool well_formed;
};

inline const Utf8Form kUtf8Forms[] = {
    {"ASCII", "  100.05  ", "  100.05  ", "  100.05  ", true},
    {"C0 controls", "\r\n\t\x1a\x1b[2J", "\r\n\t\x1a\x1b[2J", "?????[2J", true},
    {"DEL", "a\x7f", "a\x7f", "a?", true},
    {"two bytes", "p\xc5\x82ot", "p\xb3ot", "p\xc5\x82ot", true},
    {"three bytes", "\xe2\x82\xac 5", "\x80 5", "\xe2\x82\xac 5", true},
    {"four bytes", "\xf0\x9f\x93\x8f|", "\x81|", "\xf0\x9f\x93\x8f|", true},
    {"the C1 control CSI", "\xc2\x9b[2J", "\x81[2J", "?[2J", true},
    {"C1 NEL, and the first letter after C1", "\xc2\x85\xc2\xa0", "\x81\xa0",
     "?\xc2\xa0", true},
    {"a second byte-order mark is text",
     "\xef\xbb\xbf"
     "1",
     "\x81"
     "1",
     "\xef\xbb\xbf"
     "1",
     true},
    {"the highest character", "\xf4\x8f\xbf\xbf", "\x81", "\xf4\x8f\xbf\xbf",
     true},
    {"a stray continuation byte",
     "2\xb5"
     "00.00",
     "2\x81"
     "00.00",
     "2?00.00", false},
    {"two stray continuation bytes", "\x80\xbf", "\x81\x81", "??", false},
    {"a lead byte cut short by ASCII",
     "\xe2\x82"
     "5",
     "\x81"
     "5",
     "?5", false},
    {"a lead byte of four cut short",
     "\xf0\x9f\x93"
     "5",
     "\x81"
     "5",
     "?5", false},
    {"a lead byte followed by another", "\xc5\xc5\x82", "\x81\xb3", "?\xc5\x82",
     false},
    {"an overlong slash",
     "g\xc0\xaf"
     "h",
     "g\x81\x81"
     "h",
     "g??h", false},
    {"an overlong form of three",
     "a\xe0\x80\xaf"
     "b",
     "a\x81\x81\x81"
     "b",
     "a???b", false},
    {"an overlong form of four", "\xf0\x8f\xbf\xbf", "\x81\x81\x81\x81", "????",
     false},
    {"a surrogate",
     "c\xed\xa0\x80"
     "d",
     "c\x81\x81\x81"
     "d",
     "c???d", false},
    {"beyond U+10FFFF",
     "e\xf4\x90\x80\x80"
     "f",
     "e\x81\x81\x81\x81"
     "f",
     "e????f", false},
    {"F5", "\xf5\x80", "\x81\x81", "??", false},
    {"FF",
     "1\xff"
     "2",
     "1\x81"
     "2",
     "1?2", false},
    {"a character cut short at the end", "5\xe2\x82", "5\x81", "5?", false},
    {"a lead byte alone at the end", "5\xc5", "5\x81", "5?", false},
};

#endif  // CZOLOWKI_TESTS_UTF8_FORMS_H_
