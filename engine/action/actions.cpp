/*
 * Concrete actions live here as file-local classes, and callers get them only as an ActionPtr from
 * the factory functions at the end. Timed actions read the node's state in startWithTarget and set
 * it from progress t in update, while the base class counts the time. Sequence, Spawn and
 * RepeatForever own their parts, step them, and use the time a finished part hands back so that no
 * frame time is lost. startWithTarget has to come before step, since it sets the target and the
 * starting values.
 */
#include "engine/action/actions.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/director.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"
#include "engine/texture.h"

namespace engine {
namespace {

// Moves that run together on one node add up: each applies, every frame, only the change of its
// own path (from where the node stood when it started to its end), so a newer move does not
// cancel an older one. Alone, a move lands exactly on its end: the node then still stands where
// the move put it, the difference is exactly zero and the end point is set as it is.
class MoveTo final : public IntervalAction {
 public:
  MoveTo(double duration, Vec2 end) : IntervalAction(duration), end_(end) {}
  void startWithTarget(Node* target) override {
    IntervalAction::startWithTarget(target);
    start_ = target->position();
    previous_ = start_;
  }
  void update(float t) override {
    // The end point is used as it is at t = 1, because start plus difference can round to a
    // slightly different float.
    const Vec2 now = t == 1.0f ? end_ : start_ + (end_ - start_) * t;
    // What others (moves, or the game setting the position) changed since the last frame stays.
    target_->setPosition((target_->position() - previous_) + now);
    // This keeps the path's own point, not the node's position. On a path from x 0 to 100, if the
    // node was pushed from 25 to 35 after t = 0.25, the update at t = 0.5 gives 35 - 25 + 50 = 60,
    // and the push of 10 survives.
    previous_ = now;
  }

 private:
  Vec2 start_;
  Vec2 previous_;
  Vec2 end_;
};

// Sets the scale outright, so unlike moves, two of these running on one node overwrite each other
// and the later update in a frame wins.
class ScaleTo final : public IntervalAction {
 public:
  ScaleTo(double duration, float endX, float endY) : IntervalAction(duration), endX_(endX), endY_(endY) {}
  void startWithTarget(Node* target) override {
    IntervalAction::startWithTarget(target);
    startX_ = target->scaleX();
    startY_ = target->scaleY();
  }
  void update(float t) override {
    target_->setScale(startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
  }

 private:
  float startX_ = 1.0f, startY_ = 1.0f;
  float endX_, endY_;
};

// The start angle is read again at each start, so a repeated turn goes on from where the last
// cycle ended. Angles are not wrapped: 90 turned by 360 ends at 450.
class RotateBy final : public IntervalAction {
 public:
  RotateBy(double duration, float delta) : IntervalAction(duration), delta_(delta) {}
  void startWithTarget(Node* target) override {
    IntervalAction::startWithTarget(target);
    start_ = target->rotation();
  }
  void update(float t) override { target_->setRotation(start_ + delta_ * t); }

 private:
  float start_ = 0.0f;
  float delta_;
};

class RotateTo final : public IntervalAction {
 public:
  RotateTo(double duration, float end) : IntervalAction(duration), end_(end) {}
  void startWithTarget(Node* target) override {
    IntervalAction::startWithTarget(target);
    // Both angles are cut to less than a full turn before they are compared. From 350 to 10 the
    // difference is -340, which becomes 20, so the node turns forward through 360 and ends at 370.
    start_ = std::fmod(target->rotation(), 360.0f);
    delta_ = std::fmod(end_, 360.0f) - start_;
    if (delta_ > 180.0f) delta_ -= 360.0f;
    if (delta_ < -180.0f) delta_ += 360.0f;
  }
  void update(float t) override { target_->setRotation(start_ + delta_ * t); }

 private:
  float start_ = 0.0f;
  float delta_ = 0.0f;
  float end_;
};

class FadeTo final : public IntervalAction {
 public:
  FadeTo(double duration, std::uint8_t end) : IntervalAction(duration), end_(end) {}
  void startWithTarget(Node* target) override {
    IntervalAction::startWithTarget(target);
    start_ = target->opacity();
  }
  void update(float t) override {
    const float value = static_cast<float>(start_) + (static_cast<float>(end_) - static_cast<float>(start_)) * t;
    // An eased t can pass 1 and push the value out of 0..255, where the cast to a byte would be
    // undefined, so it is clamped first. The cast drops the fraction: 255 to 0 at t = 0.5 gives
    // 127.
    target_->setOpacity(static_cast<std::uint8_t>(std::clamp(value, 0.0f, 255.0f)));
  }

 private:
  std::uint8_t start_ = 255;
  std::uint8_t end_;
};

// Changes nothing on the node; the base class's clock alone makes it last.
class DelayTime final : public IntervalAction {
 public:
  using IntervalAction::IntervalAction;
  void update(float) override {}
};

class Visibility final : public InstantAction {
 public:
  explicit Visibility(bool visible) : visible_(visible) {}
  void execute() override { target_->setVisible(visible_); }

 private:
  bool visible_;
};

class CallFunc final : public InstantAction {
 public:
  explicit CallFunc(std::function<void()> function) : function_(std::move(function)) {}
  void execute() override {
    // Calling an empty std::function would throw, so an empty one just completes.
    if (function_) function_();
  }

 private:
  std::function<void()> function_;
};

class Sequence final : public Action {
 public:
  explicit Sequence(std::vector<ActionPtr> actions) : actions_(std::move(actions)) {}
  void startWithTarget(Node* target) override {
    Action::startWithTarget(target);
    index_ = 0;
    // Only the first part starts here. Each later one starts when its turn comes, so it reads the
    // node as the parts before it left it.
    if (!actions_.empty()) actions_[0]->startWithTarget(target);
  }
  double step(double dt) override {
    double remaining = dt;
    while (index_ < actions_.size()) {
      // The time left over goes to the next part in the same frame. With a 0.1 s delay, then a 0.2
      // s move, a step of 0.25 leaves 0.15 for the move, which reaches t = 0.75.
      remaining = actions_[index_]->step(remaining);
      // A callback run by the part may have cancelled this sequence. Going on would start the next
      // part, and starting clears its cancelled flag.
      if (cancelled_) return 0.0;
      if (!actions_[index_]->isDone()) return 0.0;
      ++index_;
      if (index_ < actions_.size()) actions_[index_]->startWithTarget(target_);
    }
    return remaining;
  }
  bool isDone() const override { return index_ >= actions_.size(); }
  double duration() const override {
    double total = 0.0;
    for (const ActionPtr& action : actions_) total += action->duration();
    return total;
  }
  void cancel() override {
    Action::cancel();
    for (ActionPtr& action : actions_) action->cancel();
  }

 private:
  std::vector<ActionPtr> actions_;
  std::size_t index_ = 0;
};

class Spawn final : public Action {
 public:
  explicit Spawn(std::vector<ActionPtr> actions) : actions_(std::move(actions)) {}
  void startWithTarget(Node* target) override {
    Action::startWithTarget(target);
    for (ActionPtr& action : actions_) action->startWithTarget(target);
  }
  double step(double dt) override {
    // The smallest leftover belongs to the part that ended last: parts of 0.1 s and 0.3 s given
    // 0.4 leave 0.3 and 0.1, so 0.1 is returned. Parts finished in earlier frames hand back the
    // whole dt and do not lower it.
    double surplus = dt;
    bool allDone = true;
    for (ActionPtr& action : actions_) {
      const double left = action->step(dt);
      if (cancelled_) return 0.0;
      if (action->isDone()) {
        surplus = std::min(surplus, left);
      } else {
        allDone = false;
      }
    }
    return allDone ? surplus : 0.0;
  }
  bool isDone() const override {
    return std::all_of(actions_.begin(), actions_.end(), [](const ActionPtr& a) { return a->isDone(); });
  }
  double duration() const override {
    double longest = 0.0;
    for (const ActionPtr& action : actions_) longest = std::max(longest, action->duration());
    return longest;
  }
  void cancel() override {
    Action::cancel();
    for (ActionPtr& action : actions_) action->cancel();
  }

 private:
  std::vector<ActionPtr> actions_;
};

class RepeatForever final : public Action {
 public:
  explicit RepeatForever(ActionPtr inner) : inner_(std::move(inner)) {}
  void startWithTarget(Node* target) override {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
  }
  double step(double dt) override {
    double given = dt;
    double remaining = inner_->step(dt);
    // Cancellation is tested first, because restarting the inner action would clear its cancelled
    // flag and set it going again.
    while (!cancelled_ && inner_->isDone()) {
      inner_->startWithTarget(target_);
      // A cycle that took no time runs once a frame, never in a loop without end.
      if (remaining <= 0.0 || remaining >= given) break;
      // Time handed on shrinks with each pass, which ends the loop. A 0.1 s cycle given 0.25
      // leaves 0.15, then 0.05, and the third cycle is still running when the frame's time is used
      // up.
      given = remaining;
      remaining = inner_->step(remaining);
    }
    return 0.0;
  }
  bool isDone() const override { return false; }
  void cancel() override {
    Action::cancel();
    inner_->cancel();
  }

 private:
  ActionPtr inner_;
};

class EaseBackOut final : public IntervalAction {
 public:
  // The base class is initialised before inner_, so the duration is read while the parameter still
  // owns the action.
  explicit EaseBackOut(std::unique_ptr<IntervalAction> inner)
      : IntervalAction(inner->duration()), inner_(std::move(inner)) {}
  void startWithTarget(Node* target) override {
    IntervalAction::startWithTarget(target);
    inner_->startWithTarget(target);
  }
  // Drives the inner action through update alone and never steps it, so only this wrapper's clock
  // counts.
  void update(float t) override {
    constexpr float kOvershoot = 1.70158f;
    const float u = t - 1.0f;
    // The curve runs from 0 to 1 but passes the end on the way: t = 0.5 gives about 1.088. At t =
    // 1, u is 0 and the result is exactly 1, so an inner move still lands on its exact end point.
    inner_->update(u * u * ((kOvershoot + 1.0f) * u + kOvershoot) + 1.0f);
  }

 private:
  std::unique_ptr<IntervalAction> inner_;
};

class Animate final : public IntervalAction {
 public:
  Animate(std::vector<std::shared_ptr<Texture>> frames, double secondsPerFrame)
      : IntervalAction(secondsPerFrame * static_cast<double>(frames.size())), frames_(std::move(frames)) {}
  void startWithTarget(Node* target) override {
    IntervalAction::startWithTarget(target);
    // No frame has index -1, so a restart sets its texture again even when the index is the one
    // shown last.
    shown_ = -1;
  }
  void update(float t) override {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    // On a node that is not a sprite nothing is shown, but the action still takes its full time.
    if (sprite == nullptr || frames_.empty()) return;
    const int count = static_cast<int>(frames_.size());
    // With 4 frames, t = 0.5 picks index 2; t = 1 would give 4, so it is held at the last, 3.
    const int index = std::clamp(static_cast<int>(t * static_cast<float>(count)), 0, count - 1);
    if (index == shown_) return;
    shown_ = index;
    sprite->setTexture(frames_[static_cast<std::size_t>(index)]);
  }

 private:
  std::vector<std::shared_ptr<Texture>> frames_;
  int shown_ = -1;
};

}  // namespace

ActionPtr moveTo(double duration, Vec2 target) { return std::make_unique<MoveTo>(duration, target); }
ActionPtr scaleTo(double duration, float scale) { return std::make_unique<ScaleTo>(duration, scale, scale); }
ActionPtr scaleTo(double duration, float scaleX, float scaleY) {
  return std::make_unique<ScaleTo>(duration, scaleX, scaleY);
}
ActionPtr rotateBy(double duration, float degrees) { return std::make_unique<RotateBy>(duration, degrees); }
ActionPtr rotateTo(double duration, float degrees) { return std::make_unique<RotateTo>(duration, degrees); }
// Fades from the node's current opacity, not from 0, so a node already at 255 shows no change.
ActionPtr fadeIn(double duration) { return std::make_unique<FadeTo>(duration, 255); }
ActionPtr fadeOut(double duration) { return std::make_unique<FadeTo>(duration, 0); }
ActionPtr fadeTo(double duration, std::uint8_t opacity) { return std::make_unique<FadeTo>(duration, opacity); }
ActionPtr delayTime(double duration) { return std::make_unique<DelayTime>(duration); }
ActionPtr show() { return std::make_unique<Visibility>(true); }
ActionPtr hide() { return std::make_unique<Visibility>(false); }
ActionPtr callFunc(std::function<void()> function) { return std::make_unique<CallFunc>(std::move(function)); }
ActionPtr sequence(std::vector<ActionPtr> actions) { return std::make_unique<Sequence>(std::move(actions)); }
ActionPtr spawn(std::vector<ActionPtr> actions) { return std::make_unique<Spawn>(std::move(actions)); }
ActionPtr repeatForever(ActionPtr action) { return std::make_unique<RepeatForever>(std::move(action)); }

ActionPtr easeBackOut(ActionPtr intervalAction) {
  auto* interval = dynamic_cast<IntervalAction*>(intervalAction.get());
  if (interval == nullptr) return intervalAction;  // nothing to ease: run it plain
  // Ownership is given up only after the cast has succeeded, and the new unique_ptr takes over the
  // same object.
  intervalAction.release();
  return std::make_unique<EaseBackOut>(std::unique_ptr<IntervalAction>(interval));
}

ActionPtr animate(std::vector<std::shared_ptr<Texture>> frames, double secondsPerFrame) {
  return std::make_unique<Animate>(std::move(frames), secondsPerFrame);
}

ActionPtr animate(const std::vector<std::string>& frameFiles, double secondsPerFrame) {
  std::vector<std::shared_ptr<Texture>> frames;
  // Textures are requested when the action is made, not when it first runs.
  for (const std::string& file : frameFiles) frames.push_back(Director::instance().textureCache().load(file));
  return animate(std::move(frames), secondsPerFrame);
}

}  // namespace engine
