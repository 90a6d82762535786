// The temporary files that a run stopped on the way (Ctrl-C, a request to
// end) removes: the label file's and the preview page's, each recorded by
// its path before it is created and forgotten once it is in place or gone,
// so that no moment passes in which it exists unrecorded. Read safely from
// a signal handler and from the console's handler thread alike.

#ifndef CZOLOWKI_MAIN_DRAFT_RECORD_H_
#define CZOLOWKI_MAIN_DRAFT_RECORD_H_

#include <string>

// The records, one for each temporary file a run may have at a time.
constexpr int kLabelFileDraft = 0;
constexpr int kPageDraft = 1;
constexpr int kDraftRecords = 2;

// Records `path` as the temporary file of record `which` to remove. A path
// too long for the record is not recorded: a stopped run then leaves it
// behind, as a killed one does.
void record_draft(int which, const std::string& path);

// Nothing of record `which` is to be removed any more.
void forget_draft(int which);

// The path of record `which`, whole, or null when there is none.
const char* recorded_draft(int which);

#endif  // CZOLOWKI_MAIN_DRAFT_RECORD_H_
