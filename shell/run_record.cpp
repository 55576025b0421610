/*
 * Keeps the washed flags behind a range check made before the cast, so car 0, negatives and 6
 * never index the array.
 */
#include "shell/run_record.h"

namespace shell {

void RunRecord::markWashed(int car) {
  if (car >= 1 && car < static_cast<int>(washed_.size())) washed_[static_cast<std::size_t>(car)] = true;
}

bool RunRecord::wasWashed(int car) const {
  return car >= 1 && car < static_cast<int>(washed_.size()) && washed_[static_cast<std::size_t>(car)];
}

RunRecord& runRecord() {
  static RunRecord record;
  return record;
}

}  // namespace shell
