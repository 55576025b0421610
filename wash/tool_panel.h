#pragma once

#include <array>

#include "wash/tools.h"

// The tool panel at the bottom of the wash (design units): five visible columns of slots, the
// arrows, and the hint hand's sweep.
namespace wash {

inline constexpr DesignOffset kBottomPanelPoint{507, 94};
inline constexpr DesignOffset kNextArrowPoint{896, 89};
inline constexpr DesignOffset kPrevArrowPoint{140, 89};
// An arrow at this opacity is disabled (the panel's end); 255 reacts.
inline constexpr int kArrowDisabled = 150;

inline constexpr float kSlotY = 89;
// The five visible columns (index 0 unused).
inline constexpr auto kPanelColumns = std::to_array<float>({0, 273, 394, 524, 659, 780});
// Where a slot scrolled out waits.
inline constexpr float kSlotOutLeftX = -140;
inline constexpr float kSlotOutRightX = 1100;
inline constexpr int kVisibleSlots = 5;
static_assert(kPanelColumns.size() == kVisibleSlots + 1, "kPanelColumns needs one x per visible column 1..kVisibleSlots");
// Pages scroll one slot each, until the last tool shows in the last column.
inline constexpr int kLastPanelPage = kToolCount - kVisibleSlots;

// The first five slots pop in one after the other.
inline constexpr auto kSlotPopDelays = std::to_array<double>({0, 0.5, 0.6, 0.7, 0.8, 0.9});
static_assert(kSlotPopDelays.size() == kVisibleSlots + 1, "kSlotPopDelays needs one delay per visible slot");
inline constexpr double kSlotGrowSeconds = 0.2;
inline constexpr double kSlotFadeSeconds = 0.3;

// The hint hand sweeps once along the panel, from off the right edge and back out.
inline constexpr DesignOffset kHintHandStart{1500, 200};
inline constexpr DesignOffset kHintHandLeft{140, 200};
inline constexpr DesignOffset kHintHandRight{896, 200};
inline constexpr double kHintHandDelay = 0.1;
inline constexpr double kHintHandLegSeconds = 1.0;

inline constexpr int kZPanel = 0;
inline constexpr int kZSlots = 1;
inline constexpr int kZArrows = 2;
inline constexpr int kZHintHand = 10;
inline constexpr int kZTools = 20;
// A finished tool's tick on its icon: the image, and where it sits (fractions of the icon).
inline constexpr const char* kToolTick = "Tool_tick.png";
inline constexpr float kTickAt = 0.8f;

}  // namespace wash
