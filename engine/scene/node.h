#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/affine.h"
#include "engine/core/color.h"
#include "engine/core/geometry.h"
#include "engine/input.h"

namespace engine {

class Action;
class Renderer;

// A node of the scene graph. The tree owns its nodes: addChild takes ownership and returns a
// plain pointer that stays valid until the node is removed and the frame ends.
class Node {
 public:
  Node();
  virtual ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  // Name of the class, as scene changes report it.
  virtual const char* className() const { return "Node"; }
  // Nodes alive in the process now, in a tree or not (leak checks: scene churn, storms).
  static std::size_t liveCount();

  // --- tree ---
  // Adds `child` at z-order `z`; ties keep insertion order. Returns the child.
  template <class T>
  T* addChild(std::unique_ptr<T> child, int z = 0) {
    T* raw = child.get();
    addChildNode(std::unique_ptr<Node>(std::move(child)), z);
    return raw;
  }
  // Detaches this node: its actions and timers (and its subtree's) stop now, the memory goes
  // at the end of the frame.
  void removeFromParent();
  Node* parent() const { return parent_; }
  // Children in draw order (z, then insertion).
  const std::vector<std::unique_ptr<Node>>& children();
  void setLocalZOrder(int z);
  int localZOrder() const { return z_; }

  // --- geometry ---
  void setPosition(Vec2 position) { position_ = position; }
  void setPosition(float x, float y) { position_ = {x, y}; }
  Vec2 position() const { return position_; }
  void setAnchorPoint(Vec2 anchor) { anchor_ = anchor; }
  Vec2 anchorPoint() const { return anchor_; }
  void setContentSize(Size size) { contentSize_ = size; }
  Size contentSize() const { return contentSize_; }
  void setScale(float scale) {
    scaleX_ = scale;
    scaleY_ = scale;
  }
  void setScale(float sx, float sy) {
    scaleX_ = sx;
    scaleY_ = sy;
  }
  void setScaleX(float sx) { scaleX_ = sx; }
  void setScaleY(float sy) { scaleY_ = sy; }
  float scaleX() const { return scaleX_; }
  float scaleY() const { return scaleY_; }
  // Degrees; positive turns clockwise on screen.
  void setRotation(float degrees) { rotation_ = degrees; }
  float rotation() const { return rotation_; }
  // When set (layers and scenes), the position is the bottom-left corner, whatever the anchor.
  void setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchor_ = ignore; }
  bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

  // Transform from this node's space into its parent's.
  Affine nodeToParentTransform() const;
  // Transform from this node's space into world (scene) space.
  Affine nodeToWorldTransform() const;
  // The content rectangle carried through this node's own transform, in the parent's space.
  Rect boundingBox() const;
  Vec2 convertToNodeSpace(Vec2 worldPoint) const;
  Vec2 convertToWorldSpace(Vec2 nodePoint) const;

  // --- look ---
  // Own opacity 0..255; children keep theirs.
  void setOpacity(std::uint8_t opacity) { opacity_ = opacity; }
  std::uint8_t opacity() const { return opacity_; }
  void setColor(Color3B color) { color_ = color; }
  Color3B color() const { return color_; }
  // A backdrop's own content (not its children's) goes on beyond the visible size where the
  // screen's shape leaves room: drawn there too, while every other node is clipped to the picture.
  void setBackdrop(bool backdrop) { backdrop_ = backdrop; }
  bool isBackdrop() const { return backdrop_; }
  // The renderer's kept picture (see Renderer::beginKeptPicture) starts with this node's subtree,
  // and ends after the subtree of the node that closes it (this one, if it does both).
  void setOpensKeptPicture(bool opens) { opensKept_ = opens; }
  void setClosesKeptPicture(bool closes) { closesKept_ = closes; }
  // An invisible node hides its subtree.
  void setVisible(bool visible) { visible_ = visible; }
  bool isVisible() const { return visible_; }

  // --- actions ---
  // Starts `action` on this node; several actions update in the order they were started.
  // Returns the action, valid while it runs.
  Action* runAction(std::unique_ptr<Action> action);
  void stopAllActions();
  void stopAction(Action* action);
  // Number of actions still running on this node.
  int numberOfRunningActions() const;

  // --- scheduler ---
  using TimerCallback = std::function<void(float)>;
  // Calls `callback` every `interval` seconds (0 = every frame), `repeat` more times after the
  // first (-1 = forever), the first time after `delay` + `interval`. Scheduling a key that is
  // already scheduled updates its interval.
  void schedule(const std::string& key, TimerCallback callback, float interval = 0.0f, int repeat = -1,
                float delay = 0.0f);
  // Calls `callback` once, `delay` seconds from now (0 = next frame).
  void scheduleOnce(const std::string& key, TimerCallback callback, float delay);
  void unschedule(const std::string& key);
  void unscheduleAll();
  bool isScheduled(const std::string& key) const;
  // Calls update(dt) every frame.
  void scheduleUpdate();
  void unscheduleUpdate();
  virtual void update(float dt) { (void)dt; }

  // --- input ---
  // Listeners run with scene-graph priority: the front-most node first.
  void addTouchListener(TouchListener listener);
  void addKeyListener(KeyListener listener);
  const std::vector<TouchListener>& touchListeners() const { return touchListeners_; }
  const std::vector<KeyListener>& keyListeners() const { return keyListeners_; }

  // --- drawing ---
  // Draws this node and its visible children; `parentToWorld` is the parent's world transform.
  void visit(Renderer& renderer, const Affine& parentToWorld);
  // Draws this node and its children through the director's renderer, in world space.
  void visit();

  // True once the node was detached with removeFromParent (it is freed at the end of the frame).
  bool isRemoved() const { return removed_; }
  // Reads true while this node exists; NodeHandle keeps it to notice the node's end.
  std::shared_ptr<const bool> lifeline() const { return alive_; }

 protected:
  // Draws this node's own content with `toWorld`; default draws nothing.
  virtual void draw(Renderer& renderer, const Affine& toWorld) {
    (void)renderer;
    (void)toWorld;
  }

 private:
  void addChildNode(std::unique_ptr<Node> child, int z);
  void sortChildren();
  void stopSubtree();

  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  bool childrenDirty_ = false;
  int z_ = 0;
  std::uint64_t orderOfArrival_ = 0;

  Vec2 position_;
  Vec2 anchor_;
  Size contentSize_;
  float scaleX_ = 1.0f;
  float scaleY_ = 1.0f;
  float rotation_ = 0.0f;
  bool ignoreAnchor_ = false;

  std::uint8_t opacity_ = 255;
  Color3B color_;
  bool visible_ = true;
  bool backdrop_ = false;
  bool opensKept_ = false;
  bool closesKept_ = false;
  bool removed_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

  std::vector<TouchListener> touchListeners_;
  std::vector<KeyListener> keyListeners_;
};

}  // namespace engine
