#include "record_loop.h"

void start_loop(RecordLoop& loop, double a, const BatchPath* path) {
  loop.k = label_constants(a);
  loop.path = path;
  loop.first_stop = path != nullptr ? path->first_stop : first_stop;
  // A block is handed on as soon as there is one, so a line always fits,
  // with kLabelSlack bytes after it.
  loop.labels.resize(kLabelBlock + kLabelLineMax + kLabelSlack);
  loop.size = 0;
}
