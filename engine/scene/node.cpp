/*
 * Keeps the scene graph's tree, turns node properties into transforms and walks the tree to draw
 * it. Adding a child or changing its z only marks the parent's list dirty; the sort waits until
 * the list is next read or drawn. Actions and timers live in the director's managers, filed under
 * the node's address, so both removal and destruction clear them there. A removed node is handed
 * to the director, which frees it at the end of the frame.
 */
#include "engine/scene/node.h"

#include <algorithm>

#include "engine/action/action.h"
#include "engine/director.h"

namespace engine {
namespace {
// One counter serves every parent, so no two arrivals tie. Counting starts at 1, and adding a node
// again gives it a new, later number.
std::uint64_t nextOrderOfArrival() {
  static std::uint64_t counter = 0;
  return ++counter;
}
// One thread makes and destroys nodes, so a plain count will do.
std::size_t liveNodes = 0;
}  // namespace

Node::Node() { ++liveNodes; }

std::size_t Node::liveCount() { return liveNodes; }

Node::~Node() {
  --liveNodes;
  *alive_ = false;
  // The managers know this node by its bare address, so its entries must go before the memory
  // does. This also means the director has to be usable whenever a node is destroyed.
  Director& director = Director::instance();
  director.actionManager().removeAllFor(this);
  director.scheduler().unscheduleAllFor(this);
  if (!touchListeners_.empty()) director.forgetTouchClaims(this);
  // Children go with the vector; they unregister themselves the same way.
}

void Node::addChildNode(std::unique_ptr<Node> child, int z) {
  if (!child) return;
  child->parent_ = this;
  child->z_ = z;
  child->orderOfArrival_ = nextOrderOfArrival();
  child->removed_ = false;
  children_.push_back(std::move(child));
  childrenDirty_ = true;
}

void Node::removeFromParent() {
  if (parent_ == nullptr) return;
  Node* parent = parent_;
  auto it = std::find_if(parent->children_.begin(), parent->children_.end(),
                         [this](const std::unique_ptr<Node>& child) { return child.get() == this; });
  if (it == parent->children_.end()) return;
  // Ownership is taken out before the erase; erasing a slot that still owned the node would
  // destroy it in the middle of its own method.
  std::unique_ptr<Node> self = std::move(*it);
  parent->children_.erase(it);
  parent_ = nullptr;
  stopSubtree();
  Director::instance().releaseAtEndOfFrame(std::move(self));
}

// Marks the whole subtree, not just its top, so a NodeHandle on any descendant reads null at once,
// though the memory is still there.
void Node::stopSubtree() {
  removed_ = true;
  Director& director = Director::instance();
  director.actionManager().removeAllFor(this);
  director.scheduler().unscheduleAllFor(this);
  for (const std::unique_ptr<Node>& child : children_) child->stopSubtree();
}

const std::vector<std::unique_ptr<Node>>& Node::children() {
  sortChildren();
  return children_;
}

void Node::setLocalZOrder(int z) {
  z_ = z;
  if (parent_ != nullptr) parent_->childrenDirty_ = true;
}

void Node::sortChildren() {
  if (!childrenDirty_) return;
  childrenDirty_ = false;
  // With children given as z/arrival, 0/5, -1/6 and 0/3 become -1/6, 0/3, 0/5. Removal leaves the
  // rest in order, so it need not set the dirty flag.
  std::stable_sort(children_.begin(), children_.end(),
                   [](const std::unique_ptr<Node>& a, const std::unique_ptr<Node>& b) {
                     if (a->z_ != b->z_) return a->z_ < b->z_;
                     return a->orderOfArrival_ < b->orderOfArrival_;
                   });
}

// The rightmost factor acts on a point first: shift by the anchor, scale, rotate, then move. For
// content 100 x 50, anchor (0.5, 0.5), scale 2 and position (10, 20), the corner (0, 0) goes to
// (-50, -25), (-100, -50) and ends at (-90, -30).
Affine Node::nodeToParentTransform() const {
  const Vec2 anchorInPoints{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
  // The anchor point is the pivot of scale and rotation and sits at the position, unless the
  // node ignores it (then the bottom-left corner sits at the position).
  // Every node of every frame comes here: the steps that change nothing are left out.
  Affine transform = Affine::translation(position_.x, position_.y);
  if (ignoreAnchor_) transform = transform * Affine::translation(anchorInPoints.x, anchorInPoints.y);
  if (rotation_ != 0.0f) transform = transform * Affine::rotationClockwise(rotation_);
  if (scaleX_ != 1.0f || scaleY_ != 1.0f) transform = transform * Affine::scaling(scaleX_, scaleY_);
  if (anchorInPoints.x != 0.0f || anchorInPoints.y != 0.0f) {
    transform = transform * Affine::translation(-anchorInPoints.x, -anchorInPoints.y);
  }
  return transform;
}

Affine Node::nodeToWorldTransform() const {
  Affine transform = nodeToParentTransform();
  for (const Node* ancestor = parent_; ancestor != nullptr; ancestor = ancestor->parent_) {
    // Each ancestor multiplies from the left because its transform applies after those below it.
    transform = ancestor->nodeToParentTransform() * transform;
  }
  return transform;
}

Rect Node::boundingBox() const {
  return nodeToParentTransform().applyToRect(Rect{0, 0, contentSize_.width, contentSize_.height});
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const { return nodeToWorldTransform().inverted().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }

Action* Node::runAction(std::unique_ptr<Action> action) {
  if (!action) return nullptr;
  Director& director = Director::instance();
  return director.actionManager().add(this, std::move(action), director.frameCount());
}

void Node::stopAllActions() { Director::instance().actionManager().removeAllFor(this); }

void Node::stopAction(Action* action) { Director::instance().actionManager().remove(action); }

int Node::numberOfRunningActions() const { return Director::instance().actionManager().countFor(this); }

void Node::schedule(const std::string& key, TimerCallback callback, float interval, int repeat, float delay) {
  Director& director = Director::instance();
  director.scheduler().schedule(this, key, std::move(callback), interval, repeat, delay, director.frameCount());
}

void Node::scheduleOnce(const std::string& key, TimerCallback callback, float delay) {
  // Repeat 0 means no calls after the first.
  schedule(key, std::move(callback), 0.0f, 0, delay);
}

void Node::unschedule(const std::string& key) { Director::instance().scheduler().unschedule(this, key); }

void Node::unscheduleAll() { Director::instance().scheduler().unscheduleAllFor(this); }

bool Node::isScheduled(const std::string& key) const { return Director::instance().scheduler().isScheduled(this, key); }

void Node::scheduleUpdate() {
  // The timer takes the key "update", so a caller's own timer under that key would collide with
  // it.
  schedule(
      "update", [this](float dt) { update(dt); }, 0.0f);
}

void Node::unscheduleUpdate() { unschedule("update"); }

void Node::addTouchListener(TouchListener listener) { touchListeners_.push_back(std::move(listener)); }

void Node::addKeyListener(KeyListener listener) { keyListeners_.push_back(std::move(listener)); }

void Node::visit(Renderer& renderer, const Affine& parentToWorld) {
  if (!visible_) return;
  const Affine toWorld = parentToWorld * nodeToParentTransform();
  sortChildren();
  if (opensKept_) renderer.beginKeptPicture();
  std::size_t i = 0;
  // Children with negative z draw behind this node's own content. The index carries on into the
  // second loop, so the list must be sorted before this point.
  for (; i < children_.size() && children_[i]->z_ < 0; ++i) children_[i]->visit(renderer, toWorld);
  if (backdrop_) {
    renderer.beginBackdrop();
    draw(renderer, toWorld);
    renderer.endBackdrop();
  } else {
    draw(renderer, toWorld);
  }
  for (; i < children_.size(); ++i) children_[i]->visit(renderer, toWorld);
  if (closesKept_) renderer.endKeptPicture();
}

void Node::visit() {
  // Starts from the parent's transform, since the other visit multiplies in this node's own.
  const Affine parentToWorld = parent_ != nullptr ? parent_->nodeToWorldTransform() : Affine::identity();
  visit(Director::instance().renderer(), parentToWorld);
}

}  // namespace engine
