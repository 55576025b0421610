// The photo scene's touches and keys, as the player meets them: each button's test in the
// touch handler's order, the opacity latch, the level button and the back key.
#include <gtest/gtest.h>

#include "photo_fixture.h"
#include "shell/host_bridge.h"

namespace {

class CameraViewButtonsTest : public photo_test::PhotoTest {
 protected:
  void SetUp() override {
    PhotoTest::SetUp();
    director().setVisibleSize({1280, 720});
    openPhotoScene(2);
    mean = view->meanScale();
    sceneChanges.clear();  // the photo scene itself
  }
  float mean = 0.0f;
};

TEST_F(CameraViewButtonsTest, MoreGamesPulsesPlaysTheTapAndOnlyHidesTheBanner) {
  tapNode(view->moreGamesButton);
  EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"tapbutton.mp3"});
  ASSERT_EQ(hostCalls.size(), 1u);
  EXPECT_EQ(hostCalls[0].method, shell::kHideBannerMethod);
  // 0.4 s down to 0.8 of the button scale (the wobble waits its first second).
  advance(0.4);
  EXPECT_NEAR(view->moreGamesButton->scaleX(), 0.8f * mean, 1e-3f);
  advance(0.4);
  EXPECT_NEAR(view->moreGamesButton->scaleX(), mean, 1e-3f);
  advance(2.0);
  EXPECT_EQ(runningName(), "CameraView");
  EXPECT_TRUE(sceneChanges.empty());
}

TEST_F(CameraViewButtonsTest, TheLevelButtonGoesThroughTheLoadingScreenToCarSelection) {
  LEVELNO = 3;
  tapNode(view->levelButton);
  EXPECT_EQ(LEVELNO, 1);
  EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"tapbutton.mp3"});
  advance(0.4);
  EXPECT_NEAR(view->levelButton->scaleX(), 0.8f * mean, 1e-3f);
  // A one-second fade into the loading screen, whose bar then leads to car selection.
  advance(0.6);
  ASSERT_EQ(sceneChanges.size(), 1u);
  EXPECT_EQ(sceneChanges[0].name, "LoadingScreen");
  EXPECT_NEAR(sceneChanges[0].time, 1.0 + 1.0 / 60, 0.02);
  advance(12.5);
  EXPECT_EQ(runningName(), "CarsLevelscreen");
}

TEST_F(CameraViewButtonsTest, TheCameraPressesDisablesTheButtonsAndClicks) {
  const float sx = view->SCALE_RATIO_X, sy = view->SCALE_RATIO_Y;
  tapNode(view->cameraButton);
  for (engine::Sprite* button : {view->cameraButton, view->moreGamesButton, view->levelButton}) {
    EXPECT_EQ(button->opacity(), 254);
  }
  EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"click.mp3"});
  advance(0.2);
  EXPECT_NEAR(view->cameraButton->scaleX(), 0.9f * sx, 1e-3f);
  EXPECT_NEAR(view->cameraButton->scaleY(), 0.9f * sy, 1e-3f);
  // It lets go to the round button it was, not to the screen's ratios.
  advance(0.2);
  EXPECT_NEAR(view->cameraButton->scaleX(), mean, 1e-3f);
  EXPECT_NEAR(view->cameraButton->scaleY(), mean, 1e-3f);
  // The snapshot was taken and is on show half a second after its capture; the buttons stay
  // disabled while it is.
  advance(0.15);
  EXPECT_NE(view->photo, nullptr);
  EXPECT_EQ(view->cameraButton->opacity(), 254);
}

TEST_F(CameraViewButtonsTest, DisabledButtonsAt254DoNothingAtAll) {
  for (engine::Sprite* button : {view->cameraButton, view->moreGamesButton, view->levelButton}) {
    button->setOpacity(254);
  }
  advance(0.5);  // before the wobble starts
  for (engine::Sprite* button : {view->cameraButton, view->moreGamesButton, view->levelButton}) {
    tapNode(button);
    EXPECT_EQ(button->numberOfRunningActions(), button == view->moreGamesButton ? 1 : 0);
    EXPECT_NEAR(button->scaleX(), mean, 1e-4f);
  }
  advance(2.0);
  EXPECT_TRUE(effectsPlayed().empty());
  EXPECT_TRUE(hostCalls.empty());
  EXPECT_EQ(view->photo, nullptr);
  EXPECT_EQ(LEVELNO, 1);
  EXPECT_EQ(SNAP, 0);
  EXPECT_TRUE(sceneChanges.empty());
}

TEST_F(CameraViewButtonsTest, TapsBesideTheButtonsAreClaimedAndDoNothing) {
  // A node under the layer that would claim any touch it is offered.
  int reachedBelow = 0;
  auto below = std::make_unique<engine::Node>();
  below->addTouchListener({[&](const engine::Touch&) {
                             ++reachedBelow;
                             return true;
                           },
                           nullptr, nullptr, true});
  engine::Scene* scene = director().runningScene();
  scene->addChild(std::move(below), -1);
  for (const auto& [x, y] : {std::pair{512.0f, 384.0f}, {200.0f, 700.0f}, {970.0f, 100.0f}, {1010.0f, 760.0f}}) {
    tapDesign(x, y);
  }
  advance(1.0);
  EXPECT_EQ(reachedBelow, 0);
  EXPECT_TRUE(effectsPlayed().empty());
  EXPECT_TRUE(hostCalls.empty());
  EXPECT_EQ(SNAP, 0);
  EXPECT_EQ(director().runningScene(), scene);
  EXPECT_TRUE(sceneChanges.empty());
}

TEST_F(CameraViewButtonsTest, TheBackKeyGoesStraightToCarSelectionAndLeavesLevelnoAlone) {
  LEVELNO = 3;
  director().injectKeyReleased(engine::KeyCode::Menu);
  frames(1);
  EXPECT_FALSE(logged("glimmora: you pressed keyback"));
  director().injectKeyReleased(engine::KeyCode::Back);
  frames(1);
  EXPECT_TRUE(logged("glimmora: you pressed keyback"));
  advance(0.5);
  ASSERT_EQ(sceneChanges.size(), 1u);
  EXPECT_EQ(sceneChanges[0].name, "CarsLevelscreen");
  EXPECT_NEAR(sceneChanges[0].time, 0.5 + 1.0 / 60, 0.02);
  EXPECT_EQ(LEVELNO, 3);
}

TEST_F(CameraViewButtonsTest, WithSoundOffEveryButtonStillWorksSilently) {
  MUSIC = 0;
  tapNode(view->moreGamesButton);
  takeSnapshot();
  ASSERT_NE(view->photo, nullptr);
  EXPECT_TRUE(exists("screenshot1.png"));
  advance(0.5);
  tapNode(view->shareButton);
  tapNode(view->closeButton);
  EXPECT_EQ(view->cameraButton->opacity(), 255);
  tapNode(view->levelButton);
  EXPECT_EQ(hostCallCount(shell::kHideBannerMethod), 1);
  EXPECT_EQ(hostCallCount(shell::kShareMethod), 1);
  EXPECT_EQ(LEVELNO, 1);
  advance(1.0);
  EXPECT_EQ(runningName(), "LoadingScreen");
  // The loading screen starts no music either while sound is off.
  EXPECT_TRUE(audioCalls().empty());
}

}  // namespace
