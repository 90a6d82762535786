// The preview page's data read back as the page's script reads it
// (preview.h says what it holds), for tests that hold the page to the
// label lines and records it was made from.

#ifndef CZOLOWKI_TESTS_PAGE_DATA_H_
#define CZOLOWKI_TESTS_PAGE_DATA_H_

#include <cstddef>
#include <string>
#include <vector>

struct BatchPath;

// A label as the page holds it.
struct PageLabel {
  std::string file;
  long line = 0;
  std::string X, Y, angle, length;
  std::string ends[4];  // X1 Y1 X2 Y2
  bool has_text = false;
  std::string text;  // the record's text, UTF-8, without blanks at its end
  char doubt = 0;    // what to check in it, where anything: n, z or p
  int doubt_field = 0;
};

// A line without a label as the page holds it.
struct PageSkipped {
  std::string file;
  long line = 0;
  char why = 0;
  int field = 0;
  bool has_text = false;
  std::string text;
};

struct PageData {
  std::string height;
  std::vector<std::string> between;  // of a label line's parts
  int width = 0, step = 0;           // of a record's fields
  std::vector<PageLabel> labels;
  std::vector<PageSkipped> skipped;
  long labels_left = 0, lines_left = 0;  // not on the page
  long unread_from = 0, unread = 0;      // after an empty line
  std::string problems;                  // entries it could not read
};

// The data between the tags of the page's data element in `page`, read.
PageData page_data(const std::string& page);

// The label line a label of the page stands for, as its label file holds
// it.
std::string page_label_line(const PageData& data, const PageLabel& label);

// The page of a run over one measurement file `file` named "a.txt", at
// text height `a`, read in blocks of `block` bytes, in batches on `path`
// or, where that is null, one by one.
std::string preview_page(const std::string& file, std::size_t block,
                         const BatchPath* path, double a);

#endif  // CZOLOWKI_TESTS_PAGE_DATA_H_
