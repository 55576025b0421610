// The settings panel of the wash as the player opens, uses and closes it, and the more-games
// button in the other corner.
#include <gtest/gtest.h>

#include "engine/director.h"
#include "shell/host_bridge.h"
#include "wash/settings_panel_tables.h"
#include "wash_fixture.h"

namespace {

using testing_support::WashTest;
using wash::DesignOffset;

class SettingsPanelTest : public WashTest {
 protected:
  void SetUp() override {
    WashTest::SetUp();
    startWash(1);
    advance(1.0);
  }
  // A tap at a table point: down and up in one frame.
  void tapAt(DesignOffset point) { tapDesign(point.x, point.y); }
  // Both taps reach the scene in the same frame.
  void twoTapsInOneFrame(DesignOffset first, DesignOffset second) {
    for (DesignOffset point : {first, second}) {
      director().injectTouchBegan(at(point.x, point.y));
      director().injectTouchEnded(at(point.x, point.y));
    }
    director().step(testing_support::kFrame);
  }
  // The image file `sprite` shows, as the texture cache names it.
  bool shows(const engine::Sprite* sprite, const std::string& file) {
    return sprite->texture() == director().textureCache().load(file);
  }
  int played(const std::string& file) const { return countOf(effectsPlayed(), file); }
  float musicVolume() const { return engine::Director::instance().audio().backgroundMusicVolume(); }
};

TEST_F(SettingsPanelTest, TheClosedPanelStacksItsButtonsUnderTheSettingButton) {
  for (const engine::Sprite* button :
       {view().refreshButton(), view().levelButton(), view().soundButton(), view().settingButton()}) {
    EXPECT_EQ(button->position(), at(wash::kPanelStack.x, wash::kPanelStack.y));
    EXPECT_FLOAT_EQ(button->scaleX(), wash->meanScale());
    EXPECT_EQ(button->localZOrder(), wash::kZSettingsButtons);
  }
  EXPECT_EQ(view().nextButton()->position(), at(wash::kNextWaiting.x, wash::kNextWaiting.y));
  EXPECT_EQ(view().moreGamesButton()->position(), at(wash::kMoreGamesPoint.x, wash::kMoreGamesPoint.y));
  EXPECT_TRUE(shows(view().soundButton(), "sound.png"));
  EXPECT_TRUE(shows(view().settingButton(), "setting.png"));
  EXPECT_FALSE(view().settingsOpen());
  EXPECT_FALSE(view().settingsBusy());
  EXPECT_FALSE(view().settingsButtonsActive());
}

TEST_F(WashTest, WithSoundOffTheWashShowsTheMuteButton) {
  MUSIC = 0;
  startWash(2);
  EXPECT_EQ(view().soundButton()->texture(), director().textureCache().load("mute.png"));
}

// Closed, opening, open, closing and closed again, with the taps each state takes or ignores.
TEST_F(SettingsPanelTest, ThePanelGoesThroughItsFourStates) {
  // Closed: the tap on the stack opens the panel; refresh, sound and level below it do nothing.
  tapAt(wash::kPanelStack);
  EXPECT_TRUE(view().settingsOpen());
  EXPECT_TRUE(view().settingsBusy());
  EXPECT_FALSE(view().settingsButtonsActive());
  EXPECT_TRUE(shows(view().settingButton(), "CancelButton.png"));
  EXPECT_EQ(played("button_settingin.mp3"), 1);
  EXPECT_EQ(played("Tap_correct.mp3"), 0);
  EXPECT_EQ(MUSIC, 1);

  // Opening: a second tap on the turning button and a tap on the flying sound button do nothing.
  advance(0.25);
  tapAt(wash::kPanelStack);
  tap(view().soundButton()->position());
  EXPECT_TRUE(view().settingsOpen());
  EXPECT_EQ(played("button_settingout.mp3"), 0);
  EXPECT_EQ(MUSIC, 1);

  // Open after 0.5 s: the buttons stand at their places and take taps.
  advance(0.25);
  EXPECT_FALSE(view().settingsBusy());
  EXPECT_TRUE(view().settingsButtonsActive());
  EXPECT_EQ(view().refreshButton()->position(), at(wash::kRefreshOpen.x, wash::kRefreshOpen.y));
  EXPECT_EQ(view().levelButton()->position(), at(wash::kLevelOpen.x, wash::kLevelOpen.y));
  EXPECT_EQ(view().soundButton()->position(), at(wash::kSoundOpen.x, wash::kSoundOpen.y));
  EXPECT_NEAR(view().settingButton()->rotation(), 360.0f, 0.01f);
  EXPECT_NEAR(view().soundButton()->rotation(), 360.0f, 0.01f);

  // Closing: the buttons fly back to just below the stack and the setting image returns.
  tapAt(wash::kPanelStack);
  EXPECT_FALSE(view().settingsOpen());
  EXPECT_TRUE(view().settingsBusy());
  EXPECT_TRUE(shows(view().settingButton(), "setting.png"));
  EXPECT_EQ(played("button_settingout.mp3"), 1);
  frames(1);
  EXPECT_FALSE(view().settingsButtonsActive());
  advance(0.5);
  EXPECT_FALSE(view().settingsBusy());
  for (const engine::Sprite* button : {view().refreshButton(), view().levelButton(), view().soundButton()}) {
    EXPECT_EQ(button->position(), at(wash::kPanelClosedStack.x, wash::kPanelClosedStack.y));
    EXPECT_NEAR(button->rotation(), 0.0f, 0.01f);
  }
  // With the wash unfinished the next button never moved.
  EXPECT_EQ(view().nextButton()->position(), at(wash::kNextWaiting.x, wash::kNextWaiting.y));

  // Closed again: the stack's tap opens it once more.
  tapAt(wash::kPanelStack);
  EXPECT_TRUE(view().settingsOpen());
  EXPECT_EQ(played("button_settingin.mp3"), 2);
}

// A tap on sound in the same frame as the tap that closes the panel, and a tap exactly where
// the closing button and the sound button overlap, close the panel and do nothing else.
TEST_F(SettingsPanelTest, TheTapThatClosesThePanelDoesNothingElse) {
  tapAt(wash::kPanelStack);
  advance(0.5);
  ASSERT_TRUE(view().settingsButtonsActive());

  twoTapsInOneFrame(wash::kPanelStack, wash::kSoundOpen);
  EXPECT_FALSE(view().settingsOpen());
  EXPECT_EQ(MUSIC, 1);
  EXPECT_EQ(played("Tap_correct.mp3"), 0);

  // Open again; then one tap in the sliver where the setting and the sound buttons overlap.
  advance(0.5);
  tapAt(wash::kPanelStack);
  advance(0.5);
  const engine::Rect setting = view().settingButton()->boundingBox();
  const engine::Rect sound = view().soundButton()->boundingBox();
  ASSERT_GT(sound.maxY(), setting.minY()) << "the boxes overlap";
  tap({view().settingButton()->position().x, (setting.minY() + sound.maxY()) / 2.0f});
  EXPECT_FALSE(view().settingsOpen());
  EXPECT_EQ(MUSIC, 1);
  EXPECT_EQ(played("Tap_correct.mp3"), 0);
  advance(1.5);
  EXPECT_EQ(runningName(), "CarWashView");
}

TEST_F(SettingsPanelTest, SoundGoesOffWithItsTapSoundAndComesBackSoftWithout) {
  tapAt(wash::kPanelStack);
  advance(0.5);

  tapAt(wash::kSoundOpen);
  EXPECT_EQ(MUSIC, 0);
  EXPECT_FLOAT_EQ(musicVolume(), 0.0f);
  EXPECT_TRUE(shows(view().soundButton(), "mute.png"));
  EXPECT_EQ(played("Tap_correct.mp3"), 1);

  advance(0.5);
  tapAt(wash::kSoundOpen);
  EXPECT_EQ(MUSIC, 1);
  EXPECT_FLOAT_EQ(musicVolume(), 0.1f);
  EXPECT_TRUE(shows(view().soundButton(), "sound.png"));
  EXPECT_EQ(played("Tap_correct.mp3"), 1) << "turning sound on is silent";

  // The press pulse: down to 0.9 of the mean scale in 0.2 s and back in 0.2 s.
  advance(0.2);
  EXPECT_NEAR(view().soundButton()->scaleX(), 0.9f * wash->meanScale(), 1e-3f);
  advance(0.2);
  EXPECT_NEAR(view().soundButton()->scaleX(), wash->meanScale(), 1e-3f);
}

TEST_F(SettingsPanelTest, MoreGamesHidesTheBannerWhetherThePanelIsOpenOrClosed) {
  tapAt(wash::kMoreGamesPoint);
  EXPECT_EQ(hostCallCount(shell::kHideBannerMethod), 1);
  EXPECT_EQ(played("Tap_correct.mp3"), 1);
  tapAt(wash::kPanelStack);
  advance(0.5);
  tapAt(wash::kMoreGamesPoint);
  EXPECT_EQ(hostCallCount(shell::kHideBannerMethod), 2);
  EXPECT_EQ(played("Tap_correct.mp3"), 2);
}

TEST_F(WashTest, TheMoreGamesButtonWobblesEverySecondOnAStretchedScreen) {
  director().setVisibleSize({1280.0f, 720.0f});
  startWash(3);
  const float sx = wash->SCALE_RATIO_X;
  const float sy = wash->SCALE_RATIO_Y;
  const engine::Sprite* button = view().moreGamesButton();
  // After the first second: squashed thin, then wide, twice over.
  advance(1.1);
  EXPECT_NEAR(button->scaleX(), 0.7f * sx, 1e-3f);
  EXPECT_NEAR(button->scaleY(), 0.9f * sy, 1e-3f);
  advance(0.1);
  EXPECT_NEAR(button->scaleX(), 0.9f * sx, 1e-3f);
  EXPECT_NEAR(button->scaleY(), 0.7f * sy, 1e-3f);
  // Then the screen scale and, closing the cycle, the mean scale.
  advance(0.4);
  EXPECT_NEAR(button->scaleX(), sx, 1e-3f);
  EXPECT_NEAR(button->scaleY(), sy, 1e-3f);
  advance(0.1);
  EXPECT_NEAR(button->scaleX(), wash->meanScale(), 1e-3f);
  EXPECT_NEAR(button->scaleY(), wash->meanScale(), 1e-3f);
  // The next cycle starts with the same squash.
  advance(1.1);
  EXPECT_NEAR(button->scaleX(), 0.7f * sx, 1e-3f);
}

}  // namespace
