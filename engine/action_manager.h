#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/action/action.h"

namespace engine {

class Node;

// Runs every node's actions each frame, in the order they were started.
class ActionManager {
 public:
  // Starts `action` on `target` now; it first advances in the next frame's tick.
  Action* add(Node* target, std::unique_ptr<Action> action, std::uint64_t frame);
  void remove(Action* action);
  void removeAllFor(const Node* target);
  int countFor(const Node* target) const;
  // Advances the actions that were started before `frame`.
  void tick(double dt, std::uint64_t frame);
  void clear();
  // Number of actions running, over all nodes.
  std::size_t size() const;

 private:
  struct Entry {
    Node* target;
    std::unique_ptr<Action> action;
    std::uint64_t startFrame;
    bool alive;
  };
  void compact();

  std::vector<Entry> entries_;
  bool ticking_ = false;
  bool dirty_ = false;
};

}  // namespace engine
