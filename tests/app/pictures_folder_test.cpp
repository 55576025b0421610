// Photos go where the player looks for pictures: the folder xdg-user-dirs names, else
// ~/Pictures, under Glimmora.
#include "app/pictures_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>
#include <optional>
#include <string>

#include "app/startup_checks.h"
#include "support/bounded_run.h"
#include "support/process_capture.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ScopedEnv;

// The parser gets the text and the home folder as arguments, so these rows need neither a file nor
// the environment. They settle the fine points: the last assignment wins (A, then B, gives B), a
// trailing slash is dropped, escaped quotes are unescaped, and $HOME counts only as a whole name,
// so $HOMEWORK is refused.
TEST(PicturesFolder, ReadsTheUserDirsFileAsXdgUserDirsWritesIt) {
  const struct {
    const char* text;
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
    // The process id keeps test programs running side by side apart. Tests within one process
    // share the path, so it is emptied before use as well as after.
    home_ = fs::temp_directory_path() / ("glimmora-home-" + std::to_string(getpid()));
    fs::remove_all(home_);
    fs::create_directories(home_ / ".config");
  }
  void TearDown() override { fs::remove_all(home_); }
  void writeUserDirs(const fs::path& folder, const std::string& text) {
    fs::create_directories(folder);
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // anything reads it.
    std::ofstream(folder / "user-dirs.dirs") << text;
  }
  fs::path home_;
};

// The steps build on one another: first no file and no variable, then the variable alone, then a
// file that overrides it, and last a second file reached through XDG_CONFIG_HOME. The .config file
// is written only after the variable has been tried, because it would hide the variable's effect.
TEST_F(PicturesFolderOfAHome, TheFileTheEnvironmentAndThePicturesFallbackInThatOrder) {
  const ScopedEnv home("HOME", home_.c_str());
  const ScopedEnv noConfigHome("XDG_CONFIG_HOME", nullptr);
  {
    const ScopedEnv noPictures("XDG_PICTURES_DIR", nullptr);
    EXPECT_EQ(app::picturesFolder(), (home_ / "Pictures").string());
    EXPECT_EQ(app::defaultPhotoFolder(), (home_ / "Pictures" / "Glimmora").string());
  }
  {
    const ScopedEnv pictures("XDG_PICTURES_DIR", "/srv/shots");
    EXPECT_EQ(app::picturesFolder(), "/srv/shots");
    // Set over the absolute value while that one is still in scope. A relative path is not
    // accepted, so the answer falls back to Pictures under the home folder.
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
  const ScopedEnv configHome("XDG_CONFIG_HOME", (home_ / "elsewhere").c_str());
  // The .config file naming Bilder still exists here, so Images shows that the moved file is read
  // in its place.
  EXPECT_EQ(app::defaultPhotoFolder(), (home_ / "Images" / "Glimmora").string());
}

// Opening a pipe for reading blocks until a writer comes, and /dev/zero never reaches an end, so a
// plain open and read would hang the start. Each such entry must count as no file at all, which
// leads to the Pictures fallback.
TEST_F(PicturesFolderOfAHome, AUserDirsFileThatIsNoSmallFileIsPassedByWithoutWaiting) {
  const ScopedEnv home("HOME", home_.c_str());
  const ScopedEnv noConfigHome("XDG_CONFIG_HOME", nullptr);
  const ScopedEnv noPictures("XDG_PICTURES_DIR", nullptr);
  const fs::path userDirs = home_ / ".config" / "user-dirs.dirs";
  struct Row {
    const char* name;
    std::function<void()> make;
  };
  const std::vector<Row> rows = {
      {"a pipe no one writes", [&] { ASSERT_EQ(::mkfifo(userDirs.c_str(), 0600), 0); }},
      {"a link to an endless device", [&] { fs::create_symlink("/dev/zero", userDirs); }},
      {"a folder", [&] { fs::create_directory(userDirs); }},
      {"a file past the size limit", [&] {
         std::ofstream out(userDirs);
         // The valid entry comes first and the padding alone fills the limit, so the file is too
         // large by the length of that entry. A reader that merely stopped at the limit would
         // still find Huge and fail the row.
         out << "XDG_PICTURES_DIR=\"$HOME/Huge\"\n" << std::string(app::kMaxUserDirsBytes, '#');
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    row.make();
    // The outer optional tells whether the call ended in time; the folder itself is the value
    // inside.
    const std::optional<std::string> folder = testing_support::resultWithin([] { return app::picturesFolder(); });
    ASSERT_TRUE(folder.has_value()) << "the start did not end";
    EXPECT_EQ(*folder, (home_ / "Pictures").string());
    // Clears the name for the next row and for the link made after the loop. remove_all deletes a
    // symbolic link itself, not what it points to.
    fs::remove_all(userDirs);
  }
  // A link to a small regular file is what dotfile managers make: it is read.
  std::ofstream(home_ / "dirs.txt") << "XDG_PICTURES_DIR=\"$HOME/Linked\"\n";
  fs::create_symlink(home_ / "dirs.txt", userDirs);
  EXPECT_EQ(app::picturesFolder(), (home_ / "Linked").string());
}

TEST(PicturesFolder, WithoutHomeThePhotosStayOutOfTheSharedTemporaryFolderAndNothingThrows) {
  const ScopedEnv noHome("HOME", nullptr);
  // std::filesystem::temp_directory_path throws when TMPDIR names no folder, so a fallback that
  // leaned on it unguarded would fail the no-throw check below.
  const ScopedEnv badTemp("TMPDIR", "/nonexistent/temporary");
  std::string folder;
  ASSERT_NO_THROW(folder = app::defaultPhotoFolder());
  EXPECT_FALSE(folder.empty());
  EXPECT_FALSE(folder.starts_with("/tmp")) << folder;
  EXPECT_FALSE(folder.starts_with("/nonexistent")) << folder;
}

TEST_F(PicturesFolderOfAHome, TheWriteProbeNeverOpensWhatStandsAtItsOldName) {
  // Whatever someone left at the probe's old name is left as it was, and the folder is judged
  // by a write of its own.
  const fs::path folder = home_ / "photos";
  const fs::path old = folder / ".glimmora-write-test";
  struct Row {
    const char* name;
    std::function<void()> make;
  };
  const std::vector<Row> rows = {
      {"a pipe no one reads", [&] { ASSERT_EQ(::mkfifo(old.c_str(), 0600), 0); }},
      {"a link to someone's file", [&] { fs::create_symlink(home_ / "precious.txt", old); }},
      {"a folder", [&] { fs::create_directory(old); }},
  };
  // Written once and compared after every row: a probe that wrote through the link would change
  // these words.
  std::ofstream(home_ / "precious.txt") << "keep me";
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    fs::create_directories(folder);
    row.make();
    // No value means the call did not end in time, while an empty string means the folder can be
    // written to.
    const std::optional<std::string> problem =
        testing_support::resultWithin([&] { return app::prepareWritableFolder(folder.string()); });
    ASSERT_TRUE(problem.has_value()) << "the start did not end";
    EXPECT_EQ(*problem, "");
    // symlink_status looks at the link itself instead of following it, so a replaced or deleted
    // link is not mistaken for its target.
    EXPECT_TRUE(fs::exists(fs::symlink_status(old))) << "left where it was";
    std::ifstream precious(home_ / "precious.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(precious), {}), "keep me");
    // The one entry allowed is what the row made; a leftover probe would make it two. That is why
    // the folder is removed and created afresh for each row.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}), 1) << "no probe left";
    fs::remove_all(folder);
  }
}

}  // namespace
