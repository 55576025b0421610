// The desktop program as a new user meets it: what it says, and how it ends, when something
// around it is missing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/runner.h"
#include "app/startup_checks.h"
#include "engine/backend/sdl/letterbox.h"
#include "engine/backend/sdl/sdl_image_codec.h"
#include "program_fixture.h"
#include "support/process_capture.h"

namespace {

namespace fs = std::filesystem;

// A picture the program wrote, decoded by a codec of the test's own (the run took its own away).
std::optional<engine::Image> readPicture(const fs::path& file, std::string* error) {
  const std::unique_ptr<engine::AssetStream> stream = engine::FileAssetReader().open(file.string(), error);
  return stream ? engine::SdlImageCodec().decodeStream(*stream, error) : std::nullopt;
}
using testing_support::ScopedEnv;

using program_test::ProgramRun;
using program_test::ProgramTest;

TEST_F(ProgramTest, AMissingOrUnbuiltAssetFolderStopsWithOneMessageNamingIt) {
  fs::create_directories(folder_ / "unbuilt");
  std::ofstream(folder_ / "unbuilt" / "mainbg.png") << "not the built folder";
  struct Row {
    const char* name;
    std::string folder;
    const char* says;
  };
  const std::vector<Row> rows = {
      {"missing", (folder_ / "no-such-folder").string(), "does not exist"},
      {"no manifest", (folder_ / "unbuilt").string(), "has no manifest.txt"},
      {"a file", (folder_ / "unbuilt" / "mainbg.png").string(), "is not a folder"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    app::Options options = headless(30);
    options.assetDir = row.folder;
    const ProgramRun result = run(options);
    EXPECT_EQ(result.exitCode, 2);
    ASSERT_EQ(result.lines.size(), 1u) << "one message, and no game started";
    EXPECT_NE(result.lines[0].find("\"" + row.folder + "\""), std::string::npos) << result.lines[0];
    EXPECT_NE(result.lines[0].find(row.says), std::string::npos) << result.lines[0];
  }
}

TEST_F(ProgramTest, AMissingImageIsOneErrorLineAndTheGamePlaysOn) {
  app::Options options = headless(30);
  options.assetDir = assetsWithout("mainscreen_play.png");
  const ProgramRun result = run(options);
  EXPECT_EQ(result.exitCode, 0);
  // Exactly one line over 30 frames, so a complaint repeated on later frames would fail.
  EXPECT_EQ(result.naming("mainscreen_play.png"), 1);
  EXPECT_EQ(result.naming("error"), 1) << "nothing else went wrong";
  EXPECT_EQ(result.naming("stopped after 30 frames"), 1);
}

TEST_F(ProgramTest, AWritableFolderThatCannotBeMadeIsAWarningAndTheGamePlaysOn) {
  // A regular file as the parent makes creating the folder fail for root too, which permission
  // bits would not.
  std::ofstream(folder_ / "a-file") << "in the way";
  app::Options options = headless(30);
  options.writableDir = (folder_ / "a-file" / "snapshots").string();
  const ProgramRun result = run(options);
  EXPECT_EQ(result.exitCode, 0);
  const std::vector<std::string> warnings = result.starting("glimmora: warning:");
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find(options.writableDir), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[0].find("snapshots cannot be saved"), std::string::npos) << warnings[0];
  EXPECT_EQ(result.naming("stopped after 30 frames"), 1);
}

TEST_F(ProgramTest, UnfinishedSnapshotsOfStoppedRunsAreRemovedAtStartUp) {
  // A pid one past the largest the kernel hands out belongs to no process.
  long largestPid = 4194304;
  // If this file cannot be opened, the extraction leaves the variable alone and the initial value
  // stands.
  std::ifstream("/proc/sys/kernel/pid_max") >> largestPid;
  const fs::path writable = folder_ / "writable";
  fs::create_directories(writable);
  const std::string stopped = ".glimmora-save-" + std::to_string(largestPid + 1) + "-0.tmp";
  // The parent stands for another live process, so sparing only this process's own files would not
  // be enough.
  const std::string running = ".glimmora-save-" + std::to_string(getppid()) + "-0.tmp";
  for (const std::string& name : {stopped, running, std::string("screenshot1.png")}) {
    std::ofstream(writable / name) << "half a PNG";
  }
  EXPECT_EQ(app::prepareWritableFolder(writable.string()), "");
  EXPECT_FALSE(fs::exists(writable / stopped));
  EXPECT_TRUE(fs::exists(writable / running)) << "another game may be saving it right now";
  EXPECT_TRUE(fs::exists(writable / "screenshot1.png"));
}

// A display number that no X server on this machine answers.
std::string unansweredDisplay() {
  // Takes the first number from 58 up that has no socket file: with X58 present and X59 absent the
  // answer is ":59".
  for (int number = 58;; ++number) {
    if (!fs::exists("/tmp/.X11-unix/X" + std::to_string(number))) return ":" + std::to_string(number);
  }
}

TEST_F(ProgramTest, WithoutADisplayTheProgramSaysSoAndRunsHeadlessToItsEnd) {
  const std::string unanswered = unansweredDisplay();
  struct Row {
    const char* name;
    const char* display;
    const char* says;
  };
  const std::vector<Row> rows = {
      {"no DISPLAY", nullptr, "neither DISPLAY nor WAYLAND_DISPLAY is set"},
      // SDL falls back to a driver that shows nothing; the game would run unseen forever.
      {"DISPLAY naming no server", unanswered.c_str(), "no display server answers"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const ScopedEnv display("DISPLAY", row.display);
    // Both this and the driver are cleared, or the tester's own session could supply a display or
    // choose the video driver.
    const ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
    const ScopedEnv driver("SDL_VIDEODRIVER", nullptr);
    // The rows part here: missingDisplay reports unset variables only, so a DISPLAY that no server
    // answers gives an empty text and is noticed later, during the run.
    EXPECT_EQ(app::missingDisplay().empty(), row.display != nullptr);
    // No --headless and no --frames: a headless run ends one second after the script.
    const fs::path script = folder_ / "tap.script";
    std::ofstream(script) << "0.1 down 178 541\n0.2 up 178 541\n";
    app::Options options = headless(-1);
    options.headless = false;
    options.scriptFile = script.string();
    const ProgramRun result = run(options);
    EXPECT_EQ(result.exitCode, 0);
    const std::vector<std::string> said = result.starting("glimmora:");
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].rfind("glimmora: no display (", 0), 0u) << said[0];
    EXPECT_NE(said[0].find(row.says), std::string::npos) << said[0];
    EXPECT_NE(said[0].find("; running headless"), std::string::npos) << said[0];
    // sscanf leaves this untouched on lines that do not match, so without a frame count it stays
    // -1 and fails the check.
    int frames = -1;
    for (const std::string& line : result.lines) std::sscanf(line.c_str(), "[main] stopped after %d frames", &frames);
    EXPECT_GT(frames, 60);
    EXPECT_LE(frames, 75) << "1.2 s of game time and no more";
  }
}

TEST_F(ProgramTest, AScreenshotThatIsNotSavedMakesTheExitCodeNonZero) {
  struct Row {
    const char* name;
    app::ScreenshotRequest request;
    const char* says;
  };
  // Frames count from 0, so in a run of 30 frame 5 is reached but its folder is absent, while
  // frame 40 does not come.
  const std::vector<Row> rows = {
      {"cannot be written", {5, (folder_ / "no-such-folder" / "shot.png").string()}, "cannot save screenshot"},
      {"beyond the last frame", {40, (folder_ / "late.png").string()}, "was not taken"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    app::Options options = headless(30);
    options.screenshots = {{2, (folder_ / "fine.png").string()}, row.request};
    const ProgramRun result = run(options);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.naming(row.request.file), 1);
    EXPECT_EQ(result.naming(row.says), 1);
    EXPECT_TRUE(fs::exists(folder_ / "fine.png")) << "the other screenshot is still saved";
    // Removed so that the next row cannot pass on the file this one left.
    fs::remove(folder_ / "fine.png");
  }
  // A script's screenshot that the run never reaches counts the same.
  const fs::path script = folder_ / "late.script";
  std::ofstream(script) << "5.0 screenshot script.png\n";
  app::Options options = headless(30);
  options.scriptFile = script.string();
  options.screenshotDir = folder_.string();
  EXPECT_EQ(run(options).exitCode, 1);
  // All saved: exit code 0.
  options = headless(30);
  // Frame 29 is the last of 30, so stopping one frame early would show here as exit code 1.
  options.screenshots = {{29, (folder_ / "last.png").string()}};
  EXPECT_EQ(run(options).exitCode, 0);
  EXPECT_TRUE(fs::exists(folder_ / "last.png"));
}

// --fullscreen: the window (on SDL's dummy video, whose screen is bigger than the window) takes
// the whole screen from the first frame, and the picture keeps its shape (here, stretched to
// that of --size); the menu's world goes on only sideways, so above and below it is black.
TEST_F(ProgramTest, FullscreenStartsTheWindowOnTheWholeScreenWithThePictureInItsShape) {
  const ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
  for (const bool fullscreen : {false, true}) {
    SCOPED_TRACE(fullscreen ? "--fullscreen" : "a window");
    app::Options options = headless(3);
    options.headless = false;
    options.fullscreen = fullscreen;
    options.size = {400, 200};
    options.stretch = true;
    const fs::path shot = folder_ / "first.png";
    options.screenshots = {{0, shot.string()}};
    ASSERT_EQ(run(options).exitCode, 0);
    std::string error;
    const std::optional<engine::Image> image = readPicture(shot, &error);
    ASSERT_TRUE(image.has_value()) << error;
    if (!fullscreen) {
      EXPECT_EQ(image->width, 400);
      EXPECT_EQ(image->height, 200);
      continue;
    }
    ASSERT_GT(image->width, 400);
    const engine::Letterbox box = engine::Letterbox::fit({400, 200}, image->width, image->height);
    ASSERT_GT(box.y, 0) << "a 2:1 picture on a screen of " << image->width << "x" << image->height;
    auto light = [&](int x, int y) {
      const std::uint8_t* p = image->pixel(x, y);
      return p[0] + p[1] + p[2];
    };
    for (const int x : {0, image->width / 2, image->width - 1}) {
      EXPECT_GT(light(x, box.y), 0) << "the picture's top row, x " << x;
      EXPECT_EQ(light(x, box.y - 1), 0) << "above the picture, x " << x;
      EXPECT_EQ(light(x, box.y + box.height), 0) << "below the picture, x " << x;
    }
  }
}

TEST_F(ProgramTest, AnyScreenShapeShowsTheGameInItsOwnShapeWithItsWorldBesideItUnlessStretched) {
  // A phone-shaped 468 x 216 picture holds the 4:3 game at 288 x 216, centred.
  std::vector<engine::Image> shots;
  auto shot = [&](float width, bool stretch) {
    app::Options options = headless(30);
    options.size = {width, 216};
    options.stretch = stretch;
    const fs::path file = folder_ / (std::to_string(shots.size()) + ".png");
    options.screenshots = {{29, file.string()}};
    ASSERT_EQ(run(options).exitCode, 0);
    std::string error;
    shots.push_back(readPicture(file, &error).value_or(engine::Image{}));
  };
  shot(288, false);
  shot(468, false);
  shot(468, true);
  ASSERT_EQ(shots.size(), 3u);
  const engine::Image& shape = shots[0];
  const engine::Image& wide = shots[1];
  const engine::Image& stretched = shots[2];
  ASSERT_EQ(shape.width, 288);
  ASSERT_EQ(wide.width, 468);
  ASSERT_EQ(stretched.width, 468);
  int differing = 0;
  for (int y = 0; y < 216; ++y) {
    for (int x = 0; x < 288; ++x)
      differing += std::equal(shape.pixel(x, y), shape.pixel(x, y) + 3, wide.pixel(x + 90, y)) ? 0 : 1;
  }
  EXPECT_EQ(differing, 0) << "the picture is the game at its own shape, centred";
  auto columnLight = [](const engine::Image& image, int x) {
    long sum = 0;
    for (int y = 0; y < image.height; ++y) sum += image.pixel(x, y)[0] + image.pixel(x, y)[1] + image.pixel(x, y)[2];
    return static_cast<double>(sum) / image.height;
  };
  // Beside it the menu's own world goes on, as bright as the picture's rim: no dimmed copy of it.
  for (const int beside : {20, 447}) {
    const double rim = columnLight(wide, beside < 90 ? 91 : 376);
    EXPECT_GT(columnLight(wide, beside), 0.75 * rim) << "column " << beside;
    EXPECT_GT(columnLight(stretched, beside), 0.75 * rim) << "stretched: the game itself at column " << beside;
  }
  // And it meets the picture with no seam: across the picture's edges the sky's colours step by
  // hardly a level (lower down, the car driving in is cut at the picture's edge).
  const int sky = wide.height * 2 / 5;
  auto step = [&](int x) {
    long sum = 0;
    for (int y = 0; y < sky; ++y) {
      for (int c = 0; c < 3; ++c) sum += std::abs(wide.pixel(x, y)[c] - wide.pixel(x + 1, y)[c]);
    }
    return static_cast<double>(sum) / (3.0 * sky);
  };
  EXPECT_LT(step(89), 3.0) << "the left edge";
  EXPECT_LT(step(377), 3.0) << "the right edge";
}

}  // namespace
