// A snapshot whose file cannot be written: the player hears about it in the log, sees no photo
// and no share, and may try again.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <optional>
#include <string>

#include "photo_fixture.h"
#include "shell/host_bridge.h"
#include "support/bounded_run.h"

namespace {

class SnapshotFailureTest : public photo_test::PhotoTest {};

TEST_F(SnapshotFailureTest, AFailedSaveShowsNothingAndGivesTheButtonsBack) {
  // Root may write anywhere, so "unwritable" is a directory under a plain file.
  std::ofstream(file("plain-file")) << "not a folder";
  const struct {
    const char* name;
    std::string writableDir;
  } cases[] = {
      {"no such directory", file("plain-file/")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string expectedPath = c.writableDir + "screenshot1.png";
    director().reset();
    resetGlobals();
    logLines_.clear();
    hostCalls.clear();
    director().fileUtils().setWritablePath(c.writableDir);
    openPhotoScene(1);
    takeSnapshot();
    // A failed save takes no number.
    EXPECT_EQ(SNAP, 0);
    EXPECT_EQ(view->photo, nullptr);
    EXPECT_EQ(view->shareButton, nullptr);
    for (engine::Sprite* button : {view->cameraButton, view->moreGamesButton, view->levelButton}) {
      EXPECT_EQ(button->opacity(), 255);
      EXPECT_TRUE(button->isVisible());
    }
    // One line of the game's own names the path (the renderer reports the write error too).
    int gameLines = 0;
    for (const std::string& line : logLines_) {
      if (line.rfind("glimmora: ", 0) == 0 && line.find(expectedPath) != std::string::npos) ++gameLines;
    }
    EXPECT_EQ(gameLines, 1);
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"click.mp3"});
    advance(1.0);
    EXPECT_EQ(view->photo, nullptr);
    EXPECT_TRUE(hostCalls.empty());
  }
}

TEST_F(SnapshotFailureTest, APipeOrADeviceUnderTheSnapshotNameIsLeftAloneAndThePhotoTakesTheNextNumber) {
  // Saving into a pipe nobody reads would wait for good, into /dev/full would fail: neither is
  // a photo, so the save passes them by without opening them. Run with a bound all the same.
  ASSERT_EQ(::mkfifo(file("screenshot1.png").c_str(), 0600), 0);
  if (std::filesystem::exists("/dev/full")) std::filesystem::create_symlink("/dev/full", file("screenshot2.png"));
  const std::optional<std::string> outcome = testing_support::resultWithin([this] {
    openPhotoScene(1);
    takeSnapshot();
    std::string seen = view->photo != nullptr && !view->photo->texture()->isPlaceholder() ? "a photo" : "no photo";
    return seen + " in " + (exists("screenshot3.png") ? "screenshot3.png" : "no file") + ", " +
           std::to_string(linesNaming("not saved")) + " failures, SNAP " + std::to_string(SNAP);
  });
  ASSERT_TRUE(outcome.has_value()) << "the snapshot did not end";
  EXPECT_EQ(*outcome, "a photo in screenshot3.png, 0 failures, SNAP 3");
  EXPECT_EQ(std::filesystem::status(file("screenshot1.png")).type(), std::filesystem::file_type::fifo);
}

TEST_F(SnapshotFailureTest, ATryAfterAFailureSavesAndShowsTheNumberTheFailureDidNotTake) {
  std::ofstream(file("plain-file")) << "not a folder";
  director().fileUtils().setWritablePath(file("plain-file/"));
  openPhotoScene(4);
  takeSnapshot();
  ASSERT_EQ(view->photo, nullptr);
  director().fileUtils().setWritablePath(folder_);
  takeSnapshot();
  EXPECT_EQ(SNAP, 1);
  ASSERT_NE(view->photo, nullptr);
  EXPECT_EQ(view->photo->texture()->path(), file("screenshot1.png"));
  EXPECT_FALSE(view->photo->texture()->isPlaceholder());
  EXPECT_EQ(effectsPlayed(), (std::vector<std::string>{"click.mp3", "click.mp3", "camera_sound.mp3"}));
}

}  // namespace
