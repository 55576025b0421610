// The four ways out of the wash: refresh starts the same car over, level goes back to car
// selection through the loading screen, next goes on to the photo, and the back key.
#include <gtest/gtest.h>

#include "engine/director.h"
#include "shell/host_bridge.h"
#include "wash/settings_panel_tables.h"
#include "wash_fixture.h"

namespace {

using testing_support::WashTest;

class WashExitTest : public WashTest {
 protected:
  void SetUp() override {
    WashTest::SetUp();
    LEVELNO = 2;  // as the loading screen left it on the way in
    startWash(4);
    advance(1.0);
  }
  void openPanel() {
    tapDesign(wash::kPanelStack.x, wash::kPanelStack.y);
    advance(0.5);
  }
};

TEST_F(WashExitTest, RefreshStartsTheSameCarOverWithAllItsDirt) {
  view().dirtLayer1(4)->setOpacity(12);
  view().colourDirt(2)->setOpacity(0);
  openPanel();
  const int effectsBefore = static_cast<int>(effectsPlayed().size());
  tapDesign(wash::kRefreshOpen.x, wash::kRefreshOpen.y);
  EXPECT_EQ(static_cast<int>(effectsPlayed().size()), effectsBefore) << "refresh is silent";
  advance(1.0);
  ASSERT_EQ(runningName(), "CarWashView");
  auto* fresh = runningLayer<CarWashView>();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(CARNO, 4);
  EXPECT_EQ(LEVELNO, 2);
  EXPECT_EQ(wash::WashQuery(*fresh).dirtLayer1(4)->opacity(), 255);
  EXPECT_EQ(wash::WashQuery(*fresh).colourDirt(2)->opacity(), 255);
  EXPECT_FALSE(wash::WashQuery(*fresh).settingsOpen());
  ASSERT_FALSE(sceneChanges.empty());
  EXPECT_EQ(sceneChanges.back().name, "CarWashView");
}

TEST_F(WashExitTest, LevelGoesToCarSelectionThroughTheLoadingScreen) {
  openPanel();
  tapDesign(wash::kLevelOpen.x, wash::kLevelOpen.y);
  EXPECT_EQ(countOf(effectsPlayed(), "Tap_correct.mp3"), 1);
  EXPECT_EQ(LEVELNO, 1);
  advance(1.0);
  EXPECT_EQ(runningName(), "LoadingScreen");
  advance(11.0);
  EXPECT_EQ(runningName(), "CarsLevelscreen");
}

TEST_F(WashExitTest, TheBackKeyGoesStraightToCarSelection) {
  director().injectKeyReleased(engine::KeyCode::Back);
  frames(1);
  EXPECT_TRUE(logged("glimmora: you pressed keyback"));
  advance(0.5);
  EXPECT_EQ(runningName(), "CarsLevelscreen");
  EXPECT_EQ(LEVELNO, 2) << "the back key leaves LEVELNO alone";
}

TEST_F(WashExitTest, OtherKeysKeepTheWash) {
  director().injectKeyReleased(engine::KeyCode::Menu);
  advance(1.0);
  EXPECT_EQ(runningName(), "CarWashView");
}

// The next button leaves only once the wash is complete: the car drives off during the fade,
// the host shows a full-screen ad, and the loading screen routes to the photo.
TEST_F(WashExitTest, NextDrivesTheCarOffAndGoesOnToThePhoto) {
  finishAllSteps();
  advance(1.2);
  ASSERT_TRUE(view().washComplete());
  tapDesign(wash::kNextEntryX, wash::kNextEntryEndYClosed);
  EXPECT_EQ(countOf(effectsPlayed(), "vehical_sound_2.mp3"), 1);
  EXPECT_EQ(hostCallCount(shell::kFullScreenAdMethod), 1);
  EXPECT_EQ(LEVELNO, 3);
  // Half-way through the fade the car is on its way to the right, its sparkles with it.
  const engine::Vec2 car = view().carLayers(4)->position();
  const engine::Vec2 star = view().shineStars(7)->position();
  advance(0.5);
  const float driven = view().carLayers(4)->position().x - car.x;
  EXPECT_GT(driven, 0.0f);
  EXPECT_NEAR(view().shineStars(7)->position().x - star.x, driven, 0.5f);
  EXPECT_EQ(view().shineStars(7)->position().y, star.y);
  advance(0.5);
  EXPECT_EQ(runningName(), "LoadingScreen");
  advance(11.0);
  EXPECT_EQ(runningName(), "CameraView");
}

}  // namespace
