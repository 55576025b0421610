// The saved snapshot as a picture: its size, its alpha, the frame overlay in it, and none of
// the buttons, the flash or an earlier photo. Drawn by the software renderer and read back
// from the PNG file.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/director.h"
#include "engine/render_support.h"
#include "photo_fixture.h"

namespace {

using engine::Image;
using render_support::colorNear;
using render_support::pixelUp;

class SnapshotImageTest : public photo_test::PhotoTest {
 protected:
  // What the scene would show with the snapshot's look: frame on, buttons, flash and photo off.
  Image framedSceneOnScreen() {
    std::vector<engine::Sprite*> hidden = {view->cameraButton, view->moreGamesButton, view->levelButton,
                                           view->albumButton, view->flash};
    if (view->photo != nullptr) hidden.push_back(view->photo);
    for (engine::Sprite* sprite : hidden) sprite->setVisible(false);
    view->photoFrame->setVisible(true);
    director().renderer().beginFrame(director().visibleSize());
    director().runningScene()->visit(director().renderer(), engine::Affine::identity());
    director().renderer().endFrame();
    for (engine::Sprite* sprite : hidden) sprite->setVisible(true);
    view->photoFrame->setVisible(false);
    return renderer_->readFrame().value_or(Image{});
  }
  // Pixels whose colour differs by more than a rounding step; alpha is not compared.
  static int differences(const Image& a, const Image& b) {
    if (a.width != b.width || a.height != b.height) return a.width * a.height;
    int count = 0;
    for (std::size_t i = 0; i < a.rgba.size(); i += 4) count += sameColour(&a.rgba[i], &b.rgba[i]) ? 0 : 1;
    return count;
  }
  static bool sameColour(const std::uint8_t* p, const std::uint8_t* q) {
    for (int c = 0; c < 3; ++c) {
      if (std::abs(int(p[c]) - int(q[c])) > 2) return false;
    }
    return true;
  }
  static int seeThrough(const Image& image) {
    int count = 0;
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) count += image.rgba[i] != 255 ? 1 : 0;
    return count;
  }
};

TEST_F(SnapshotImageTest, IsTheVisibleSizeOpaqueAndShowsTheFramedSceneWithoutButtonsOrFlash) {
  for (const engine::Size size : {engine::Size{1024, 768}, engine::Size{1280, 720}}) {
    SCOPED_TRACE(std::to_string(int(size.width)) + "x" + std::to_string(int(size.height)));
    director().reset();
    resetGlobals();
    useSoftwareRenderer(static_cast<int>(size.width), static_cast<int>(size.height));
    openPhotoScene(3);
    advance(1.5);  // the car stands in the middle
    const Image onScreen = renderer_->readFrame().value_or(Image{});
    takeSnapshot();
    const std::string name = "screenshot" + std::to_string(SNAP) + ".png";
    const std::optional<Image> saved = readPng(name);
    ASSERT_TRUE(saved.has_value());
    const float sx = view->SCALE_RATIO_X, sy = view->SCALE_RATIO_Y;
    EXPECT_EQ(saved->width, static_cast<int>(1024 * sx));
    EXPECT_EQ(saved->height, static_cast<int>(768 * sy));
    EXPECT_EQ(seeThrough(*saved), 0);

    const Image expected = framedSceneOnScreen();
    ASSERT_EQ(expected.width, saved->width);
    EXPECT_EQ(differences(*saved, expected), 0);
    // And that is not what the player saw: the buttons are missing, the frame is there.
    for (const engine::Sprite* button : {view->cameraButton, view->moreGamesButton, view->levelButton}) {
      const engine::Vec2 c = centreOf(button);
      const int x = static_cast<int>(c.x), y = static_cast<int>(c.y);
      EXPECT_FALSE(colorNear(pixelUp(*saved, x, y), pixelUp(onScreen, x, y), 8)) << "button at " << x << ", " << y;
    }
    EXPECT_GT(differences(*saved, onScreen), saved->width * saved->height / 20);
  }
}

TEST_F(SnapshotImageTest, TheFrameOverlayLiesOnTopOfTheCarEvenMidSlide) {
  useSoftwareRenderer(1024, 768);
  openPhotoScene(5);
  advance(0.3);  // the car is still coming in, cut by the left edge
  ASSERT_LT(view->carSprites[5]->boundingBox().minX(), 0.0f);
  // Held there, so that the screen can show the same moment for comparison.
  view->carSprites[5]->stopAllActions();
  takeSnapshot();
  const std::optional<Image> saved = readPng("screenshot1.png");
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(seeThrough(*saved), 0);
  // At 1024 x 768 the frame is drawn pixel for pixel: wherever its art is opaque, the snapshot
  // shows the frame's own colour.
  std::string error;
  const std::optional<Image> frame = engine::decodeImageFile(std::string(GLIMMORA_ASSET_DIR) + "/frame.png", &error);
  ASSERT_TRUE(frame.has_value()) << error;
  ASSERT_EQ(frame->width, 1024);
  int opaque = 0, wrong = 0;
  for (std::size_t i = 0; i < frame->rgba.size(); i += 4) {
    if (frame->rgba[i + 3] != 255) continue;
    ++opaque;
    wrong += sameColour(&saved->rgba[i], &frame->rgba[i]) ? 0 : 1;
  }
  EXPECT_GT(opaque, 100000);
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(differences(*saved, framedSceneOnScreen()), 0);
}

TEST_F(SnapshotImageTest, APhotoStillSlidingOutIsNotInTheNextSnapshot) {
  useSoftwareRenderer(1024, 768);
  openPhotoScene(1);
  advance(1.5);
  takeSnapshot();
  advance(0.5);
  tapNode(view->closeButton);
  frames(2);  // just setting off to the right, mostly still on screen
  ASSERT_LT(view->photo->boundingBox().minX(), 512.0f);
  ASSERT_EQ(view->cameraButton->opacity(), 255);
  takeSnapshot();
  const std::optional<Image> saved = readPng("screenshot2.png");
  ASSERT_TRUE(saved.has_value());
  view->photo->stopAllActions();  // the new one is on show now; compare without it
  EXPECT_EQ(differences(*saved, framedSceneOnScreen()), 0);
  // Shown again once drawn: the new snapshot is on display in it.
  EXPECT_TRUE(view->photo->isVisible());
}

TEST_F(SnapshotImageTest, TheBoothShowsThePhotoFromThePixelsItSavedWithoutDecodingTheFile) {
  // On a screen of one pixel a point, and on one of two with the 2x art, whose photo holds
  // twice the pixels each way and still shows in the screen's points.
  for (const int density : {1, 2}) {
    SCOPED_TRACE(std::to_string(density) + " pixels a point");
    director().reset();
    resetGlobals();
    useSoftwareRenderer(1024, 768);
    director().setPixelsPerPoint(static_cast<float>(density));
    director().textureCache().setDensity(density);
    openPhotoScene(2);
    advance(1.5);
    takeSnapshot();  // the photo's buttons are made (and their images decoded) on the first show
    // Both ways a frame meets the save: waiting for it at the frame's end (scripted runs), and
    // running on while the worker writes (a player's window).
    for (const bool wait : {true, false}) {
      SCOPED_TRACE(wait ? "frames wait for the save" : "frames run on");
      advance(0.5);
      tapNode(view->closeButton);
      advance(1.0);
      const int before = SNAP;
      director().setWaitForBackgroundWork(wait);
      const int decodes = director().textureCache().decodeCount();
      tapNode(view->cameraButton);
      frames(2);
      advance(photo::kPhotoShowDelay);
      // However long the worker takes, the photo comes only once its file is whole.
      for (int tries = 0; SNAP == before && tries < 2000; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        frames(1);
      }
      frames(1);
      director().setWaitForBackgroundWork(true);
      ASSERT_EQ(SNAP, before + 1);
      const std::string name = "screenshot" + std::to_string(SNAP) + ".png";
      const std::optional<Image> saved = readPng(name);
      ASSERT_TRUE(saved.has_value());
      EXPECT_EQ(saved->width, 1024 * density);
      EXPECT_EQ(saved->height, 768 * density);
      EXPECT_EQ(director().textureCache().decodeCount(), decodes);
      ASSERT_NE(view->photo->texture(), nullptr);
      EXPECT_EQ(view->photo->texture()->path(), file(name));
      EXPECT_EQ(view->photo->texture()->width(), saved->width) << "the saved pixels, all of them";
      EXPECT_EQ(view->photo->texture()->height(), saved->height);
      EXPECT_EQ(view->photo->contentSize(), engine::Size(1024, 768)) << "in the screen's points";
      // What is on show is the saved picture: the photo's middle on screen is the file's middle.
      view->photo->stopAllActions();
      advance(0.1);
      const Image screen = renderer_->readFrame().value_or(Image{});
      const engine::Vec2 c = centreOf(view->photo);
      EXPECT_TRUE(
          colorNear(pixelUp(screen, int(c.x), int(c.y)), pixelUp(*saved, saved->width / 2, saved->height / 2), 12));
    }
  }
}

}  // namespace
