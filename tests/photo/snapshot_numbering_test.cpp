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

TEST_F(SnapshotNumberingTest, AnotherGameSavingIntoTheSameFolderKeepsItsPhotosAndOursTakeTheNextNumbers) {
  launchAndOpenPhotoScene();
  ASSERT_EQ(SNAP, 0);
  // A second game on the same folder saves photos 1 and 2 after this one started, and something
  // stands at number 4 that no save may replace or follow: a link leading nowhere.
  writeText("screenshot1.png", "the other game's photo 1");
  writeText("screenshot2.png", "the other game's photo 2");
  std::filesystem::create_symlink(folder_ + "elsewhere.png", file("screenshot4.png"));

  takeSnapshot();
  EXPECT_EQ(SNAP, 3);
  EXPECT_EQ(view->photo->texture()->path(), file("screenshot3.png"));
  EXPECT_FALSE(view->photo->texture()->isPlaceholder());
  advance(0.5);
  closeSnapshot();
  takeSnapshot();
  EXPECT_EQ(SNAP, 5);
  EXPECT_EQ(view->photo->texture()->path(), file("screenshot5.png"));
  EXPECT_EQ(readText("screenshot1.png"), "the other game's photo 1");
  EXPECT_EQ(readText("screenshot2.png"), "the other game's photo 2");
  EXPECT_TRUE(std::filesystem::is_symlink(file("screenshot4.png")));
  EXPECT_FALSE(std::filesystem::exists(folder_ + "elsewhere.png"));
  EXPECT_EQ(linesNaming("not saved"), 0);
}

TEST_F(SnapshotNumberingTest, PastTheLastNumberTheNumbersStartAgainFromOneAroundEarlierPhotos) {
  writeText("screenshot2147483646.png", "an earlier run's photo");
  writeText("screenshot1.png", "an earlier run's first photo");
  launchAndOpenPhotoScene();
  EXPECT_EQ(SNAP, 2147483646);
  takeSnapshot();
  EXPECT_EQ(SNAP, 2147483647);
  EXPECT_TRUE(exists("screenshot2147483647.png"));
  advance(0.5);
  closeSnapshot();

  takeSnapshot();
  EXPECT_EQ(SNAP, 2);
  EXPECT_EQ(view->photo->texture()->path(), file("screenshot2.png"));
  EXPECT_EQ(readText("screenshot2147483646.png"), "an earlier run's photo");
  EXPECT_EQ(readText("screenshot1.png"), "an earlier run's first photo");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), std::filesystem::directory_iterator{}), 4);
}

TEST_F(SnapshotNumberingTest, AStrayNumberNoSnapshotCouldFollowDoesNotStopTheCamera) {
  // The last number itself, or one past it, left by someone else: ignored, not blocking.
  for (const std::string stray : {"screenshot2147483647.png", "screenshot99999999999999999999.png"}) {
    SCOPED_TRACE(stray);
    writeText(stray, "a stray file");
    writeText("screenshot6.png", "an earlier run's photo");
    launchAndOpenPhotoScene();
    EXPECT_EQ(SNAP, 6);
    takeSnapshot();
    EXPECT_EQ(SNAP, 7);
    ASSERT_NE(view->photo, nullptr);
    EXPECT_EQ(view->photo->texture()->path(), file("screenshot7.png"));
    EXPECT_EQ(readText(stray), "a stray file");
    EXPECT_EQ(linesNaming("not saved"), 0);
    for (const std::string& name : {stray, std::string("screenshot6.png"), std::string("screenshot7.png")}) {
      std::filesystem::remove(file(name));
    }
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
