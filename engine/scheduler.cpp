/*
 * Keeps all timers in one vector and lets tick() run those that are due, in the order they were
 * added. Removing a timer only marks it dead; compact() erases the dead ones, and not before the
 * tick has ended, so indices hold while call-backs add or remove timers. tick() passes over a
 * timer until a frame later than the one it was added in.
 */
#include "engine/scheduler.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {
constexpr double kTimeEpsilon = 1e-7;
// A frame that stalled for long does not replay more than this many calls of one timer.
constexpr int kMaxCatchUpCalls = 100;
}  // namespace

void Scheduler::schedule(Node* target, const std::string& key, Callback callback, double interval, int repeat,
                         double delay, std::uint64_t frame) {
  for (Timer& timer : timers_) {
    if (timer.alive && timer.target == target && timer.key == key) {
      timer.interval = interval;
      return;
    }
  }
  timers_.push_back({target, key, std::make_shared<Callback>(std::move(callback)), interval < 0 ? 0 : interval,
                     repeat, delay < 0 ? 0 : delay, 0.0, false, frame, true});
}

void Scheduler::unschedule(const Node* target, const std::string& key) {
  for (Timer& timer : timers_) {
    if (timer.alive && timer.target == target && timer.key == key) {
      timer.alive = false;
      dirty_ = true;
    }
  }
  if (!ticking_) compact();
}

void Scheduler::unscheduleAllFor(const Node* target) {
  for (Timer& timer : timers_) {
    if (timer.target == target) {
      timer.alive = false;
      // The entry may outlast the node until compact() runs, so it must not keep the pointer.
      timer.target = nullptr;
      dirty_ = true;
    }
  }
  if (!ticking_) compact();
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
  return std::any_of(timers_.begin(), timers_.end(), [&](const Timer& timer) {
    return timer.alive && timer.target == target && timer.key == key;
  });
}

void Scheduler::tick(double dt, std::uint64_t frame) {
  ticking_ = true;
  // Fixed before the loop: timers that call-backs append during this tick wait for a later one.
  const std::size_t count = timers_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (!timers_[i].alive || timers_[i].addedFrame >= frame) continue;
    timers_[i].elapsed += dt;
    // Pays off a long frame in several calls: an interval of 0.1 and a dt of 0.35 give three calls
    // and leave 0.05 for the next tick.
    for (int calls = 0; calls < kMaxCatchUpCalls; ++calls) {
      Timer& timer = timers_[i];
      if (!timer.alive) break;
      const double due = (!timer.fired && timer.delay > 0.0) ? timer.delay : timer.interval;
      if (timer.elapsed < due - kTimeEpsilon) break;
      const float argument = static_cast<float>(timer.interval > 0.0 ? due : timer.elapsed);
      timer.elapsed = timer.interval > 0.0 ? std::max(0.0, timer.elapsed - due) : 0.0;
      timer.fired = true;
      // A repeat of 2 makes three calls: the count goes 2, 1, 0, and the third call finds 0. The
      // timer is dead before that last call-back runs, so the call-back can schedule the same key
      // afresh.
      if (timer.repeatsLeft == 0) {
        timer.alive = false;
        dirty_ = true;
      } else if (timer.repeatsLeft > 0) {
        --timer.repeatsLeft;
      }
      // Hold the call-back: it may unschedule itself or schedule others, which can move the vector.
      const std::shared_ptr<Callback> callback = timer.callback;
      const bool everyFrame = timer.interval <= 0.0;
      (*callback)(argument);
      // With an interval of 0 the timer would be due again at once and run up to the catch-up
      // limit.
      if (everyFrame) break;
    }
  }
  ticking_ = false;
  compact();
}

void Scheduler::clear() {
  for (Timer& timer : timers_) timer.alive = false;
  dirty_ = true;
  if (!ticking_) compact();
}

std::size_t Scheduler::size() const {
  return static_cast<std::size_t>(
      std::count_if(timers_.begin(), timers_.end(), [](const Timer& timer) { return timer.alive; }));
}

void Scheduler::compact() {
  if (!dirty_) return;
  dirty_ = false;
  // Dead timers are destroyed on return, once timers_ is whole again, because freeing a call-back
  // can destroy objects it captured, and their destructors may call the scheduler.
  std::vector<Timer> dead;
  auto split = std::stable_partition(timers_.begin(), timers_.end(), [](const Timer& timer) { return timer.alive; });
  std::move(split, timers_.end(), std::back_inserter(dead));
  timers_.erase(split, timers_.end());
}

}  // namespace engine
