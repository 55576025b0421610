// The photo booth's buttons on screens of other shapes than the design's: every button keeps
// its round shape and is as large as the others, and the player's taps reach share and close
// wherever they are drawn.
#include <gtest/gtest.h>

#include <ostream>

#include "photo_fixture.h"
#include "shell/host_bridge.h"

namespace {

struct Screen {
  float width, height;
};
constexpr Screen kScreens[] = {{1024, 768}, {1280, 720}, {2340, 1080}};
void PrintTo(const Screen& screen, std::ostream* out) { *out << screen.width << "x" << screen.height; }

// `node`'s box on screen, in world points.
engine::Rect worldBox(const engine::Node* node) {
  const engine::Rect box = node->boundingBox();
  const engine::Node* parent = node->parent();
  const engine::Vec2 low = parent->convertToWorldSpace({box.minX(), box.minY()});
  const engine::Vec2 high = parent->convertToWorldSpace({box.maxX(), box.maxY()});
  return {low.x, low.y, high.x - low.x, high.y - low.y};
}

// A point well inside `box` but off its middle, towards its top-right corner.
engine::Vec2 offCentre(const engine::Rect& box) {
  return {box.midX() + 0.4f * box.size.width, box.midY() + 0.35f * box.size.height};
}

class PhotoButtonsOnScreensTest : public photo_test::PhotoTest, public testing::WithParamInterface<Screen> {
 protected:
  void SetUp() override {
    PhotoTest::SetUp();
    director().setVisibleSize({GetParam().width, GetParam().height});
    openPhotoScene(3);
    advance(1.0);
  }
};

TEST_P(PhotoButtonsOnScreensTest, TheCameraButtonIsRoundAgainAfterItsPress) {
  const engine::Rect before = worldBox(view->cameraButton);
  EXPECT_NEAR(before.size.width, before.size.height, 0.5f);
  tapNode(view->cameraButton);
  advance(0.6);
  ASSERT_NE(view->photo, nullptr);
  const engine::Rect after = worldBox(view->cameraButton);
  EXPECT_NEAR(after.size.width, before.size.width, 0.5f);
  EXPECT_NEAR(after.size.height, before.size.height, 0.5f);
}

TEST_P(PhotoButtonsOnScreensTest, ShareAndCloseAreAsLargeAsTheOtherButtonsAndTakeTheTaps) {
  takeSnapshot();
  advance(0.5);  // the photo has settled at 0.7
  // close.png and the level button are images of the same size: on screen they match.
  const engine::Rect level = worldBox(view->levelButton);
  const engine::Rect close = worldBox(view->closeButton);
  EXPECT_NEAR(close.size.width, level.size.width, 0.5f);
  EXPECT_NEAR(close.size.height, level.size.height, 0.5f);
  const engine::Rect share = worldBox(view->shareButton);
  const engine::Size shareImage = view->shareButton->contentSize();
  EXPECT_NEAR(share.size.width, shareImage.width * view->meanScale(), 0.5f);
  EXPECT_NEAR(share.size.height, shareImage.height * view->meanScale(), 0.5f);

  hostCalls.clear();
  tap(offCentre(share));
  EXPECT_EQ(hostCallCount(shell::kShareMethod), 1);
  EXPECT_EQ(effectsPlayed().back(), "tapbutton.mp3");
  tap(offCentre(close));
  EXPECT_EQ(effectsPlayed().back(), "closecamera.mp3");
  EXPECT_EQ(view->cameraButton->opacity(), 255);
}

INSTANTIATE_TEST_SUITE_P(Screens, PhotoButtonsOnScreensTest, testing::ValuesIn(kScreens),
                         [](const testing::TestParamInfo<Screen>& screen) {
                           return std::to_string(static_cast<int>(screen.param.width)) + "x" +
                                  std::to_string(static_cast<int>(screen.param.height));
                         });

}  // namespace
