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
  // Root may write anywhere, so "unwritable" is a directory under a plain file; and a snapshot
  // name that leads to a device (/dev/full) has no file to save into.
  std::ofstream(file("plain-file")) << "not a folder";
  const bool haveFullDevice = std::filesystem::exists("/dev/full");
  if (haveFullDevice) {
    std::filesystem::create_directory(file("full-disk"));
    std::filesystem::create_symlink("/dev/full", file("full-disk/screenshot1.png"));
  }
  const struct {
    const char* name;
    std::string writableDir;
  } cases[] = {
      {"no such directory", file("plain-file/")},
      {"a device", file("full-disk/")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (std::string(c.name) == "a device" && !haveFullDevice) continue;
    const std::string expectedPath = c.writableDir + "screenshot1.png";
    director().reset();
    resetGlobals();
    logLines_.clear();
    hostCalls.clear();
    director().fileUtils().setWritablePath(c.writableDir);
    openPhotoScene(1);
    takeSnapshot();
    EXPECT_EQ(SNAP, 1);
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

TEST_F(SnapshotFailureTest, APipeUnderTheSnapshotNameIsRefusedAndTheCameraWorksOn) {
  // Saving into a pipe nobody reads would wait for good; run with a bound for that reason.
  ASSERT_EQ(::mkfifo(file("screenshot1.png").c_str(), 0600), 0);
  const std::optional<std::string> outcome = testing_support::resultWithin([this] {
    openPhotoScene(1);
    takeSnapshot();
    std::string seen = view->photo == nullptr ? "no photo" : "a photo";
    seen += ", " + std::to_string(linesNaming("not a regular file")) + " line";
    // The camera takes the next one into a name that is free.
    takeSnapshot();
    seen += view->photo != nullptr && !view->photo->texture()->isPlaceholder() ? ", then a photo" : ", then none";
    return seen + " in " + (exists("screenshot2.png") ? "screenshot2.png" : "no file");
  });
  ASSERT_TRUE(outcome.has_value()) << "the snapshot did not end";
  EXPECT_EQ(*outcome, "no photo, 1 line, then a photo in screenshot2.png");
}

TEST_F(SnapshotFailureTest, ATryAfterAFailureSavesAndShowsTheNextNumber) {
  std::ofstream(file("plain-file")) << "not a folder";
  director().fileUtils().setWritablePath(file("plain-file/"));
  openPhotoScene(4);
  takeSnapshot();
  ASSERT_EQ(view->photo, nullptr);
  director().fileUtils().setWritablePath(folder_);
  takeSnapshot();
  EXPECT_EQ(SNAP, 2);
  ASSERT_NE(view->photo, nullptr);
  EXPECT_EQ(view->photo->texture()->path(), file("screenshot2.png"));
  EXPECT_FALSE(view->photo->texture()->isPlaceholder());
  EXPECT_EQ(effectsPlayed(), (std::vector<std::string>{"click.mp3", "click.mp3", "camera_sound.mp3"}));
}

}  // namespace
