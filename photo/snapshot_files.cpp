#include "photo/snapshot_files.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "engine/director.h"

namespace snapshots {
namespace {

// The snapshot's file name, with SNAP for the number.
constexpr std::string_view kNameFormat = "screenshot%d.png";
constexpr std::size_t kNumberAt = kNameFormat.find("%d");
constexpr std::string_view kPrefix = kNameFormat.substr(0, kNumberAt);
constexpr std::string_view kSuffix = kNameFormat.substr(kNumberAt + 2);

// The n of "screenshot<n>.png", or -1 for any other name. A number past the last one counts as
// the last.
int snapshotNumber(std::string_view name) {
  if (name.size() <= kPrefix.size() + kSuffix.size() || !name.starts_with(kPrefix) || !name.ends_with(kSuffix)) {
    return -1;
  }
  const std::string_view digits = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
  int number = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (end != digits.data() + digits.size()) return -1;
  if (error == std::errc::result_out_of_range && digits.front() != '-') return kLastSnapshotNumber;
  if (error != std::errc{} || number < 0) return -1;
  return number;
}

}  // namespace

std::string snapshotFileName(int number) {
  return std::string(kPrefix) + std::to_string(number) + std::string(kSuffix);
}

std::string snapshotPath(int number) {
  return engine::Director::instance().fileUtils().writablePath() + snapshotFileName(number);
}

int highestSnapshotNumber(const std::string& directory) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::directory_iterator it(directory, error);
  int highest = 0;
  for (const fs::directory_iterator end; !error && it != end; it.increment(error)) {
    std::error_code notAFile;
    if (!it->is_regular_file(notAFile)) continue;
    const int number = snapshotNumber(it->path().filename().string());
    // A stray name at the last number (or past it) would leave no number to go on with.
    if (number < kLastSnapshotNumber) highest = std::max(highest, number);
  }
  return highest;
}

std::string snapshotFileNameAfter(int after, int attempt) {
  if (attempt < 0 || attempt >= kSnapshotNumberTries) return {};
  const std::int64_t span = kLastSnapshotNumber;  // the numbers 1..last
  const std::int64_t from = std::clamp<std::int64_t>(after, 0, span);
  const auto number = static_cast<int>((from + attempt) % span + 1);
  return snapshotFileName(number);
}

int snapshotNumberOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return snapshotNumber(std::string_view(path).substr(slash == std::string::npos ? 0 : slash + 1));
}

std::vector<int> snapshotNumbers(const std::string& directory) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::directory_iterator it(directory, error);
  std::vector<int> numbers;
  for (const fs::directory_iterator end; !error && it != end; it.increment(error)) {
    std::error_code notAFile;
    if (!it->is_regular_file(notAFile)) continue;
    const std::string name = it->path().filename().string();
    const int number = snapshotNumber(name);
    // Only a name the booth could have written: "screenshot007.png" or a number past the last
    // one is not a page of its own.
    if (number >= 1 && snapshotFileName(number) == name) numbers.push_back(number);
  }
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

}  // namespace snapshots
