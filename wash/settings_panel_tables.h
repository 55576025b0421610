#pragma once

#include "wash/tools.h"

// The settings panel in the wash's top-right corner, the more-games button top-left and the
// next button that joins the panel once the wash is complete (design units, seconds).
namespace wash {

inline constexpr int kZSettingsButtons = 16;

inline constexpr DesignOffset kMoreGamesPoint{50, 620};
// Where the next button waits until the whole wash is done.
inline constexpr DesignOffset kNextWaiting{1100, 440};
// Refresh, level and sound sit stacked under the setting button while the panel is closed.
inline constexpr DesignOffset kPanelStack{970, 625};
// A closing panel takes them 5 units below where they started.
inline constexpr DesignOffset kPanelClosedStack{970, 620};

// Where the buttons fly when the panel opens.
inline constexpr DesignOffset kRefreshOpen{970, 425};
inline constexpr DesignOffset kLevelOpen{870, 625};
inline constexpr DesignOffset kSoundOpen{970, 525};
inline constexpr DesignOffset kNextOpen{970, 300};
inline constexpr DesignOffset kNextClosed{970, 500};

// The next button's entry once the wash is done: after a short wait it jumps to its lane's
// start height and glides to its place in 1 s.
inline constexpr double kNextEntryDelay = 0.1;
inline constexpr double kNextEntrySeconds = 1.0;
inline constexpr float kNextEntryX = 970;
inline constexpr float kNextEntryStartYClosed = 500;
inline constexpr float kNextEntryEndYClosed = 520;
inline constexpr float kNextEntryStartYOpen = 300;
inline constexpr float kNextEntryEndYOpen = 320;
// Its rocking, for as long as the scene lives.
inline constexpr double kNextRockPause = 1.1;
inline constexpr double kNextRockSeconds = 0.4;
inline constexpr float kNextRockDegrees = 10;

// The setting button's turn; it takes no tap until it has ended.
inline constexpr float kSettingTurnSeconds = 0.5f;
inline constexpr double kPanelFlySeconds = 0.5;
inline constexpr float kFullTurn = 360;
// Press pulses: down to 0.9 of the mean scale and back, each half this long.
inline constexpr double kButtonPulseSeconds = 0.2;
inline constexpr double kNextPulseSeconds = 0.5;
inline constexpr float kPulseScale = 0.9f;

// The music comes back softly when sound is turned on in the wash.
inline constexpr float kWashMusicVolume = 0.1f;
// The car drives off to the right while the screen fades to the photo.
inline constexpr DesignOffset kCarDriveOff{1500, 384};
inline constexpr double kCarDriveOffSeconds = 1.0;
inline constexpr float kSceneFadeSeconds = 1.0f;

}  // namespace wash
