#pragma once

#include <array>

#include "engine/scene/sprite.h"
#include "wash/tools.h"

namespace wash {

struct WashState;

// Shows the player what to take next, once the hint hand has shown how a tool is used: a warm
// glow pulses behind the icon of the first unfinished tool (in tool order) among those the
// panel shows; when every tool it shows is finished, behind the arrow towards the unfinished
// ones. The glows are children drawn behind their icon or arrow, so no hit box changes and a
// touch does what it always did. They rest while a tool is held (or until the panel is free
// again after one), while the panel pages, and for good once the whole wash is complete.
class NextToolHint {
 public:
  // The glow's pulse: from its smallest to its largest and back in this time.
  static constexpr double kPulseSeconds = 1.0;
  // The glow's width at the pulse's low and high, in widths of its icon or arrow (the larger
  // side of an arrow), and its opacity at the low (255 at the high).
  static constexpr float kLeastScale = 1.3f;
  static constexpr float kMostScale = 1.6f;
  static constexpr float kLeastOpacity = 140.0f;
  static constexpr const char* kGlowImage = "Tool_glow.png";

  // Makes the hidden glows behind the ten icons and the two panel arrows of `s`.
  void build(const WashState& s);
  // Every frame, at game time `now` (seconds): stops the hint hand while a tool is held, shows
  // the glow of the node to take next, if any, and sets its pulse.
  void update(WashState& s, double now);

 private:
  // The icon or arrow whose glow should show now; null for none.
  engine::Sprite* target(const WashState& s) const;
  engine::Sprite* glowOf(const WashState& s, const engine::Sprite* node) const;

  shell::PerTool<engine::Sprite*> iconGlows_{};
  engine::Sprite* nextArrowGlow_ = nullptr;
  engine::Sprite* prevArrowGlow_ = nullptr;
  engine::Sprite* shown_ = nullptr;  // the glow on show; null for none
  double shownSince_ = 0.0;          // game time its pulse began
};

}  // namespace wash
