#include "engine/action/action.h"

namespace engine {
namespace {
// Game time adds up 1/60 steps, which do not sum exactly; this much short of the end counts as the end.
constexpr double kTimeEpsilon = 1e-7;
}  // namespace

void Action::startWithTarget(Node* target) {
  target_ = target;
  cancelled_ = false;
}

void InstantAction::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  done_ = false;
}

double InstantAction::step(double dt) {
  if (done_) return dt;
  done_ = true;
  execute();
  return dt;
}

void IntervalAction::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  elapsed_ = 0.0;
  done_ = false;
}

double IntervalAction::step(double dt) {
  if (done_) return dt;
  elapsed_ += dt;
  if (elapsed_ >= duration_ - kTimeEpsilon) {
    done_ = true;
    update(1.0f);
    const double surplus = elapsed_ - duration_;
    return surplus > 0.0 ? surplus : 0.0;
  }
  update(static_cast<float>(elapsed_ / duration_));
  return 0.0;
}

}  // namespace engine
