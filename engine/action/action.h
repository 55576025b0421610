#pragma once

namespace engine {

class Node;

// A timed change of a node. The engine calls startWithTarget when the action (re)starts and
// step with each frame's time.
class Action {
 public:
  virtual ~Action() = default;

  // Binds the action to `target` and resets its progress, reading the target's current state.
  virtual void startWithTarget(Node* target);
  // Advances by `dt` seconds. Returns the time left over once the action has finished during
  // this step (0 while it is still running), so that what follows can use it.
  virtual double step(double dt) = 0;
  virtual bool isDone() const = 0;
  // Total length in seconds (0 for instant actions; forever actions report 0).
  virtual double duration() const { return 0.0; }
  // Stops the action for good; composite actions stop their parts.
  virtual void cancel() { cancelled_ = true; }
  bool isCancelled() const { return cancelled_; }
  Node* target() const { return target_; }

 protected:
  Node* target_ = nullptr;
  bool cancelled_ = false;
};

// An action that happens at once: it completes on its first step.
class InstantAction : public Action {
 public:
  void startWithTarget(Node* target) override;
  double step(double dt) override;
  bool isDone() const override { return done_; }

 protected:
  virtual void execute() = 0;

 private:
  bool done_ = false;
};

// An action spread over a duration; a zero duration completes on the first step.
class IntervalAction : public Action {
 public:
  explicit IntervalAction(double duration) : duration_(duration < 0.0 ? 0.0 : duration) {}
  void startWithTarget(Node* target) override;
  double step(double dt) override;
  bool isDone() const override { return done_; }
  double duration() const override { return duration_; }
  // Sets the state for progress t (0 = start, 1 = end); eased actions pass t outside 0..1.
  virtual void update(float t) = 0;

 private:
  double duration_;
  double elapsed_ = 0.0;
  bool done_ = false;
};

}  // namespace engine
