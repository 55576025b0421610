#pragma once

#include <memory>

#include "engine/scene/node.h"

namespace engine {

// A weak reference to a node of the tree: reads as null once the node has been removed from
// its parent or destroyed, so a scene can keep nodes that remove themselves (bursts, emitters
// that end) without ever touching freed memory. Copyable; null by default.
template <class T>
class NodeHandle {
 public:
  NodeHandle() = default;
  // A handle on `node` (which may be null).
  NodeHandle(T* node) : node_(node), life_(node != nullptr ? node->lifeline() : nullptr) {}  // NOLINT: implicit by design

  // The node, or null when it is gone or was never set.
  T* get() const { return alive() ? node_ : nullptr; }
  T* operator->() const { return get(); }
  explicit operator bool() const { return alive(); }
  void reset() { *this = NodeHandle(); }

 private:
  bool alive() const { return life_ != nullptr && *life_ && !node_->isRemoved(); }

  T* node_ = nullptr;
  std::shared_ptr<const bool> life_;
};

}  // namespace engine
