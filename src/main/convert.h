// The conversion of measurement files into label files.

#ifndef CZOLOWKI_MAIN_CONVERT_H_
#define CZOLOWKI_MAIN_CONVERT_H_

#include <string>
#include <vector>

#include "label_file.h"
#include "platform.h"
#include "receiver.h"
#include "record_loop.h"

// What a run keeps from one measurement file to the next, made once: the
// block files are read into, the record loop with the way this processor
// computes batches fastest, and what the names of temporary files are made
// from.
struct Run {
  std::vector<char> block;
  Loop loop;
  LabelFile label_file;  // its paths keep their room
  DraftNames names;
};

// A run with text height `a`.
Run start_run(double a);

// Reads the measurement file `name` in the folder `in` up to its end or its
// first empty line and writes one label line for each record into the label
// file of the same name in the folder `out`. Says on standard output what it
// could not do: a file that does not open, a line that is not a complete
// record or whose numbers are too large for a label, a measurement file
// that could not be read to its end (or, begun as UTF-16, is not), a label
// file that could not be written
// in full or is the measurement file itself. The label file is replaced only
// by a whole new one: after any failure the earlier label file of that name
// is left as it was. Where `also` is not null (the preview page), it is
// told of the file too, as a receiver of the run (receiver.h). Returns how
// the file ended: converted when the new label file is in place; and in
// `why` the reason said with the message where it was not.
FileResult convert(Run& run, const std::string& name, Receiver* also, Why& why);

// True where the folder `in` holds a measurement file and the folder `out`
// is there; otherwise says on standard output what is wrong, as
// convert_all does.
bool folders_ready();

// Converts every measurement file in the folder `in`, in the order of the
// search, into the folder `out`, at text height `a`, and says on standard
// output what it could not do, the search included, and where standard
// output is a terminal or console, how many label files it wrote. With
// `preview`, it also writes the page of the run's labels (podglad.html) in
// the working folder, as carefully as a label file, says where it is, and
// where the program has a window of its own, shows it in the browser.
// Returns the exit status: -1 where `in` holds no measurement file or
// can't be searched, or there is no folder `out`; 1 where a measurement
// file could not be converted or the page not written; 0 otherwise.
int convert_all(double a, bool preview);

#endif  // CZOLOWKI_MAIN_CONVERT_H_
