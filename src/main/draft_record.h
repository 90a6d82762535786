// The temporary label file that a run stopped on the way (Ctrl-C, a request
// to end) removes: recorded by its path before it is created and forgotten
// once it is in place or gone, so that no moment passes in which it exists
// unrecorded. Read safely from a signal handler and from the console's
// handler thread alike.

#ifndef CZOLOWKI_MAIN_DRAFT_RECORD_H_
#define CZOLOWKI_MAIN_DRAFT_RECORD_H_

#include <string>

// Records `path` as the temporary file to remove. A path too long for the
// record is not recorded: a stopped run then leaves it behind, as a killed
// one does.
void record_draft(const std::string& path);

// Nothing is to be removed any more.
void forget_draft();

// The recorded path, whole, or null when there is none.
const char* recorded_draft();

#endif  // CZOLOWKI_MAIN_DRAFT_RECORD_H_
