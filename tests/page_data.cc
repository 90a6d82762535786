/*
 * Makes a preview page in memory and reads its data back into labels and skipped lines.
 * preview_page drives the record loop over a memory source into a Preview whose output collects in
 * a string; page_data then takes the data element apart, one entry a line, told apart by the first
 * character. Entries lean on earlier ones: the current file, the line number and the last label's
 * X and Y carry over, so they must be read in order. page_label_line joins the parts again for
 * comparison.
 */
#include "page_data.h"

#include <cstdlib>
#include <memory>
#include <string_view>

#include "memory_source.h"
#include "preview.h"
#include "record_loop.h"

namespace {

// The place of a character here is the number of blanks it stands for, from 0 to 63: ~A is ten.
const std::string kRunDigits =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz+/";

// A text without its backslash escapes.
std::string unescaped(std::string_view code) {
  std::string out;
  for (std::size_t i = 0; i < code.size();) {
    if (code[i] != '\\') {
      out += code[i++];
    } else if (i + 1 < code.size() && code[i + 1] == 'x') {
      out += static_cast<char>(
          std::strtol(std::string(code.substr(i + 2, 2)).c_str(), nullptr, 16));
      // \x41 takes four characters and gives A. A step past the end of a cut-off escape just ends
      // the loop.
      i += 4;
    } else if (i + 1 < code.size() && code[i + 1] == 'l') {
      out += '<';
      i += 2;
    } else {
      if (i + 1 < code.size()) out += code[i + 1];
      i += 2;
    }
  }
  return out;
}

// A number written after what it shares with `before`.
std::string after_shared(std::string_view code, const std::string& before) {
  if (code.empty()) return "";
  // The first letter counts the shared characters, a for none: after 501.23, the code f9 keeps
  // five and gives 501.29.
  const std::size_t shared = static_cast<std::size_t>(code[0] - 'a');
  return before.substr(0, shared) + std::string(code.substr(1));
}

// The record's text from its code, as the page's script makes it.
std::string record_text(std::string_view code, const std::string (&fields)[4],
                        const PageData& d) {
  // A letter after the backquote means the whole record is its four fields in their columns; a
  // digit there refers to a single field. The letter's distance from a is a set of bits, one a
  // field: f is 5, so the first and third stand at the left of their columns and the others at the
  // right.
  if (code.size() == 2 && code[0] == '`' && code[1] >= 'a') {
    const int left = code[1] - 'a';
    std::string out;
    for (int f = 0; f < 4; ++f) {
      if (f > 0) out += std::string(d.step - d.width, ' ');
      const std::string& field = fields[f];
      // A field as wide as its column or wider gets no padding and is not cut.
      const std::string pad(
          field.size() < static_cast<std::size_t>(d.width)
              ? static_cast<std::size_t>(d.width) - field.size()
              : 0,
          ' ');
      out += (left >> f & 1) != 0 ? field + pad : pad + field;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
  }
  std::string out;
  for (std::size_t i = 0; i < code.size();) {
    const char c = code[i];
    if (c == '`' && i + 1 < code.size()) {
      // `1 to `4 name the fields; the mask keeps the index within the array.
      out += fields[(code[i + 1] - '1') & 3];
      i += 2;
    } else if (c == '~' && i + 1 < code.size()) {
      out += std::string(kRunDigits.find(code[i + 1]), ' ');
      i += 2;
    } else if (c == '\\') {
      // The escape is cut out whole first, so that an escaped backquote or tilde comes out as
      // itself and is not taken for a reference or a run.
      const std::size_t end =
          i + 1 < code.size() && code[i + 1] == 'x' ? i + 4 : i + 2;
      out += unescaped(code.substr(i, end - i));
      i = end;
    } else {
      out += c;
      ++i;
    }
  }
  return out;
}

// The blank-separated words of `entry`: `count` of them, then the rest.
bool words(std::string_view entry, int count, std::vector<std::string>& out,
           std::string_view& rest) {
  out.clear();
  for (int i = 0; i < count; ++i) {
    const std::size_t blank = entry.find(' ');
    // On failure `out` holds the words found so far and `rest` is not set.
    if (blank == std::string_view::npos) return false;
    out.emplace_back(entry.substr(0, blank));
    entry.remove_prefix(blank + 1);
  }
  rest = entry;
  return true;
}

}  // namespace

PageData page_data(const std::string& page) {
  PageData d;
  const std::string start = "<script type=\"text/plain\" id=\"dane\">\n";
  const std::size_t at = page.find(start);
  if (at == std::string::npos) {
    d.problems = "no data\n";
    return d;
  }
  const std::size_t begin = at + start.size();
  const std::string data =
      page.substr(begin, page.find("</script>", at) - begin);
  std::string file, last_x, last_y;
  long line = 0;
  std::vector<std::string> w;
  for (std::size_t from = 0; from < data.size();) {
    const std::size_t lf = data.find('\n', from);
    const std::string_view entry(data.data() + from, lf - from);
    from = lf + 1;
    if (entry.empty()) continue;
    const std::string_view rest = entry.substr(1);
    std::string_view tail;
    const char kind = entry[0];
    if (kind == 'H') {
      d.height = std::string(rest);
    } else if (kind == 'L') {
      std::string_view r = rest;
      // The parts are split at blanks before they are unescaped, so a blank within a part has to
      // come as an escape.
      for (std::size_t blank; (blank = r.find(' ')) != std::string_view::npos;
           r.remove_prefix(blank + 1))
        d.between.push_back(unescaped(r.substr(0, blank)));
      d.between.push_back(unescaped(r));
    } else if (kind == 'C') {
      d.width = std::atoi(std::string(rest).c_str());
      d.step = std::atoi(std::string(rest.substr(rest.find(' ') + 1)).c_str());
    } else if (kind == 'F') {
      file = unescaped(rest);
      // The first label of a file shares nothing with the one before, so its X and Y must be
      // written in full.
      last_x = last_y = "";
      line = 0;
    } else if (kind == 'N') {
      line = std::atol(std::string(rest).c_str());
    } else if (kind >= 'a' && kind <= 'z') {
      // The letter that marks a label is also the shared count of its X, so the words are cut from
      // the whole entry and not from `rest`.
      if (!words(entry, 8, w, tail)) {
        d.problems +=
            "a label entry of fewer parts: " + std::string(entry) + "\n";
        continue;
      }
      PageLabel l;
      l.file = file;
      l.line = ++line;
      l.X = after_shared(w[0], last_x);
      l.Y = after_shared(w[1], last_y);
      l.angle = w[2];
      l.length = w[3];
      // The ends are written against the label's own X and Y, not against the label before, so
      // these must be known first; the record's text in turn needs the ends.
      for (int f = 0; f < 4; ++f)
        l.ends[f] = after_shared(w[4 + f], f % 2 == 0 ? l.X : l.Y);
      l.has_text = tail != "\\-";
      if (l.has_text) l.text = record_text(tail, l.ends, d);
      last_x = l.X;
      last_y = l.Y;
      d.labels.push_back(l);
    } else if (kind == 'D') {
      if (d.labels.empty() || rest.size() != 2) {
        d.problems += "a doubt of no label: " + std::string(entry) + "\n";
        continue;
      }
      // The doubt goes to the label read last: Dn2 sets n for its second field.
      d.labels.back().doubt = rest[0];
      d.labels.back().doubt_field = rest[1] - '0';
    } else if (kind == 'U') {
      // What stands before the first blank is passed over; the second number and the last are
      // taken.
      d.unread_from =
          std::atol(std::string(rest.substr(rest.find(' ') + 1)).c_str());
      d.unread =
          std::atol(std::string(rest.substr(rest.rfind(' ') + 1)).c_str());
    } else if (kind == 'P') {
      d.labels_left = std::atol(std::string(rest).c_str());
      d.lines_left =
          std::atol(std::string(rest.substr(rest.find(' ') + 1)).c_str());
    } else if (kind == 'S') {
      PageSkipped s;
      s.file = file;
      s.why = rest.size() < 2 ? 0 : rest[0];
      s.field = rest.size() < 2 ? 0 : rest[1] - '0';
      const std::size_t blank = rest.find(' ');
      s.line = line = std::atol(std::string(rest.substr(2, blank - 2)).c_str());
      const std::string_view code = rest.substr(blank + 1);
      s.has_text = code != "\\-";
      // A skipped line has no field values to refer to, so its references add nothing.
      const std::string none[4];
      if (s.has_text) s.text = record_text(code, none, d);
      d.skipped.push_back(s);
    }
  }
  return d;
}

std::string page_label_line(const PageData& d, const PageLabel& l) {
  // The three parts stand between the columns, before the length and after it; with another number
  // of them no line can be made.
  if (d.between.size() != 3) return "";
  return l.X + d.between[0] + l.Y + d.between[0] + d.height + d.between[0] +
         l.angle + d.between[1] + l.length + d.between[2];
}

namespace {

bool append(void* to, const char* data, std::size_t size) {
  // The size is tested first, so that a null pointer with no bytes never reaches append.
  if (size > 0) static_cast<std::string*>(to)->append(data, size);
  return true;
}

}  // namespace

std::string preview_page(const std::string& file, std::size_t block,
                         const BatchPath* path, double a) {
  const Loop loop = make_loop(a, path);
  std::string page;
  const auto preview = std::make_unique<Preview>();
  start_preview(*preview, loop_constants(*loop), PageSink{append, &page});
  preview->file_started("a.txt");
  // The source keeps a reference to `file`, not a copy, and `page` likewise takes the output by
  // address, so both must outlive the run.
  MemorySource in(file, block);
  const FileEnd end = read_records(*loop, in, {preview.get()});
  // An end other than read is passed on as a file that was not read, before the page is closed.
  preview->file_ended(
      end == FileEnd::read ? FileResult::converted : FileResult::not_read, "");
  end_preview(*preview);
  return page;
}
