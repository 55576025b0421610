#pragma once

#include <functional>
#include <future>
#include <vector>

namespace engine {

// Work the frame should not wait for (a photo's encoding and writing), run on a thread of its
// own, and what the game does with its outcome, run back on the game's thread when collected.
// Finishes run in the order the work started.
class BackgroundWork {
 public:
  BackgroundWork() = default;
  BackgroundWork(const BackgroundWork&) = delete;
  BackgroundWork& operator=(const BackgroundWork&) = delete;
  // Waits for the work still running; its finishes are dropped.
  ~BackgroundWork();

  // Starts `work` on a worker thread (on the spot where there are no threads); `finish` runs
  // on the caller's thread from collect(). `work` must touch nothing the game's thread uses.
  void start(std::function<void()> work, std::function<void()> finish);
  // Runs the finishes of the work that has ended; with `wait`, first waits for all of it, so
  // that every outcome lands at the same point of the frame whatever the threads did.
  void collect(bool wait);
  // Work started and not yet collected.
  std::size_t pending() const { return jobs_.size(); }

 private:
  struct Job {
    std::future<void> done;
    std::function<void()> finish;
  };
  std::vector<Job> jobs_;
};

}  // namespace engine
