/*
 * Counts finished washes in memory and writes the whole book out after each one, provided load was
 * given a folder; out-of-range car numbers change nothing.
 */
#include "shell/run_record.h"

namespace shell {

void RunRecord::load(const std::string& folder) {
  folder_ = folder;
  counts_ = readStickerBook(folder);
}

void RunRecord::markWashed(int car) {
  if (!isCar(car)) return;
  ++counts_[static_cast<std::size_t>(car)];
  if (!folder_.empty()) writeStickerBook(folder_, counts_);
}

int RunRecord::timesWashed(int car) const { return isCar(car) ? counts_[static_cast<std::size_t>(car)] : 0; }

RunRecord& runRecord() {
  static RunRecord record;
  return record;
}

}  // namespace shell
