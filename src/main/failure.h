// Why a folder or a file could not be used, in the words a message gives
// it: what the system said, or what the program found.

#ifndef CZOLOWKI_MAIN_FAILURE_H_
#define CZOLOWKI_MAIN_FAILURE_H_

enum class Failure {
  none,           // nothing failed (a search: nothing matched)
  folder,         // the name is a folder's
  not_a_file,     // a FIFO, a device, a socket
  no_permission,  // the runner may not
  read_only,      // the file is read-only, or may not be changed
  held,           // another program keeps the file open
  disk_full,
  name_too_long,
  invalid_name,  // a name Windows does not take (from a share of Linux)
  gone,          // nothing (any more) at that name
  read_error,    // the disk did not give what it holds
  other,         // see the system's error number
  // The program's own findings:
  measurement_file,  // the label file is the measurement file itself
  not_utf16,         // a file begun as UTF-16 is not
  changed,           // a file changed while it was read
  no_labels,         // no line of a file gave a label, for want of numbers
  dangling_link,     // a link to nothing
  kinds,             // how many kinds there are (no failure itself)
};

// A failure and, for `other`, the system's number for it.
struct Why {
  Failure failure = Failure::none;
  long code = 0;
};

// Keeps in `why` the first failure it is told of: what went wrong first
// says best what went wrong.
inline void note(Why& why, const Why& now) {
  if (why.failure == Failure::none) why = now;
}

#endif  // CZOLOWKI_MAIN_FAILURE_H_
