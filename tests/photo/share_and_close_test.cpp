// The snapshot on show: it pops in, share hands its file to the host, close sends it away and
// gives the player the buttons back.
#include <gtest/gtest.h>

#include "photo_fixture.h"
#include "shell/host_bridge.h"
#include "shell/settings.h"

namespace {

std::string text(const engine::HostArg& arg) {
  const std::string* value = std::get_if<std::string>(&arg);
  return value != nullptr ? *value : std::string("<not text>");
}

class ShareAndCloseTest : public photo_test::PhotoTest {
 protected:
  void SetUp() override {
    PhotoTest::SetUp();
    director().setVisibleSize({1280, 720});
    openPhotoScene(2);
    advance(1.0);
  }
};

TEST_F(ShareAndCloseTest, TheSnapshotPopsInWithItsButtonsAndTheCameraSound) {
  takeSnapshot();
  ASSERT_NE(view->photo, nullptr);
  EXPECT_EQ(effectsPlayed(), (std::vector<std::string>{"click.mp3", "camera_sound.mp3"}));
  const float sx = view->SCALE_RATIO_X, sy = view->SCALE_RATIO_Y;
  EXPECT_EQ(view->photo->localZOrder(), 100);
  EXPECT_FLOAT_EQ(view->photo->position().x, 512 * sx);
  EXPECT_FLOAT_EQ(view->photo->position().y, 384 * sy);
  EXPECT_EQ(view->photo->contentSize(), engine::Size(1280, 720));
  // The close button at the photo's top-right corner, share at its bottom middle.
  EXPECT_EQ(view->closeButton->parent(), view->photo);
  EXPECT_EQ(view->shareButton->parent(), view->photo);
  EXPECT_FLOAT_EQ(view->closeButton->position().x, 1280 - 40);
  EXPECT_FLOAT_EQ(view->closeButton->position().y, 720 - 40);
  // Both as large on screen as the other buttons once the photo rests at 0.7.
  const float buttonScale = view->meanScale() / 0.7f;
  EXPECT_FLOAT_EQ(view->closeButton->scaleX(), buttonScale);
  EXPECT_FLOAT_EQ(view->shareButton->position().x, 640);
  EXPECT_FLOAT_EQ(view->shareButton->position().y, 30);
  EXPECT_FLOAT_EQ(view->shareButton->scaleX(), buttonScale);
  // From the screen scale down to 0.7, overshooting on the way.
  float smallest = 10.0f;
  for (int i = 0; i < 18; ++i) {
    frames(1);
    smallest = std::min(smallest, view->photo->scaleX());
  }
  EXPECT_LT(smallest, 0.7f - 0.01f);
  EXPECT_NEAR(view->photo->scaleX(), 0.7f, 1e-4f);
  EXPECT_NEAR(view->photo->scaleY(), 0.7f, 1e-4f);
}

TEST_F(ShareAndCloseTest, TheSnapshotComesOnShowWithTheCameraSoundHalfASecondAfterItIsTaken) {
  tapNode(view->cameraButton);
  frames(2);
  // Drawn and saved in the frame after the tap, under the flash; nothing on show yet.
  EXPECT_TRUE(exists("screenshot1.png"));
  EXPECT_EQ(view->photo, nullptr);
  EXPECT_EQ(effectsPlayed(), (std::vector<std::string>{"click.mp3"}));
  advance(photo::kPhotoShowDelay - 0.05);
  EXPECT_EQ(view->photo, nullptr);
  EXPECT_EQ(effectsPlayed(), (std::vector<std::string>{"click.mp3"}));
  advance(0.05);
  ASSERT_NE(view->photo, nullptr);
  EXPECT_EQ(effectsPlayed(), (std::vector<std::string>{"click.mp3", "camera_sound.mp3"}));
}

TEST_F(ShareAndCloseTest, ShareHandsTheLatestFileToTheHostWithItsFiveTexts) {
  takeSnapshot();
  advance(0.5);
  tapNode(view->closeButton);
  advance(0.6);
  takeSnapshot();
  advance(0.5);
  hostCalls.clear();
  const std::size_t effectsBefore = effectsPlayed().size();
  tapNode(view->shareButton);
  ASSERT_EQ(hostCalls.size(), 1u);
  EXPECT_EQ(hostCalls[0].classPath, shell::kHostBridgeClass);
  EXPECT_EQ(hostCalls[0].method, "FacebookShare");
  ASSERT_EQ(hostCalls[0].args.size(), 5u);
  EXPECT_EQ(text(hostCalls[0].args[0]), "Glimmora");
  EXPECT_EQ(text(hostCalls[0].args[1]), shell::kStorePageLink);
  EXPECT_EQ(text(hostCalls[0].args[2]), "");
  EXPECT_EQ(text(hostCalls[0].args[3]), "");
  EXPECT_EQ(text(hostCalls[0].args[4]), file("screenshot2.png"));
  EXPECT_TRUE(exists("screenshot2.png"));
  const std::vector<std::string> effects = effectsPlayed();
  ASSERT_EQ(effects.size(), effectsBefore + 1);
  EXPECT_EQ(effects.back(), "tapbutton.mp3");
  // The share button presses to 0.9 of its size and rests at 0.8 (its breathing loop is in its
  // rest).
  const float buttonScale = view->meanScale() / 0.7f;
  advance(0.1);
  EXPECT_NEAR(view->shareButton->scaleX(), 0.9f * buttonScale, 0.02f);
  advance(0.1);
  EXPECT_NEAR(view->shareButton->scaleX(), 0.8f * buttonScale, 0.02f);
}

TEST_F(ShareAndCloseTest, CloseParksThePhotoOffTheRightEdgeAndEnablesTheButtons) {
  takeSnapshot();
  advance(0.5);
  const float y = view->photo->position().y;
  tapNode(view->closeButton);
  EXPECT_EQ(effectsPlayed().back(), "closecamera.mp3");
  for (engine::Sprite* button : {view->cameraButton, view->moreGamesButton, view->levelButton}) {
    EXPECT_EQ(button->opacity(), 255);
  }
  frames(1);
  EXPECT_FLOAT_EQ(view->shareButton->scaleX(), 0.0f);
  advance(0.5);
  EXPECT_NEAR(view->photo->position().x, 1500 * view->SCALE_RATIO_X, 0.01f);
  EXPECT_FLOAT_EQ(view->photo->position().y, y);
  EXPECT_GT(view->photo->boundingBox().minX(), 1280.0f);
  // Parked, not removed: the next snapshot brings it back.
  EXPECT_EQ(view->photo->parent(), view);
  tapNode(view->cameraButton);
  frames(1);
  EXPECT_EQ(view->cameraButton->opacity(), 254);
}

TEST_F(ShareAndCloseTest, ShareAndCloseReactOnlyToTheirOwnBoxes) {
  takeSnapshot();
  advance(0.5);
  hostCalls.clear();
  // On the photo, away from both buttons: nothing.
  tap(view->photo->convertToWorldSpace({200, 300}));
  EXPECT_TRUE(hostCalls.empty());
  EXPECT_EQ(view->cameraButton->opacity(), 254);
  EXPECT_EQ(effectsPlayed().back(), "camera_sound.mp3");
}

}  // namespace
