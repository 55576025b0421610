#pragma once

#include <string>

#include "shell/catalogue.h"
#include "shell/sticker_book.h"

// What the game remembers beyond the four globals the scenes route by: which cars have been
// washed, and how many times. It is the sticker book of the writable directory (see
// sticker_book.h): read at launch, written again after every finished wash.
namespace shell {

class RunRecord {
 public:
  // Reads the book kept in `folder` (ending with a separator) and keeps it there from now on.
  void load(const std::string& folder);
  // Car 1..kCarCount had its whole wash finished: one more wash in the book, saved at once when
  // a folder was loaded. Other numbers are ignored.
  void markWashed(int car);
  bool wasWashed(int car) const { return timesWashed(car) > 0; }
  // How many times car 1..kCarCount was washed, in this run and the ones before; 0 for other
  // numbers.
  int timesWashed(int car) const;
  // Forgets every washed car and the folder (a test's fresh start); the file stays as it is.
  void clear() {
    counts_ = {};
    folder_.clear();
  }

 private:
  WashCounts counts_{};
  std::string folder_;  // where the book is kept; empty for none
};

// The running game's record, owned by the shell for the life of the process.
RunRecord& runRecord();

}  // namespace shell
