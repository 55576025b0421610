#pragma once

#include <climits>
#include <string>
#include <vector>

// The snapshot files the photo booth writes into the writable directory, numbered by SNAP.
namespace snapshots {

// The last number a snapshot can take: once SNAP reaches it, no snapshot is saved any more.
inline constexpr int kLastSnapshotNumber = INT_MAX;
// "screenshot<number>.png".
std::string snapshotFileName(int number);
// The writable directory's path (it ends with a separator) followed by the file's name.
std::string snapshotPath(int number);
// The highest n among the files named "screenshot<n>.png" in `directory` (INT_MAX for a number
// past it); 0 when there are none or the directory cannot be read. Files of other names are
// ignored.
int highestSnapshotNumber(const std::string& directory);
// The numbers n >= 1 of the files in `directory` named exactly "screenshot<n>.png", from the
// lowest; empty when there are none or the directory cannot be read.
std::vector<int> snapshotNumbers(const std::string& directory);

}  // namespace snapshots
