/*
 * Decodes a whole measurement file into text of one byte per column, cuts that into lines and
 * turns each into a label line or a line telling why there is none. Control runs from file_stream
 * through one of the two column decoders, or none for single-byte text, to line_stream, which
 * judges the four fields, and then to label_stream, which formats what insertion and angle work
 * out. Nothing but constant patterns is kept between calls. record_stream is a looser way in,
 * which asks only that no field be blank.
 */
#include "oracle.h"

#include <cmath>
#include <iomanip>
#include <locale>
#include <regex>
#include <sstream>
#include <vector>

// __extension__ keeps a pedantic build from complaining about the non-standard type. atanq is
// libquadmath's arctangent, declared by hand, so that library must be linked.
__extension__ typedef __float128 quad;
extern "C" quad atanq(quad);

// The failure state is not looked at, so the value alone tells: 1e gives 0, a number too large
// gives the largest double. What follows the number stays in the stream, so 12.5.3 gives 12.5.
double zamiana_stream(std::string str) {
  std::stringstream ss(std::ios::in | std::ios::out);
  ss.imbue(std::locale::classic());
  ss << str;
  double liczba = 0;
  ss >> liczba;
  return liczba;
}

bool record_stream(const std::string& line, Record& r) {
  std::string strings[4];
  for (int i = 0; i < 4; ++i) {
    const std::size_t first = i * kFieldStep;
    // A line that ends before the field leaves its string empty, and the blank test then returns
    // false with `r` untouched.
    if (first < line.size()) strings[i] = line.substr(first, kFieldWidth);
    if (strings[i].find_first_not_of(" \t\n\v\f\r") == std::string::npos)
      return false;
  }
  r = {zamiana_stream(strings[0]), zamiana_stream(strings[1]),
       zamiana_stream(strings[2]), zamiana_stream(strings[3])};
  return true;
}

std::string line_stream(const std::string& line, Record& r,
                        std::string& doubt) {
  static const std::string kNumber =
      "[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?";
  static const std::regex number(" *" + kNumber + " *");
  // A blank must part the number from the note, and the note can't begin like another number:
  // "12.5 m" is noted, while "12.5m" and "12.5 3" match neither pattern.
  static const std::regex noted(" *" + kNumber + " +[^0-9+.,\\s-][\\s\\S]*");
  const auto numeric = [](char c) {
    return (c >= '0' && c <= '9') || c == '.';
  };
  const auto at = [&line](std::size_t i) {
    return i < line.size() ? line[i] : ' ';
  };
  std::string kind;
  double* const values[4] = {&r.X1, &r.Y1, &r.X2, &r.Y2};
  doubt.clear();
  for (std::size_t f = 0; f < 4; ++f) {
    const std::size_t first = f * kFieldStep;
    const std::string field =
        first < line.size() ? line.substr(first, kFieldWidth) : "";
    if (field.find_first_not_of(" \t\n\v\f\r") == std::string::npos) {
      // A field past the end of the line overrides an earlier finding, a blank one inside the line
      // does not. A bad second field gives "incomplete" where the line ends before the fourth, but
      // stays "not a number 2" where only the third is blank.
      if (kind.empty() || first >= line.size()) kind = "incomplete";
      continue;
    }
    // (No field is both: a note follows a number after a blank.)
    const bool is_number = std::regex_match(field, number);
    const bool is_noted = !is_number && std::regex_match(field, noted);
    if (!is_number && !is_noted) {
      if (kind.empty()) kind = "not a number " + std::to_string(f + 1);
      continue;
    }
    *values[f] = zamiana_stream(field);
    // The first doubt stands, but later fields are still read and can still make the line no
    // record.
    if (!doubt.empty()) continue;
    const std::size_t last = first + kFieldWidth - 1;
    const std::string which = std::to_string(f + 1);
    // The left edge is tested first, then the right edge, then the note, so a field gives one
    // doubt at most. A sign counts only before the field, where a number may have begun.
    if (f > 0 && numeric(at(first)) &&
        (numeric(at(first - 1)) || at(first - 1) == '+' ||
         at(first - 1) == '-'))
      doubt = "runs in " + which;
    else if (numeric(at(last)) && numeric(at(last + 1)))
      doubt = "runs on " + which;
    else if (is_noted)
      doubt = "note " + which;
  }
  if (!kind.empty()) doubt.clear();
  return kind;
}

namespace {

double insertion(bool X, const Record& r, double d1, double o) {
  const double dx = r.X2 - r.X1;
  const double dy = r.Y2 - r.Y1;
  const double d = std::sqrt(dx * dx + dy * dy);
  double v;
  // Ends that coincide give no direction, and dividing by d would make NaN, so the first end is
  // taken without the offset.
  if (d == 0) {
    v = X ? r.X1 : r.Y1;
  } else {
    const double c = dx / d;
    const double s = dy / d;
    // With o = 1, the line from (0, 0) to (0, 10) has c = 0 and s = 1 and gives (1, 5). Taken from
    // its other end it has s = -1, and the other branch gives (1, 5) again.
    if (dy <= 0) {
      v = X ? r.X1 + d1 * c - o * s : r.Y1 + d1 * s + o * c;
    } else {
      v = X ? r.X1 + d1 * c + o * s : r.Y1 + d1 * s - o * c;
    }
  }
  // Halves go away from zero: 0.125 is 12.5 hundredths and becomes 0.13, -0.125 becomes -0.13.
  return std::round(v * 100) * 0.01;
}

// v rounded to single precision by the conversion of quadruple precision,
// which follows IEEE also beyond the range of a float (to infinity).
float single_of(double v) { return static_cast<float>(static_cast<quad>(v)); }

// The text angle, every step in single precision, the arctangent taken in
// quadruple precision and rounded once to single.
float angle(const Record& r) {
  const float pi = 3.14159274f;
  const float rs = 180.0f / pi;
  // The difference is taken in double and only then rounded, so that large coordinates don't lose
  // a short distance between them.
  const float dx = single_of(r.X2 - r.X1);
  const float dy = single_of(r.Y2 - r.Y1);
  float a;
  if (dx == 0) {
    a = dy > 0 ? pi / 2 : pi * 1.5f;
  } else {
    const float q = dy / dx;
    a = static_cast<float>(atanq(static_cast<quad>(q)));
    // The arctangent covers half a turn only; the signs of dx and dy place it in the full one.
    if (dx < 0) {
      a = a + pi;
    } else if (dy < 0) {
      a = a + (pi + pi);
    }
  }
  const float az = a * rs;
  // The text stands at a right angle to the line, turned so that it falls in the first or fourth
  // quarter from either end: dx = dy = 1 is 45 degrees and gives 315, dx = dy = -1 is 225 and
  // gives 315 too.
  if (az < 90) return az + 270;
  if (az < 180) return az - 90;
  if (az < 270) return az + 90;
  return az - 270;
}

}  // namespace

std::string label_stream(const Record& r, double a, double a1) {
  const double dx = r.X2 - r.X1;
  const double dy = r.Y2 - r.Y1;
  const double d = std::sqrt(dx * dx + dy * dy);
  const double d1 = d * 0.5;
  std::ostringstream wyjscie;
  wyjscie.imbue(std::locale::classic());
  // A precision holds until it is changed, so the length needs its two digits set again after the
  // angle's four. The sign of `a` is dropped in its column only; the offset `a1` keeps its own.
  wyjscie << std::fixed << std::setprecision(2) << insertion(true, r, d1, a1)
          << '\t' << insertion(false, r, d1, a1) << '\t' << std::fabs(a) << '\t'
          << std::setprecision(4) << static_cast<double>(angle(r)) << '\t'
          << "\"-" << std::setprecision(2) << d << "-\"\r\n";
  return wyjscie.str();
}

namespace {

// The columns of UTF-8 text: one for each character, and one for each
// maximal subpart of an ill-formed sequence (the Unicode Standard, 3.9),
// from its table of well-formed byte sequences (Table 3-7), for the whole
// text at once. `well_formed` becomes false where there was such a part.
std::string utf8_columns_plain(const std::string& s, bool& well_formed) {
  struct Range {
    unsigned char low, high;
  };
  well_formed = true;
  std::string columns;
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
      columns += s[i++];
      continue;
    }
    // What the bytes after a lead byte may be, and how many there are.
    const Range any{0x80, 0xBF};
    // Only the byte right after the lead has narrower bounds: after E0 and F0 they shut out
    // overlong forms, after ED surrogates, after F4 what lies beyond U+10FFFF. A byte that can't
    // lead keeps a count of 0.
    Range after[3] = {any, any, any};
    std::size_t count = 0;
    if (b >= 0xC2 && b <= 0xDF) {
      count = 1;
    } else if (b >= 0xE0 && b <= 0xEF) {
      count = 2;
      if (b == 0xE0) after[0] = {0xA0, 0xBF};
      if (b == 0xED) after[0] = {0x80, 0x9F};
    } else if (b >= 0xF0 && b <= 0xF4) {
      count = 3;
      if (b == 0xF0) after[0] = {0x90, 0xBF};
      if (b == 0xF4) after[0] = {0x80, 0x8F};
    }
    std::size_t n = 1;
    // The byte that does not fit is left for the next round, where it may begin a character. F0 9F
    // 98 41 gives one ? and then A; E0 80 gives two, as 80 can't follow E0.
    while (n <= count && i + n < s.size()) {
      const auto next = static_cast<unsigned char>(s[i + n]);
      if (next < after[n - 1].low || next > after[n - 1].high) break;
      ++n;
    }
    if (count == 0 || n != count + 1) well_formed = false;
    columns += '?';
    i += n;
  }
  return columns;
}

// The columns of UTF-16 text in the given byte order, its first character
// left out where it is a byte-order mark; up to what is not UTF-16, where
// `whole` becomes false.
std::string utf16_columns_plain(const std::string& s, bool big_endian,
                                bool& whole) {
  std::vector<char32_t> points;
  whole = true;
  const auto unit = [&](std::size_t i) {
    const auto a = static_cast<unsigned char>(s[i]);
    const auto b = static_cast<unsigned char>(s[i + 1]);
    return static_cast<char32_t>(big_endian ? a << 8 | b : b << 8 | a);
  };
  std::size_t i = 0;
  for (; i + 1 < s.size(); i += 2) {
    const char32_t u = unit(i);
    if (u >= 0xDC00 && u <= 0xDFFF) break;
    if (u >= 0xD800 && u <= 0xDBFF) {
      if (i + 3 >= s.size()) break;
      const char32_t low = unit(i + 2);
      if (low < 0xDC00 || low > 0xDFFF) break;
      // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, one column for four bytes.
      points.push_back(0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
      i += 2;
      continue;
    }
    points.push_back(u);
  }
  // A broken surrogate pair leaves i standing on it, and an odd last byte leaves i one short, so
  // this finds both.
  whole = i == s.size();
  std::string columns;
  for (std::size_t p = 0; p < points.size(); ++p) {
    if (p == 0 && points[p] == 0xFEFF) continue;
    columns += points[p] < 0x80 ? static_cast<char>(points[p]) : '?';
  }
  return columns;
}

}  // namespace

std::string file_stream(const std::string& file, double a, FileEnd& end) {
  end = FileEnd::read;
  std::string columns;
  bool not_utf16 = false;
  const std::string start = file.substr(0, 3);
  if (start.substr(0, 2) == "\xFF\xFE" || start.substr(0, 2) == "\xFE\xFF") {
    bool whole;
    columns = utf16_columns_plain(file, start[0] == '\xFE', whole);
    not_utf16 = !whole;
  } else if (start == "\xEF\xBB\xBF") {
    bool well_formed;
    columns = utf8_columns_plain(file.substr(3), well_formed);
  } else {
    // The text up to its first 0x1A decides, as a whole.
    bool well_formed, ignored;
    // One ill-formed sequence there makes every byte of the file a column of its own.
    utf8_columns_plain(file.substr(0, file.find('\x1A')), well_formed);
    columns = well_formed ? utf8_columns_plain(file, ignored) : file;
  }
  bool ended = false;
  // A UTF-16 fault can only lie behind this 0x1A, since the columns stop at the fault, so it no
  // longer counts.
  if (columns.find('\x1A') != std::string::npos) {
    columns.resize(columns.find('\x1A'));
    ended = true;
  }
  std::string out;
  std::size_t at = 0;
  for (long number = 1; at < columns.size(); ++number) {
    const std::size_t lf = columns.find('\n', at);
    if (lf == std::string::npos && not_utf16 && !ended) break;  // cut short
    std::string line =
        columns.substr(at, lf == std::string::npos ? lf : lf - at);
    // On a last line without a line feed the carriage return stays in the text.
    if (lf != std::string::npos && !line.empty() && line.back() == '\r')
      line.pop_back();
    // A line of blanks is not empty and is told as incomplete. `end` stays read here even where
    // the UTF-16 breaks further on.
    if (line.empty()) return out;  // the records end
    Record r;
    std::string doubt;
    const std::string kind = line_stream(line, r, doubt);
    if (!kind.empty()) {
      out += kind + " " + std::to_string(number) + "\n";
    } else {
      const std::string text = label_stream(r, a, label_offset(a));
      // A label line of finite values holds no letters, so either word shows a value that
      // overflowed or is not a number.
      if (text.find("nan") != std::string::npos ||
          text.find("inf") != std::string::npos) {
        out += "bad " + std::to_string(number) + "\n";
      } else {
        out += text;
        if (!doubt.empty())
          out += "doubt " + doubt + " " + std::to_string(number) + "\n";
      }
    }
    if (lf == std::string::npos) break;
    at = lf + 1;
  }
  if (not_utf16 && !ended) end = FileEnd::not_utf16;
  return out;
}
