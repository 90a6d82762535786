#include "preview.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "batch.h"
#include "memory_source.h"
#include "record_loop.h"

namespace {

bool append(void* to, const char* data, std::size_t size) {
  if (size > 0) static_cast<std::string*>(to)->append(data, size);
  return true;
}

struct File {
  std::string name, text;
  FileResult result = FileResult::converted;
  std::string why = {};  // the reason given, where it was not converted
};

// The page of a run over `files` at text height `a`, each file read in
// blocks of `block` bytes, on the fastest batch path or one by one.
std::string page_of(const std::vector<File>& files, double a,
                    std::size_t block = 65536, bool batches = true) {
  const Loop loop = make_loop(a, batches ? &fastest_batch_path() : nullptr);
  std::string page;
  const auto preview = std::make_unique<Preview>();
  start_preview(*preview, loop_constants(*loop), PageSink{append, &page});
  for (const File& f : files) {
    preview->file_started(f.name);
    MemorySource in(f.text, block);
    if (f.result != FileResult::not_opened)
      read_records(*loop, in, {preview.get()});
    preview->file_ended(f.result, f.why);
  }
  EXPECT_TRUE(end_preview(*preview));
  return page;
}

// What the page's data holds, between its script element's tags.
std::string data_of(const std::string& page) {
  const std::string start = "<script type=\"text/plain\" id=\"dane\">\n";
  const std::size_t at = page.find(start);
  const std::size_t end = page.find("</script>", at);
  EXPECT_NE(at, std::string::npos);
  return page.substr(at + start.size(), end - at - start.size());
}

const std::string kRecord =
    "5612345.67        7498765.43        5612357.47        7498769.08\r\n";

// The data of a small run: the layout of its label lines and records, the
// labels of each file, written after what they share; a line without a
// label; a file not opened. The data is the same whichever way the loop
// made the lines, one by one or in batches.
TEST(Preview, TheDataOfARun) {
  const std::vector<File> files = {
      {"a.txt",
       kRecord +
           "5612357.47  s\xC5\x82up  7498769.08        5612354.57        "
           "7498778.44\r\n" +
           "5612354.57\r\n" + kRecord},
      {"b.txt", "", FileResult::not_opened, "to jest folder"},
  };
  const std::string one_by_one = data_of(page_of(files, 2.5, 65536, false));
  EXPECT_EQ(one_by_one,
            "H2.50\n"
            "L\\x09 \\x09\"- -\"\\x0D\\x0A\n"
            "C10 18\n"
            "Fa.txt\n"
            "a5612351.72 a7498766.78 287.1880 12.35 f45.67 g5.43 g7.47 g9.08 "
            "`a\n"
            "g6.50 f73.91 17.2145 9.80 g7.47 f69.08 g4.57 g8.44 "
            "`1  s\xC5\x82up  `2~8`3~8`4\n"
            "Si43 5612354.57\n"
            "g1.72 f66.78 287.1880 12.35 f45.67 g5.43 g7.47 g9.08 `a\n"
            "Ez3 1\n"
            "Fb.txt\n"
            "Eo0 0 to jest folder\n"
            "P0 0\n");
  EXPECT_EQ(data_of(page_of(files, 2.5)), one_by_one);
}

// Names and texts are data, never markup: every < is escaped, and so are
// the backslash, the marks of the text and control characters; a name's
// bytes that are not UTF-8 are shown as replacement characters.
TEST(Preview, NamesAndTextsAreNeverMarkup) {
  const std::string hostile = "<img src=x onerror=alert(1)>.txt";
  const std::vector<File> files = {
      {hostile,
       "</script><b>\\`~\t\x1b"
       "           200.00            103.00            204.00\r\n"},
      {"</script>.txt", ""},
      {"n\xFF\xC5\x82.txt", ""},
      {"c.txt", "", FileResult::not_written, "<b>\\\n\xC5\x82"},
  };
  const std::string data = data_of(page_of(files, 2.5));
  EXPECT_EQ(data.find('<'), std::string::npos) << data;
  EXPECT_NE(data.find("F\\limg src=x onerror=alert(1)>.txt\n"),
            std::string::npos);
  EXPECT_NE(data.find("F\\l/script>.txt\n"), std::string::npos);
  EXPECT_NE(data.find("Fn\xEF\xBF\xBD\xC5\x82.txt\n"), std::string::npos);
  EXPECT_NE(data.find("\\l/script>\\lb>\\\\\\`\\~\\x09\\x1B"),
            std::string::npos)
      << data;
  EXPECT_NE(data.find("Ew0 0 ?b>????\n"), std::string::npos) << data;
}

// The page grows at most kPreviewBytesALabel a label beyond its fixed part
// and its names, whatever the records' texts hold, and shows the first
// kPreviewLabelsMax labels and lines without one, counting the others.
TEST(Preview, ItsSizeIsBounded) {
  const std::string fixed = page_of({}, 2.5);
  std::string plain, noisy;
  for (int i = 0; i < 3000; ++i) {
    plain += kRecord;
    noisy +=
        "5612345.6\\ <\\ <\\ <\\7498765.4\\ <\\ <\\ <\\5612357.4\\ <\\ <\\ "
        "<\\7498769.0\\ <\\ <\\ <\\ and more after the record columns\r\n";
  }
  for (const std::string& text : {plain, noisy}) {
    const std::string page = page_of({{"a.txt", text}}, 2.5);
    EXPECT_LE(page.size(), fixed.size() + kPreviewFirstRoom +
                               3000 * kPreviewBytesALabel +
                               sizeof "Fa.txt\nEz3000 0\n")
        << text.substr(0, 70);
  }
  EXPECT_NE(data_of(page_of({{"a.txt", noisy}}, 2.5)).find(" \\-\n"),
            std::string::npos);  // texts left out where there is no room

  constexpr long kLines = kPreviewLabelsMax + 5000;
  std::string many;
  for (long i = 0; i < kLines; ++i) many += i % 100 == 0 ? "x\r\n" : kRecord;
  const std::string data = data_of(page_of({{"a.txt", many}}, 2.5));
  const long labels = kLines - (kLines + 99) / 100;
  long shown = 0;
  for (std::size_t at = 0; (at = data.find('\n', at)) != std::string::npos;)
    shown += data[++at] >= 'a' && data[at] <= 'z';
  EXPECT_EQ(shown, kPreviewLabelsMax);
  EXPECT_NE(data.find("Ez" + std::to_string(labels) + " " +
                      std::to_string(kLines - labels) + "\n"),
            std::string::npos);
  EXPECT_NE(
      data.find("\nP" + std::to_string(labels - kPreviewLabelsMax) + " 0\n"),
      std::string::npos);
}

// Every line without a label is listed with its text, however many there
// are; a character the file ends inside shows as one, a replacement
// character.
TEST(Preview, EveryLineWithoutALabelWithItsText) {
  std::string lines;
  for (int i = 0; i < 3000; ++i) lines += "    100.00  s\xC5\x82up\r\n";
  const std::string data = data_of(
      page_of({{"a.txt", "\xEF\xBB\xBF" + lines + "    100.00  \xC5"}}, 2.5));
  std::size_t listed = 0;
  for (std::size_t at = data.find("\nSi"); at != std::string::npos;
       at = data.find("\nSi", at + 1)) {
    const std::size_t end = data.find('\n', at + 1);
    const std::string entry = data.substr(at + 1, end - at - 1);
    const std::string text = entry.substr(entry.find(' ') + 1);
    EXPECT_EQ(text, ++listed <= 3000 ? "~4100.00  s\xC5\x82up"
                                     : "~4100.00  \xEF\xBF\xBD")
        << entry;
  }
  EXPECT_EQ(listed, 3001u);
}

}  // namespace
