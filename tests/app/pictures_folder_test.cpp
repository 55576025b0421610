// Photos go where the player looks for pictures: the folder xdg-user-dirs names, else
// ~/Pictures, under Glimmora.
#include "app/pictures_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "support/process_capture.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ScopedEnv;

// Checks the lookup in two stages: first the parser alone, given the file's text and a home
// folder, then the full lookup with a scratch home on disk and environment variables held for a
// scope. The second test builds up its state, from no file to one in .config to one in a moved
// folder, so its blocks depend on their order.
TEST(PicturesFolder, ReadsTheUserDirsFileAsXdgUserDirsWritesIt) {
  const struct {
    const char* text;
    // The expected path has $HOME filled in and a trailing slash dropped; nullopt means that no
    // line gave a usable folder.
    std::optional<std::string> pictures;
  } cases[] = {
      {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "/home/ann/Pictures"},
      {"XDG_PICTURES_DIR=\"$HOME/Bilder\"", "/home/ann/Bilder"},  // no line break at the end
      {"  XDG_PICTURES_DIR = \"$HOME/Fotos\"\n", "/home/ann/Fotos"},
      {"XDG_PICTURES_DIR=\"/srv/photos/ann/\"\n", "/srv/photos/ann"},
      {"XDG_PICTURES_DIR=\"$HOME/My \\\"Best\\\" Shots\"\n", "/home/ann/My \"Best\" Shots"},
      {"XDG_PICTURES_DIR=\"$HOME/\"\n", "/home/ann"},  // switched off: the home folder itself
      {"XDG_PICTURES_DIR=\"$HOME/A\"\nXDG_PICTURES_DIR=\"$HOME/B\"\n", "/home/ann/B"},
      {"# XDG_PICTURES_DIR=\"$HOME/Old\"\nXDG_PICTURES_DIR=\"$HOME/New\"\n", "/home/ann/New"},
      {"XDG_PICTURES_DIR=\"relative/Pictures\"\n", std::nullopt},
      {"XDG_PICTURES_DIR=\"$HOMEWORK/Pictures\"\n", std::nullopt},
      {"XDG_PICTURES_DIR=$HOME/Pictures\n", std::nullopt},  // unquoted
      {"XDG_PICTURES_DIRS=\"$HOME/Pictures\"\n", std::nullopt},
      {"XDG_MUSIC_DIR=\"$HOME/Music\"\n", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(app::picturesDirFromUserDirs(c.text, "/home/ann"), c.pictures);
  }
}

class PicturesFolderOfAHome : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's folders.
    home_ = fs::temp_directory_path() / ("glimmora-home-" + std::to_string(getpid()));
    fs::remove_all(home_);
    fs::create_directories(home_ / ".config");
  }
  void TearDown() override { fs::remove_all(home_); }
  void writeUserDirs(const fs::path& folder, const std::string& text) {
    fs::create_directories(folder);
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the lookup reads it.
    std::ofstream(folder / "user-dirs.dirs") << text;
  }
  fs::path home_;
};

TEST_F(PicturesFolderOfAHome, TheFileTheEnvironmentAndThePicturesFallbackInThatOrder) {
  const ScopedEnv home("HOME", home_.c_str());
  // Keeps the tester's own setting from sending the lookup to a file outside the scratch home.
  const ScopedEnv noConfigHome("XDG_CONFIG_HOME", nullptr);
  {
    const ScopedEnv noPictures("XDG_PICTURES_DIR", nullptr);
    EXPECT_EQ(app::picturesFolder(), (home_ / "Pictures").string());
    EXPECT_EQ(app::defaultPhotoFolder(), (home_ / "Pictures" / "Glimmora").string());
  }
  {
    const ScopedEnv pictures("XDG_PICTURES_DIR", "/srv/shots");
    EXPECT_EQ(app::picturesFolder(), "/srv/shots");
    // Replaces the absolute value for the rest of the block: a relative path is passed over, and
    // the answer falls back to Pictures under the home.
    const ScopedEnv relative("XDG_PICTURES_DIR", "shots");
    EXPECT_EQ(app::picturesFolder(), (home_ / "Pictures").string());
  }
  writeUserDirs(home_ / ".config", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
  {
    const ScopedEnv pictures("XDG_PICTURES_DIR", "/srv/shots");  // the file has the last word
    EXPECT_EQ(app::picturesFolder(), (home_ / "Bilder").string());
  }
  // XDG_CONFIG_HOME moves the file.
  writeUserDirs(home_ / "elsewhere", "XDG_PICTURES_DIR=\"$HOME/Images\"\n");
  // The file in .config still names Bilder, so the answer Images proves that it is no longer read.
  const ScopedEnv configHome("XDG_CONFIG_HOME", (home_ / "elsewhere").c_str());
  EXPECT_EQ(app::defaultPhotoFolder(), (home_ / "Images" / "Glimmora").string());
}

}  // namespace
