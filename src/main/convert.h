// The conversion of measurement files into label files.

#ifndef CZOLOWKI_MAIN_CONVERT_H_
#define CZOLOWKI_MAIN_CONVERT_H_

#include <string>

// True where the folder `in` holds a measurement file and the folder `out`
// is there; otherwise says on standard output what is wrong, as
// convert_all does.
bool folders_ready();

// Where `folder` is the folder in of a working folder (named in, in any
// letter case, beside in and out), says that that one is the working
// folder.
void say_if_in_of_working_folder(const std::string& folder);

// What a run did, file by file and line by line.
struct RunCounts {
  long written = 0, reported = 0;  // label files written; files not
  long skipped_lines = 0, doubtful_lines = 0;
};

// Says that the run is over, with `counts`, and after a run in several
// working folders (or where some were `left_out`) how many.
void say_done(const RunCounts& counts, long folders, long left_out);

// Converts every measurement file in the folder `in`, in the order of the
// search, into the folder `out`, at text height `a`, and says on standard
// output what it could not do, the search included, and where standard
// output is a terminal or console and `counts` is null, how many label
// files it wrote; where `counts` is not null, adds what it did to them. With
// `preview`, it also writes the page of the run's labels (podglad.html) in
// the working folder, as carefully as a label file, says where it is, and
// where the program has a window of its own, shows it in the browser.
// Returns the exit status: -1 where `in` holds no measurement file or
// can't be searched, or there is no folder `out`; 1 where a measurement
// file could not be converted or the page not written; 0 otherwise.
int convert_all(double a, bool preview, RunCounts* counts = nullptr);

#endif  // CZOLOWKI_MAIN_CONVERT_H_
