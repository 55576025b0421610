/*
 * Steps an index through the sorted snapshot numbers; refresh must run before show can find a
 * newly saved one.
 */
#include "photo/photo_pages.h"

#include <algorithm>

#include "photo/snapshot_files.h"

namespace photo {

void PhotoPages::refresh(const std::string& folder) {
  numbers_ = snapshots::snapshotNumbers(folder);
  // Three photos give index 2; with none, size() - 1 would wrap around.
  at_ = numbers_.empty() ? 0 : numbers_.size() - 1;
}

void PhotoPages::show(int number) {
  const auto found = std::find(numbers_.begin(), numbers_.end(), number);
  if (found != numbers_.end()) at_ = static_cast<std::size_t>(found - numbers_.begin());
}

void PhotoPages::older() {
  if (hasOlder()) --at_;
}

void PhotoPages::newer() {
  if (hasNewer()) ++at_;
}

}  // namespace photo
