#include "engine/background_work.h"

#include <chrono>
#include <utility>

#include "engine/director.h"
#include "engine/worker_threads.h"

namespace engine {

BackgroundWork::~BackgroundWork() {
  for (Job& job : jobs_) {
    if (job.done.valid()) job.done.wait();
  }
}

void BackgroundWork::start(std::function<void()> work, std::function<void()> finish) {
  std::future<void> done;
  if constexpr (kWorkerThreads) {
    done = std::async(std::launch::async, [work = std::move(work)] {
      work();
      // The codec's per-thread state goes with the thread.
      if (ImageCodec* codec = Director::instance().imageCodec()) codec->releaseThread();
    });
  } else {
    std::promise<void> ran;
    work();
    ran.set_value();
    done = ran.get_future();
  }
  jobs_.push_back({std::move(done), std::move(finish)});
}

void BackgroundWork::collect(bool wait) {
  // Only the leading ended jobs: a later one never reports before an earlier one.
  std::size_t ended = 0;
  for (; ended < jobs_.size(); ++ended) {
    std::future<void>& done = jobs_[ended].done;
    if (wait) {
      done.wait();
    } else if (done.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
      break;
    }
  }
  if (ended == 0) return;
  // A finish may start more work: take the ended ones out before running any.
  std::vector<Job> finished(std::make_move_iterator(jobs_.begin()),
                            std::make_move_iterator(jobs_.begin() + static_cast<std::ptrdiff_t>(ended)));
  jobs_.erase(jobs_.begin(), jobs_.begin() + static_cast<std::ptrdiff_t>(ended));
  for (Job& job : finished) {
    job.done.get();
    if (job.finish) job.finish();
  }
}

}  // namespace engine
