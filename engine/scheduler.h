#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Node;

// Runs timed call-backs each frame, in the order they were scheduled.
class Scheduler {
 public:
  using Callback = std::function<void(float)>;

  // Schedules `callback` under (`target`, `key`): every `interval` seconds (0 = every frame),
  // `repeat` times after the first (-1 = forever); the first call comes after `delay` when it is
  // above 0, else after `interval`. An existing (target, key) only gets the new interval.
  void schedule(Node* target, const std::string& key, Callback callback, double interval, int repeat, double delay,
                std::uint64_t frame);
  void unschedule(const Node* target, const std::string& key);
  void unscheduleAllFor(const Node* target);
  bool isScheduled(const Node* target, const std::string& key) const;
  // Number of timers scheduled now, over all nodes.
  std::size_t size() const;
  // Runs the timers that were scheduled before `frame`.
  void tick(double dt, std::uint64_t frame);
  void clear();

 private:
  struct Timer {
    Node* target;
    std::string key;
    std::shared_ptr<Callback> callback;
    double interval;
    int repeatsLeft;  // -1 = forever
    double delay;
    double elapsed;
    bool fired;
    std::uint64_t addedFrame;
    bool alive;
  };
  void compact();

  std::vector<Timer> timers_;
  bool ticking_ = false;
  bool dirty_ = false;
};

}  // namespace engine
