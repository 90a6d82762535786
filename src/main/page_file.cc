#include "page_file.h"

#include <cstdint>
#include <limits>

namespace {

// The worker's part: writes each block it is given, until no more come.
void write_blocks(void* to) {
  PageFile& page = *static_cast<PageFile*>(to);
  PageWriter& w = page.writer;
  std::unique_lock<std::mutex> hold(w.lock);
  for (;;) {
    w.changed.wait(hold, [&w] { return w.waiting || w.ended; });
    if (!w.waiting) return;
    const char* const data = w.data;
    const std::size_t size = w.size;
    hold.unlock();
    const bool whole = write_bytes(page.file, data, size) == size;
    hold.lock();
    w.written = w.written && whole;
    w.waiting = false;
    w.changed.notify_all();
  }
}

// Where the page's bytes go: to the worker, which writes them while the
// page goes on in its other buffer; the last call, without bytes, waits
// until all are written. Where no worker could be started, each block is
// written at once.
bool take(void* to, const char* data, std::size_t size) {
  PageFile& page = *static_cast<PageFile*>(to);
  PageWriter& w = page.writer;
  if (!w.working)
    return size == 0 || write_bytes(page.file, data, size) == size;
  std::unique_lock<std::mutex> hold(w.lock);
  w.changed.wait(hold, [&w] { return !w.waiting; });  // the block before
  if (size == 0) {
    w.ended = true;
    w.changed.notify_all();
    hold.unlock();
    wait_for_worker(w.worker);
    w.working = false;
    return w.written;
  }
  if (!w.written) return false;
  w.data = data;
  w.size = size;
  w.waiting = true;
  w.changed.notify_all();
  return true;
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
  if (!page.started) return;
  page.writer.working = start_worker(page.writer.worker, write_blocks, &page);
  start_preview(page.preview, k, PageSink{take, &page});
}

bool end_page_file(PageFile& page) {
  if (!page.started) return false;
  if (!end_preview(page.preview)) {
    abandon_label_file(page.file);
    return false;
  }
  return replace_label_file(page.file);
}
