// The desktop program fed what a careless or hostile file holds: an image whose chunk claims a
// gigabyte, a script that is no script or writes outside its folder, a pipe where a screenshot
// goes. Each is refused with one line, or drawn around, and the run ends; those that once ran
// for good run with a bound.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/sdl/sdl_image_codec.h"
#include "engine/director.h"
#include "engine/image.h"
#include "program_fixture.h"

namespace {

namespace fs = std::filesystem;
using program_test::ProgramRun;
using program_test::ProgramTest;

// Adds to the program fixture a way to make small input files in the test's own folder.
class BadInputTest : public ProgramTest {
 protected:
  // Writes the text byte for byte and returns the full path, ready to be put in an option. The
  // temporary stream closes at the end of its statement, so the file is complete before a run
  // reads it.
  std::string write(const std::string& name, const std::string& text) const {
    std::ofstream(folder_ / name, std::ios::binary) << text;
    return (folder_ / name).string();
  }
};

TEST_F(BadInputTest, AMenuBackgroundWhoseChunkRunsPastTheEndIsOneErrorLineAndTheMenuIsDrawn) {
  // The first 33 bytes of a game image and a chunk header claiming a gigabyte.
  app::Options options = headless(30);
  // The name must be free in this folder, because copy_file without an overwrite option fails when
  // its target exists.
  options.assetDir = assetsWithout("mainbg.png");
  fs::copy_file(fs::path(GLIMMORA_SOURCE_DIR) / "tests/engine/data/images/chunk_past_end.png",
                fs::path(options.assetDir) / "mainbg.png");
  // Late in the 30-frame run, so the picture also shows that the game was still drawing long after
  // the bad image was met.
  options.screenshots = {{29, (folder_ / "menu.png").string()}};
  const std::optional<ProgramRun> result = runWithin(options);
  ASSERT_TRUE(result.has_value()) << "the run did not end";
  EXPECT_EQ(result->exitCode, 0);
  // Exact counts: a message repeated on every frame would fail here just as a missing one would.
  EXPECT_EQ(result->naming("mainbg.png"), 1);
  EXPECT_EQ(result->naming("its tEXt chunk of 1073741824 bytes runs past the end"), 1);
  EXPECT_EQ(result->naming("error"), 1) << "nothing else went wrong";
  EXPECT_EQ(result->naming("stopped after 30 frames"), 1);
  engine::Director::instance().setImageCodec(std::make_unique<engine::SdlImageCodec>());
  const std::optional<engine::Image> menu = engine::decodeImageFile((folder_ / "menu.png").string(), nullptr);
  ASSERT_TRUE(menu.has_value()) << "the menu was drawn and saved";
  EXPECT_EQ(menu->width, 1024);
}

TEST_F(BadInputTest, WhatIsNoScriptStopsTheProgramWithOneLineAndExitCodeTwo) {
  fs::create_directories(folder_ / "scripts");
  const struct {
    const char* name;
    std::string script;
    std::string says;
  } rows[] = {
      {"a folder", (folder_ / "scripts").string(), "it is a folder"},
      {"an endless source", "/dev/zero", "/dev/zero: the script is over 4 MiB"},
      {"a line of 5000 bytes", write("long.script", "1 back #" + std::string(5000, 'x') + "\n"),
       "line 1: longer than 4096 bytes"},
      {"a screenshot outside its folder", write("out.script", "0.5 screenshot ../../victim.txt\n"),
       "line 1: a screenshot is a plain file name, without a folder"},
  };
  // The long line is 8 + 5000 = 5008 bytes before its newline, past the limit of 4096. /dev/zero
  // never ends and holds no newline, so only the size limit can stop the reading; that is why the
  // rows run with a bound.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    app::Options options = headless(30);
    options.scriptFile = row.script;
    const std::optional<ProgramRun> result = runWithin(options);
    ASSERT_TRUE(result.has_value()) << "the run did not end";
    EXPECT_EQ(result->exitCode, 2);
    // Has to be an ASSERT, since the next line indexes lines[0]. A failure here also ends the
    // loop, so later rows are not tried.
    ASSERT_EQ(result->lines.size(), 1u) << "one line, and no game started";
    EXPECT_NE(result->lines[0].find(row.says), std::string::npos) << result->lines[0];
  }
}

TEST_F(BadInputTest, AScriptsScreenshotsGoIntoTheScreenshotFolderAndNeverThroughALink) {
  // A shared recording meets a link named like its screenshot, leading to a private file.
  const fs::path shots = folder_ / "shots";
  fs::create_directories(shots);
  const std::string victim = write("victim.txt", "private notes");
  ASSERT_EQ(::chmod(victim.c_str(), 0600), 0);
  // The link bears the very name the script asks for, so a save that followed it would overwrite
  // victim.txt.
  fs::create_symlink(victim, shots / "shot.png");
  app::Options options = headless(30);
  // The refused screenshot comes first, so finding plain.png afterwards shows that one refusal
  // does not end the script.
  options.scriptFile = write("shots.script", "0.1 screenshot shot.png\n0.2 screenshot plain.png\n");
  options.screenshotDir = shots.string();
  const ProgramRun result = run(options);
  // Exit code 1 goes with a game that ran to its end but lost a screenshot; 2, expected further
  // down, goes with a single line of output and no game.
  EXPECT_EQ(result.exitCode, 1) << "a screenshot was not saved";
  EXPECT_EQ(result.naming("it is a symbolic link, which is not followed"), 1);
  EXPECT_EQ(result.naming("stopped after 30 frames"), 1) << "the game played on";
  std::ifstream in(victim);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "private notes");
  // Checked besides the victim's text, because a save that replaced the link with a new file would
  // leave that text intact too.
  EXPECT_TRUE(fs::is_symlink(shots / "shot.png"));
  EXPECT_TRUE(fs::is_regular_file(shots / "plain.png"));
  EXPECT_FALSE(fs::exists(folder_ / "plain.png")) << "not in the current folder";

  // Only the folder changes from the run above. It is never created, and the program must refuse
  // it instead of making it or playing without it.
  options.screenshotDir = (folder_ / "no-such-folder").string();
  const ProgramRun nowhere = run(options);
  EXPECT_EQ(nowhere.exitCode, 2);
  ASSERT_EQ(nowhere.lines.size(), 1u);
  EXPECT_NE(nowhere.lines[0].find("the screenshot folder"), std::string::npos) << nowhere.lines[0];
}

TEST_F(BadInputTest, APipeWhereAScreenshotGoesIsRefusedWithOneLineAndTheGamePlaysOn) {
  const fs::path pipe = folder_ / "fifo.png";
  // Opening a pipe for writing normally waits until someone opens it for reading, and nobody does
  // here. A save that simply opened the path would hang, hence the bounded run below.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  app::Options options = headless(30);
  // The second screenshot is due after the pipe's, so after.png can only appear if the refusal at
  // 2 left the later one at 5 in force.
  options.screenshots = {{2, pipe.string()}, {5, (folder_ / "after.png").string()}};
  const std::optional<ProgramRun> result = runWithin(options);
  ASSERT_TRUE(result.has_value()) << "the run did not end";
  EXPECT_EQ(result->exitCode, 1);
  EXPECT_EQ(result->naming("cannot save screenshot \"" + pipe.string() + "\": it is not a regular file"), 1);
  EXPECT_EQ(result->naming("stopped after 30 frames"), 1);
  EXPECT_TRUE(fs::is_regular_file(folder_ / "after.png"));
  EXPECT_FALSE(fs::is_regular_file(pipe)) << "the pipe is left as it was";
}

}  // namespace
