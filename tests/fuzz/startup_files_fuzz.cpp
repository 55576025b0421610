// libFuzzer target: any bytes, read as the start-up reads its files and names: as the text of a
// user-dirs.dirs file, and, line by line, as names in the photo folder. Beyond crashes,
// sanitizer reports and hangs, a fault is:
//   - a Pictures folder that is not an absolute path, or ends in a slash (other than "/");
//   - a photo number outside 0..INT_MAX, or a next photo name whose number does not follow it
//     (1 after the last number), or that does not read back as that number.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>

#include "app/pictures_folder.h"
#include "photo/snapshot_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (const std::optional<std::string> pictures = app::picturesDirFromUserDirs(text, "/home/player")) {
    if (pictures->empty() || pictures->front() != '/') std::abort();
    if (pictures->size() > 1 && pictures->back() == '/') std::abort();
  }
  std::istringstream lines(text);
  std::string name;
  while (std::getline(lines, name)) {
    const int number = snapshots::snapshotNumberOf(name);
    if (number < -1) std::abort();
    if (number < 0) continue;
    const std::string next = snapshots::snapshotFileNameAfter(number, 0);
    const int nextNumber = snapshots::snapshotNumberOf(next);
    const int expected = number >= snapshots::kLastSnapshotNumber ? 1 : number + 1;
    if (nextNumber != expected) std::abort();
    if (!snapshots::snapshotFileNameAfter(number, snapshots::kSnapshotNumberTries).empty()) std::abort();
  }
  return 0;
}
