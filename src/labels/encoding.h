// How the bytes of a measurement file are its text, in the columns an
// editor shows it in. A byte-order mark at the start says it: UTF-8, or
// UTF-16 in either byte order. Without one, the file is UTF-8 where it is
// well-formed UTF-8 from its start to the end of its text, as an editor
// that opens it takes it; any other file has one column a byte (ANSI, code
// page 1250 or 852). As long as a file holds only ASCII, the two readings
// are the same, and nothing needs deciding.

#ifndef CZOLOWKI_LABELS_ENCODING_H_
#define CZOLOWKI_LABELS_ENCODING_H_

#include <cstddef>
#include <string_view>

#include "utf16.h"

enum class Encoding {
  undecided,  // no byte-order mark, and nothing but ASCII so far
  bytes,      // one column a byte
  utf8,       // one column a character
  utf16,      // UTF-16, read as its UTF-8, one column a character
};

// How many of a file's first bytes tell its byte-order mark.
constexpr std::size_t kMarkMax = 3;

// The encoding that the first bytes of a file, `start` (kMarkMax of them,
// or the whole file where it is shorter), give it: utf16, with `utf16`
// made ready, for a UTF-16 mark (which the UTF-16 text leaves out
// itself); utf8 for a UTF-8 mark, whose bytes `mark` then counts;
// undecided otherwise.
Encoding marked_encoding(std::string_view start, Utf16Text& utf16,
                         std::size_t& mark);

// The first byte of [p, end) that is a 0x1A (Ctrl-Z, the end of the text)
// or beyond ASCII, or end where there is none: the plain way, one byte at
// a time. The batch paths (batch.h) each have a fast one.
const char* first_stop(const char* p, const char* end);

#endif  // CZOLOWKI_LABELS_ENCODING_H_
