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
static_assert(kPanelColumns.size() == kVisibleSlots + 1,
              "kPanelColumns needs one x per visible column 1..kVisibleSlots");
// Pages scroll one slot each, until the last tool shows in the last column.
inline constexpr int kLastPanelPage = kToolCount - kVisibleSlots;

// The first five slots pop in one after the other.
inline constexpr auto kSlotPopDelays = std::to_array<double>({0, 0.5, 0.6, 0.7, 0.8, 0.9});
static_assert(kSlotPopDelays.size() == kVisibleSlots + 1, "kSlotPopDelays needs one delay per visible slot");
inline constexpr double kSlotGrowSeconds = 0.2;
inline constexpr double kSlotFadeSeconds = 0.3;

// The hint hand shows once how a tool is used: once the scene's fade is over and the first
// icons have popped in, its fingertip appears on the first tool's icon, presses it, carries it
// to the car and rubs there, then fades away and waits parked.
inline constexpr DesignOffset kHintHandParked{1500, 200};
inline constexpr DesignOffset kHintRubPoint{512, 400};
inline constexpr float kHintRubReach = 55;  // design units either side of the rub point
inline constexpr int kHintRubs = 3;
inline constexpr double kHintHandDelay = 1.2;  // the 1 s fade in, and a moment more
inline constexpr double kHintAppearSeconds = 0.25;
inline constexpr double kHintPressSeconds = 0.35;
inline constexpr double kHintCarrySeconds = 1.0;
inline constexpr double kHintRubSeconds = 0.25;  // one way
inline constexpr double kHintFadeSeconds = 0.3;

inline constexpr int kZPanel = 0;
inline constexpr int kZSlots = 1;
inline constexpr int kZArrows = 2;
inline constexpr int kZHintHand = 10;
inline constexpr int kZTools = 20;
// A finished tool's tick on its icon: the image, and where it sits (fractions of the icon).
inline constexpr const char* kToolTick = "Tool_tick.png";
inline constexpr float kTickAt = 0.8f;

}  // namespace wash
