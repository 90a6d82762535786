#include "page_file.h"

#include <cstdint>
#include <limits>

namespace {

// Where the page's bytes go: its temporary file.
bool take(void* to, const char* data, std::size_t size) {
  return write_bytes(*static_cast<LabelFile*>(to), data, size) == size;
}

}  // namespace

void start_page_file(PageFile& page, DraftNames& names,
                     const LabelConstants& k) {
  // No measurement file stands behind the page.
  MeasurementFile none{};
  none.volume = none.index = std::numeric_limits<std::uint64_t>::max();
  page.file.record = kPageDraft;
  look_at_new_files("");  // the working folder's, not out's
  page.started = start_label_file(page.file, names, "", kPageName, none);
  if (page.started) start_preview(page.preview, k, PageSink{take, &page.file});
}

bool end_page_file(PageFile& page) {
  if (!page.started) return false;
  if (!end_preview(page.preview)) {
    abandon_label_file(page.file);
    return false;
  }
  return replace_label_file(page.file);
}
