// Snapshot names: numbered by SNAP within a run and across visits, and never over the photos
// an earlier run left in the writable directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "photo_fixture.h"
#include "shell/app_delegate.h"

namespace {

class SnapshotNumberingTest : public photo_test::PhotoTest {
 protected:
  void writeText(const std::string& name, const std::string& text) { std::ofstream(file(name)) << text; }
  std::string readText(const std::string& name) {
    std::ifstream in(file(name));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Starts the game as a launch does, then opens the photo scene.
  void launchAndOpenPhotoScene() {
    shell::AppDelegate delegate;
    delegate.applicationDidFinishLaunching();
    openPhotoScene(1);
  }
  void closeSnapshot() {
    tapNode(view->closeButton);
    advance(0.6);
  }
};

TEST_F(SnapshotNumberingTest, TheFirstSnapshotIsNumberOneAndTheNextOneReusesThePhoto) {
  launchAndOpenPhotoScene();
  EXPECT_EQ(SNAP, 0);
  takeSnapshot();
  EXPECT_EQ(SNAP, 1);
  EXPECT_TRUE(exists("screenshot1.png"));
  ASSERT_NE(view->photo, nullptr);
  EXPECT_EQ(view->photo->texture()->path(), file("screenshot1.png"));
  engine::Sprite* const firstPhoto = view->photo;
  EXPECT_EQ(firstPhoto->children().size(), 4u);  // close, share and the two page buttons

  advance(0.5);
  closeSnapshot();
  takeSnapshot();
  EXPECT_EQ(SNAP, 2);
  EXPECT_TRUE(exists("screenshot2.png"));
  EXPECT_EQ(view->photo, firstPhoto);
  EXPECT_EQ(firstPhoto->children().size(), 4u);
  EXPECT_EQ(view->photo->texture()->path(), file("screenshot2.png"));
  // Only the photo on show keeps its pixels in memory.
  EXPECT_FALSE(director().textureCache().contains(file("screenshot1.png")));
  EXPECT_TRUE(director().textureCache().contains(file("screenshot2.png")));
  // Back in the middle, shown at 0.7.
  advance(0.5);
  EXPECT_NEAR(view->photo->position().x, 512.0f, 0.01f);
  EXPECT_NEAR(view->photo->position().y, 384.0f, 0.01f);
  EXPECT_NEAR(view->photo->scaleX(), 0.7f, 1e-4f);
  // The share button breathes with one loop, not one more for every snapshot.
  EXPECT_EQ(view->shareButton->numberOfRunningActions(), 1);
}

TEST_F(SnapshotNumberingTest, LeavingAndComingBackKeepsTheNumbering) {
  launchAndOpenPhotoScene();
  takeSnapshot();
  advance(0.5);
  closeSnapshot();
  director().injectKeyReleased(engine::KeyCode::Back);
  advance(1.0);
  ASSERT_EQ(runningName(), "CarsLevelscreen");

  openPhotoScene(4);
  EXPECT_EQ(view->photo, nullptr);
  takeSnapshot();
  EXPECT_EQ(SNAP, 2);
  EXPECT_TRUE(exists("screenshot2.png"));
  ASSERT_NE(view->photo, nullptr);
  EXPECT_EQ(view->photo->texture()->path(), file("screenshot2.png"));
}

TEST_F(SnapshotNumberingTest, LeavingThePhotoLetsGoOfItsSnapshot) {
  // Every visit's last snapshot would otherwise stay in the texture cache for the whole run: a
  // screen's worth of pixels per visit.
  launchAndOpenPhotoScene();
  std::size_t afterFirstVisit = 0;
  for (int visit = 1; visit <= 3; ++visit) {
    SCOPED_TRACE(visit);
    if (visit > 1) openPhotoScene(visit);
    takeSnapshot();
    const std::string shown = file("screenshot" + std::to_string(SNAP) + ".png");
    ASSERT_TRUE(director().textureCache().contains(shown));
    director().injectKeyReleased(engine::KeyCode::Back);
    advance(1.0);
    ASSERT_EQ(runningName(), "CarsLevelscreen");
    EXPECT_FALSE(director().textureCache().contains(shown));
    if (visit == 1) afterFirstVisit = director().textureCache().size();
    EXPECT_EQ(director().textureCache().size(), afterFirstVisit);
  }
}

TEST_F(SnapshotNumberingTest, ARunStartsAfterTheHighestPhotoAlreadySavedAndLeavesItAlone) {
  writeText("screenshot1.png", "first run, photo 1");
  writeText("screenshot7.png", "first run, photo 7");
  // Not ours: other names, and a folder that looks like a photo.
  writeText("screenshot12.jpg", "a jpeg");
  writeText("myscreenshot20.png", "someone else's");
  writeText("screenshot9.png.bak", "a backup");
  writeText("screenshot-3.png", "negative");
  writeText("screenshot.png", "no number");
  std::filesystem::create_directory(file("screenshot30.png"));

  launchAndOpenPhotoScene();
  EXPECT_EQ(SNAP, 7);
  takeSnapshot();
  EXPECT_TRUE(exists("screenshot8.png"));
  EXPECT_EQ(view->photo->texture()->path(), file("screenshot8.png"));
  EXPECT_FALSE(view->photo->texture()->isPlaceholder());
  EXPECT_EQ(readText("screenshot1.png"), "first run, photo 1");
  EXPECT_EQ(readText("screenshot7.png"), "first run, photo 7");
}

TEST_F(SnapshotNumberingTest, AtTheLastNumberNoPhotoIsOverwrittenAndTheBoothPlaysOn) {
  writeText("screenshot2147483646.png", "an earlier run's photo");
  launchAndOpenPhotoScene();
  EXPECT_EQ(SNAP, 2147483646);
  takeSnapshot();
  EXPECT_TRUE(exists("screenshot2147483647.png"));
  advance(0.5);
  closeSnapshot();
  const std::size_t errorsBefore = logLines_.size();

  // No number is left above 2147483647: the camera clicks, nothing is saved, one line says so.
  takeSnapshot();
  EXPECT_EQ(SNAP, 2147483647);
  EXPECT_EQ(logLines_.size(), errorsBefore + 1);
  EXPECT_EQ(linesNaming("no snapshot number is left"), 1);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), std::filesystem::directory_iterator{}), 2);
  EXPECT_EQ(readText("screenshot2147483646.png"), "an earlier run's photo");
  // The booth goes on: the buttons are enabled again and the level button leaves.
  for (engine::Sprite* button : {view->cameraButton, view->moreGamesButton, view->levelButton}) {
    EXPECT_EQ(button->opacity(), 255);
  }
  advance(0.5);
  tapNode(view->levelButton);
  advance(1.1);
  EXPECT_EQ(runningName(), "LoadingScreen");
}

TEST_F(SnapshotNumberingTest, ARunAfterTheLastNumberSavesNoPhoto) {
  // The last number itself, or one no snapshot could follow, left by an earlier run.
  for (const std::string earlier : {"screenshot2147483647.png", "screenshot99999999999.png"}) {
    SCOPED_TRACE(earlier);
    writeText(earlier, "an earlier run's photo");
    launchAndOpenPhotoScene();
    EXPECT_EQ(SNAP, 2147483647);
    takeSnapshot();
    EXPECT_EQ(SNAP, 2147483647);
    EXPECT_EQ(readText(earlier), "an earlier run's photo");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), std::filesystem::directory_iterator{}), 1);
    EXPECT_EQ(view->photo, nullptr);
    EXPECT_EQ(view->cameraButton->opacity(), 255);
    std::filesystem::remove(file(earlier));
  }
}

TEST_F(SnapshotNumberingTest, AnEmptyOrMissingWritableDirectoryStartsAtZero) {
  for (const std::string& dir : {folder_, folder_ + "not-there/"}) {
    SCOPED_TRACE(dir);
    director().fileUtils().setWritablePath(dir);
    SNAP = 5;
    shell::AppDelegate().applicationDidFinishLaunching();
    EXPECT_EQ(SNAP, 0);
  }
}

}  // namespace
