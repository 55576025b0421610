#pragma once

#include "shell/catalogue.h"

// What the game remembers of this run beyond the four globals the scenes route by: which cars
// have been washed. It lives in memory only; every launch starts with none, and nothing of it
// is saved.
namespace shell {

class RunRecord {
 public:
  // Car 1..kCarCount had its whole wash finished; other numbers are ignored.
  void markWashed(int car);
  bool wasWashed(int car) const;
  // Forgets every washed car (a new launch, or a test).
  void clear() { washed_ = {}; }

 private:
  // Indexed by car number 1..kCarCount; index 0 is unused.
  PerCar<bool> washed_{};
};

// The running game's record, owned by the shell for the life of the process.
RunRecord& runRecord();

}  // namespace shell
