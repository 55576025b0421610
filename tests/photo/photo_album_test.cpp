// The album: in the photo booth the player pages back through the photos of this run and the
// runs before (the numbered snapshots in the writable directory) with the big page buttons or a
// swipe across the photo, shares whichever is on show and closes back to the camera.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/texture.h"
#include "photo/camera_view_tables.h"
#include "photo/snapshot_files.h"
#include "photo_fixture.h"
#include "shell/globals.h"
#include "shell/host_bridge.h"

namespace {

class PhotoAlbumTest : public photo_test::PhotoTest {
 protected:
  void SetUp() override {
    PhotoTest::SetUp();
    director().setVisibleSize({1280, 720});
    openPhotoScene(2);
    advance(1.0);
  }
  // Three snapshots taken and each closed again: screenshot1..3.png, the third on show.
  void takeThree() {
    for (int i = 0; i < 3; ++i) {
      if (i > 0) {
        tapNode(view->closeButton);
        advance(0.6);
      }
      takeSnapshot();
      advance(0.4);
    }
  }
  std::string onShow() const {
    const std::string& path = view->photo->texture()->path();
    return path.substr(path.find_last_of('/') + 1);
  }
  // A finger put down on the photo's middle and drawn `dx` design units sideways, then lifted.
  void swipe(float dx) {
    const engine::Vec2 from = centreOf(view->photo);
    const engine::Vec2 to{from.x + dx * view->SCALE_RATIO_X, from.y};
    director().injectTouchBegan(from);
    frames(1);
    for (int i = 1; i <= 6; ++i) {
      director().injectTouchMoved(from + (to - from) * (static_cast<float>(i) / 6.0f));
      frames(1);
    }
    director().injectTouchEnded(to);
    frames(1);
    advance(0.3);
  }
  std::string lastSharedFile() const {
    std::string shared;
    for (const testing_support::HostCall& call : hostCalls) {
      if (call.method == shell::kShareMethod) shared = std::get<std::string>(call.args.at(4));
    }
    return shared;
  }
  // The on-screen box of a child of the photo.
  engine::Rect screenBox(const engine::Sprite* button) const {
    const engine::Rect box = button->boundingBox();
    const engine::Vec2 a = view->photo->convertToWorldSpace({box.minX(), box.minY()});
    const engine::Vec2 b = view->photo->convertToWorldSpace({box.maxX(), box.maxY()});
    return {a, {b.x - a.x, b.y - a.y}};
  }
};

TEST_F(PhotoAlbumTest, ThePageButtonsAndSwipesGoBackThroughThePhotosAndShareTheOneOnShow) {
  takeThree();
  ASSERT_EQ(onShow(), "screenshot3.png");
  EXPECT_TRUE(view->olderButton->isVisible());
  EXPECT_FALSE(view->newerButton->isVisible()) << "the newest photo is the last page";
  // Big and beside the photo, in the screen: as large as the scene's other buttons.
  const engine::Rect older = screenBox(view->olderButton);
  const engine::Rect photoBox = view->photo->boundingBox();
  EXPECT_GE(older.size.width, view->cameraButton->boundingBox().size.width - 1.0f);
  EXPECT_GE(older.minX(), 0.0f);
  EXPECT_LE(older.maxX(), photoBox.minX());

  struct Turn {
    const char* how;
    std::string shows;
    bool older, newer;
  };
  auto check = [&](const Turn& turn) {
    SCOPED_TRACE(turn.how);
    EXPECT_EQ(onShow(), turn.shows);
    EXPECT_EQ(view->olderButton->isVisible(), turn.older);
    EXPECT_EQ(view->newerButton->isVisible(), turn.newer);
    EXPECT_NEAR(view->photo->scaleX(), photo::kPhotoScale, 1e-3f) << "settled";
  };
  tapNode(view->olderButton);
  advance(0.3);
  check({"older button", "screenshot2.png", true, true});
  tapNode(view->olderButton);
  advance(0.3);
  check({"older button again", "screenshot1.png", false, true});
  // At the first page the older button is gone: a tap there pages nowhere.
  tap(centreOf(view->olderButton));
  advance(0.3);
  check({"where the older button was", "screenshot1.png", false, true});

  // Share works on an earlier photo.
  tapNode(view->shareButton);
  EXPECT_EQ(lastSharedFile(), file("screenshot1.png"));

  swipe(-200);  // finger to the left: the newer photo comes in from the right
  check({"swipe left", "screenshot2.png", true, true});
  swipe(200);
  check({"swipe right", "screenshot1.png", false, true});
  swipe(-40);  // too short to turn a page
  check({"short swipe", "screenshot1.png", false, true});
  tapNode(view->newerButton);
  advance(0.3);
  tapNode(view->shareButton);
  EXPECT_EQ(lastSharedFile(), file("screenshot2.png"));

  // Closed: back to the camera, and a new snapshot is the newest page.
  tapNode(view->closeButton);
  advance(0.6);
  EXPECT_EQ(view->cameraButton->opacity(), 255);
  takeSnapshot();
  EXPECT_EQ(onShow(), "screenshot4.png");
  EXPECT_FALSE(view->newerButton->isVisible());
  // Only the photo on show keeps its pixels in memory.
  for (const char* earlier : {"screenshot1.png", "screenshot2.png", "screenshot3.png"})
    EXPECT_FALSE(director().textureCache().contains(file(earlier))) << earlier;
}

TEST_F(PhotoAlbumTest, TheAlbumButtonOpensTheEarlierPhotosOfANewVisitAndClosesBackToTheCamera) {
  // No photo yet: no album.
  EXPECT_EQ(view->albumButton->opacity(), 0);
  tapNode(view->albumButton);
  EXPECT_EQ(view->photo, nullptr);
  takeThree();
  tapNode(view->closeButton);
  advance(0.6);

  // A later visit (or a later run) of the booth: the album is there.
  director().reset();
  director().setVisibleSize({1280, 720});
  openPhotoScene(2);
  advance(1.0);
  ASSERT_EQ(view->albumButton->opacity(), 255);
  EXPECT_EQ(view->photo, nullptr);
  tapNode(view->albumButton);
  ASSERT_NE(view->photo, nullptr);
  EXPECT_EQ(onShow(), "screenshot3.png") << "the newest first";
  for (const engine::Sprite* button : {view->cameraButton, view->levelButton, view->moreGamesButton, view->albumButton})
    EXPECT_EQ(button->opacity(), 254) << "the scene's buttons wait while the album is open";
  advance(0.4);
  tapNode(view->olderButton);
  advance(0.3);
  tapNode(view->shareButton);
  EXPECT_EQ(lastSharedFile(), file("screenshot2.png"));
  tapNode(view->closeButton);
  advance(0.6);
  for (const engine::Sprite* button : {view->cameraButton, view->levelButton, view->moreGamesButton, view->albumButton})
    EXPECT_EQ(button->opacity(), 255);
  EXPECT_GT(view->photo->boundingBox().minX(), 1280.0f) << "sent off to the right";
}

TEST_F(PhotoAlbumTest, APhotoTakenOnAnotherScreenIsFittedToTheSamePlace) {
  takeSnapshot();  // 1280 x 720
  tapNode(view->closeButton);
  advance(0.6);
  director().reset();
  director().setVisibleSize({1024, 768});
  openPhotoScene(2);
  advance(1.0);
  tapNode(view->albumButton);
  advance(0.5);
  ASSERT_NE(view->photo, nullptr);
  EXPECT_EQ(view->photo->contentSize(), engine::Size(1024, 576)) << "its shape in this screen's points";
  const engine::Rect box = view->photo->boundingBox();
  EXPECT_NEAR(box.size.width, 0.7f * 1024.0f, 1.0f) << "as wide as a photo of this screen";
  EXPECT_LE(box.size.height, 0.7f * 768.0f + 1.0f);
  EXPECT_NEAR(box.midX(), 512.0f, 1.0f);
  // Its buttons stay as large on screen as the scene's.
  EXPECT_NEAR(screenBox(view->closeButton).size.width, view->closeButton->contentSize().width * view->meanScale(),
              1.0f);
}

}  // namespace
