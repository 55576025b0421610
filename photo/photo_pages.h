#pragma once

#include <string>
#include <vector>

// The pages of the photo booth's album: the numbered snapshots ("screenshot<n>.png") in the
// writable directory, oldest first, and the one on show.
namespace photo {

class PhotoPages {
 public:
  // Reads which snapshots `folder` holds now and shows the newest (none when there are none).
  void refresh(const std::string& folder);
  // Shows snapshot `number` when the album holds it; otherwise leaves the page as it was.
  void show(int number);
  // Pages one photo older (towards 1) or newer; nothing at either end.
  void older();
  void newer();

  bool empty() const { return numbers_.empty(); }
  // The number of the snapshot on show; 0 for an empty album.
  int shown() const { return numbers_.empty() ? 0 : numbers_[at_]; }
  bool hasOlder() const { return !numbers_.empty() && at_ > 0; }
  bool hasNewer() const { return !numbers_.empty() && at_ + 1 < numbers_.size(); }
  // How many photos the album holds, and the page on show among them (1 = the oldest).
  int count() const { return static_cast<int>(numbers_.size()); }
  int page() const { return numbers_.empty() ? 0 : static_cast<int>(at_) + 1; }

 private:
  std::vector<int> numbers_;  // ascending
  std::size_t at_ = 0;
};

}  // namespace photo
