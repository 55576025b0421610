#pragma once

#include <climits>
#include <string>
#include <vector>

// The snapshot files the photo booth writes into the writable directory, numbered by SNAP.
namespace snapshots {

// The last number a snapshot can take; the numbers after it start again from 1.
inline constexpr int kLastSnapshotNumber = INT_MAX;
// How many numbers one save tries before it gives up: each taken number costs one call to the
// file system.
inline constexpr int kSnapshotNumberTries = 10000;
// "screenshot<number>.png".
std::string snapshotFileName(int number);
// The writable directory's path (it ends with a separator) followed by the file's name.
std::string snapshotPath(int number);
// The highest n among the files named "screenshot<n>.png" in `directory`; 0 when there are none
// or the directory cannot be read. Files of other names are ignored, and so are numbers no
// snapshot could follow (the last number, and numbers past it).
int highestSnapshotNumber(const std::string& directory);
// The file name a save after snapshot `after` tries at its `attempt` (0 first): the numbers
// after `after`, from 1 again past the last; "" once kSnapshotNumberTries have been tried.
std::string snapshotFileNameAfter(int after, int attempt);
// The n of a path or name ending in "screenshot<n>.png", or -1 for any other.
int snapshotNumberOf(const std::string& path);
// The numbers n >= 1 of the files in `directory` named exactly "screenshot<n>.png", from the
// lowest; empty when there are none or the directory cannot be read.
std::vector<int> snapshotNumbers(const std::string& directory);

}  // namespace snapshots
