/*
 * Keeps running actions in one vector, in start order, and steps them once per frame. Removal
 * marks an entry dead and sets a dirty flag; compact() drops dead entries at once, or at the end
 * of a tick if one is running. The tick loop's indices therefore stay valid while actions add or
 * remove others.
 */
#include "engine/action_manager.h"

#include <algorithm>

namespace engine {

// The caller gets a non-owning pointer, good until the entry is compacted away. The action must
// not be null, and it starts before it is in the list.
Action* ActionManager::add(Node* target, std::unique_ptr<Action> action, std::uint64_t frame) {
  Action* raw = action.get();
  raw->startWithTarget(target);
  entries_.push_back({target, std::move(action), frame, true});
  return raw;
}

void ActionManager::remove(Action* action) {
  for (Entry& entry : entries_) {
    if (entry.alive && entry.action.get() == action) {
      entry.alive = false;
      entry.action->cancel();
      dirty_ = true;
    }
  }
  if (!ticking_) compact();
}

void ActionManager::removeAllFor(const Node* target) {
  for (Entry& entry : entries_) {
    if (entry.target == target) {
      if (entry.alive) entry.action->cancel();
      entry.alive = false;
      // Dead entries can outlast this call during a tick, so the pointer to the node is dropped
      // now.
      entry.target = nullptr;
      dirty_ = true;
    }
  }
  if (!ticking_) compact();
}

int ActionManager::countFor(const Node* target) const {
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [target](const Entry& entry) {
    return entry.alive && entry.target == target;
  }));
}

void ActionManager::tick(double dt, std::uint64_t frame) {
  ticking_ = true;
  // Actions started during this tick are appended and wait for the next frame.
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // An action added with frame 7 is skipped by tick 7 and first steps in tick 8.
    if (!entries_[i].alive || entries_[i].startFrame >= frame) continue;
    // Growth moves the owning pointers, not the actions, so this raw pointer survives the step.
    Action* action = entries_[i].action.get();
    action->step(dt);
    // The vector may have grown during the step; index again.
    if (entries_[i].alive && action->isDone()) {
      entries_[i].alive = false;
      dirty_ = true;
    }
  }
  ticking_ = false;
  compact();
}

void ActionManager::clear() {
  for (Entry& entry : entries_) entry.alive = false;
  dirty_ = true;
  if (!ticking_) compact();
}

std::size_t ActionManager::size() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& entry) { return entry.alive; }));
}

void ActionManager::compact() {
  if (!dirty_) return;
  dirty_ = false;
  // Move dead entries out first: destroying an action may end objects that call back in here.
  std::vector<Entry> dead;
  // The stable form keeps the survivors in start order.
  auto split = std::stable_partition(entries_.begin(), entries_.end(), [](const Entry& entry) { return entry.alive; });
  std::move(split, entries_.end(), std::back_inserter(dead));
  entries_.erase(split, entries_.end());
}

}  // namespace engine
