#include "shell/run_record.h"

namespace shell {

void RunRecord::markWashed(int car) {
  if (isCar(car)) washed_[static_cast<std::size_t>(car)] = true;
}

bool RunRecord::wasWashed(int car) const {
  return isCar(car) && washed_[static_cast<std::size_t>(car)];
}

RunRecord& runRecord() {
  static RunRecord record;
  return record;
}

}  // namespace shell
