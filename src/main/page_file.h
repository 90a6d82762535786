// The preview page written as a label file is: under a temporary name in
// the working folder while the run makes it, every write checked, and put
// in place of the earlier page in one step once it is whole; whatever
// fails, the earlier page stays as it was.

#ifndef CZOLOWKI_MAIN_PAGE_FILE_H_
#define CZOLOWKI_MAIN_PAGE_FILE_H_

#include <condition_variable>
#include <cstddef>
#include <mutex>

#include "label.h"
#include "label_file.h"
#include "platform.h"
#include "preview.h"

// The page's name in the working folder.
constexpr const char* kPageName = "podglad.html";

// The page's blocks on their way to its temporary file, written by a worker
// of their own while the run goes on: each block as the page hands it on,
// once the one before it is written.
struct PageWriter {
  Worker worker;
  bool working = false;  // the worker was started (else blocks go at once)
  std::mutex lock;
  std::condition_variable changed;
  const char* data = nullptr;  // the block to write, while `waiting`
  std::size_t size = 0;
  bool waiting = false;  // a block waits for the worker
  bool ended = false;    // no more blocks come
  bool written = true;   // every block so far reached the file whole
};

// The page being written.
struct PageFile {
  LabelFile file;
  Preview preview;
  PageWriter writer;
  bool started = false;  // its temporary file is there
};

// Starts the page of a run whose label lines have `k`'s height, in a
// temporary file named from `names`. Where that can't be made (the page
// may not be replaced, or the folder not written), page.started stays
// false and the run goes on without it.
void start_page_file(PageFile& page, DraftNames& names,
                     const LabelConstants& k);

// Ends the page and puts it in place. True when the new page is in place;
// false when it could not be started or written whole.
bool end_page_file(PageFile& page);

#endif  // CZOLOWKI_MAIN_PAGE_FILE_H_
