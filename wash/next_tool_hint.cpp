#include "wash/next_tool_hint.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "wash/tool_panel.h"
#include "wash/wash_state.h"

namespace wash {
namespace {

// The glow's scale at which it is as wide as the larger side of `node`: round over any node.
float fitScale(const engine::Sprite& glow, const engine::Node& node) {
  const engine::Size size = node.contentSize();
  const float own = glow.contentSize().width;
  return own > 0.0f ? std::max(size.width, size.height) / own : 1.0f;
}

// A glow behind `node` (a child drawn before it), centred on it and hidden.
engine::Sprite* addGlow(engine::Sprite& node) {
  auto glow = engine::Sprite::create(NextToolHint::kGlowImage);
  const engine::Size size = node.contentSize();
  glow->setPosition(size.width / 2.0f, size.height / 2.0f);
  glow->setScale(fitScale(*glow, node) * NextToolHint::kLeastScale);
  glow->setVisible(false);
  return node.addChild(std::move(glow), -1);
}

}  // namespace

void NextToolHint::build(const WashState& s) {
  for (int k = 1; k <= kToolCount; ++k) iconGlows_[k] = addGlow(*s.toolIcons[k]);
  nextArrowGlow_ = addGlow(*s.panelNextArrow);
  prevArrowGlow_ = addGlow(*s.panelPrevArrow);
}

engine::Sprite* NextToolHint::target(const WashState& s) const {
  // The hand shows the way first; nothing pulses while it does, or while the player is busy.
  const bool handShowing = s.hintHand != nullptr && s.hintHand->numberOfRunningActions() > 0;
  if (s.washComplete || s.anyToolHeld || s.panelScrolling || handShowing) return nullptr;
  const int firstShown = s.panelPage + 1;
  const int lastShown = s.panelPage + kVisibleSlots;
  for (int k = firstShown; k <= lastShown && k <= kToolCount; ++k) {
    if (!s.stepDone[k]) return s.toolIcons[k];
  }
  // Every tool the panel shows is finished: the arrow towards the first one that is not.
  for (int k = 1; k <= kToolCount; ++k) {
    if (s.stepDone[k]) continue;
    return k > lastShown ? s.panelNextArrow : s.panelPrevArrow;
  }
  return nullptr;
}

engine::Sprite* NextToolHint::glowOf(const WashState& s, const engine::Sprite* node) const {
  if (node == nullptr) return nullptr;
  if (node == s.panelNextArrow) return nextArrowGlow_;
  if (node == s.panelPrevArrow) return prevArrowGlow_;
  for (int k = 1; k <= kToolCount; ++k) {
    if (node == s.toolIcons[k]) return iconGlows_[k];
  }
  return nullptr;
}

void NextToolHint::update(WashState& s, double now) {
  // A tool taken while the hand still shows the way: the hand has done its job.
  if (s.anyToolHeld && s.hintHand != nullptr && s.hintHand->numberOfRunningActions() > 0) {
    s.hintHand->stopAllActions();
    s.hintHand->setOpacity(0);
  }
  engine::Sprite* glow = glowOf(s, target(s));
  if (glow != shown_) {
    if (shown_ != nullptr) shown_->setVisible(false);
    shown_ = glow;
    shownSince_ = now;
  }
  if (glow == nullptr) return;
  // Gently: a smooth swell and ebb, brighter as it grows.
  const double phase = std::fmod(now - shownSince_, kPulseSeconds) / kPulseSeconds;
  const auto swell = static_cast<float>(0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * phase));
  glow->setVisible(true);
  glow->setOpacity(static_cast<std::uint8_t>(kLeastOpacity + (255.0f - kLeastOpacity) * swell));
  glow->setScale(fitScale(*glow, *glow->parent()) * (kLeastScale + (kMostScale - kLeastScale) * swell));
}

}  // namespace wash
