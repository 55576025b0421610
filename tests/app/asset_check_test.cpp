// glimmora --check-assets: how an artist who replaced art finds a bad file before playing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/runner.h"
#include "support/bounded_run.h"
#include "support/process_capture.h"

namespace {

namespace fs = std::filesystem;

struct CheckRun {
  int exitCode = 0;
  std::vector<std::string> lines;  // what reached stdout
};

// Runs `glimmora --check-assets folder` in this process and collects its report.
CheckRun checkAssets(const std::string& folder) {
  std::string error;
  const std::optional<app::Options> options = app::parseOptions({"--check-assets", folder}, &error);
  EXPECT_TRUE(options.has_value()) << error;
  CheckRun run;
  // The lambda stores the exit code while outputOf collects what the run writes to descriptor 1.
  run.lines = testing_support::linesOf(testing_support::outputOf(1, [&] { run.exitCode = app::runGame(*options); }));
  return run;
}

// The same in a child process with a generous bound, for folders holding files that once kept
// the check busy for good; nothing when it did not end.
std::optional<CheckRun> checkAssetsWithin(const std::string& folder) {
  // A CheckRun filled in the child is out of the parent's reach, so it travels as text: the exit
  // code on the first line, then the report. Exit code 1 with lines a and b becomes "1\na\nb\n",
  // which the code below splits again.
  const std::optional<std::string> answer = testing_support::resultWithin([&folder] {
    const CheckRun run = checkAssets(folder);
    std::string text = std::to_string(run.exitCode) + "\n";
    for (const std::string& line : run.lines) text += line + "\n";
    return text;
  });
  if (!answer) return std::nullopt;
  std::vector<std::string> lines = testing_support::linesOf(*answer);
  CheckRun run;
  run.exitCode = std::stoi(lines.at(0));
  run.lines.assign(lines.begin() + 1, lines.end());
  return run;
}

// Extensions are compared exactly, case included. The check also takes .tif, which is not listed
// here, so a TIFF added to the game's assets would make the expected count too low.
bool isChecked(const fs::path& file) {
  const std::string extension = file.extension().string();
  return extension == ".png" || extension == ".jpg" || extension == ".mp3" || extension == ".plist";
}

// The expected count comes from the folder itself, so new art needs no change here. The iterator
// does not enter subfolders although the check does, so the sum works only while the assets lie
// flat.
TEST(AssetCheck, TheGamesOwnAssetFolderIsAllOk) {
  int files = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(GLIMMORA_ASSET_DIR)) files += isChecked(entry.path());
  // Stops a wrong or nearly empty folder from passing with little checked.
  ASSERT_GT(files, 100);
  const CheckRun run = checkAssets(GLIMMORA_ASSET_DIR);
  EXPECT_EQ(run.exitCode, 0);
  ASSERT_EQ(run.lines.size(), static_cast<std::size_t>(files) + 1) << "a line per file and the summary";
  // The bound leaves out the last line, which is the summary.
  for (std::size_t i = 0; i + 1 < run.lines.size(); ++i) {
    EXPECT_TRUE(run.lines[i].ends_with(": ok")) << run.lines[i];
  }
  EXPECT_EQ(run.lines.back(), std::to_string(files) + " files checked: " + std::to_string(files) +
                                  " ok, 0 refused (1 other file not checked)");
}

// Fills a folder with good and bad files, checks it in a bounded child process and compares the
// report line by line. A file added here also needs its row in the expected map and a change to
// the summary's numbers.
TEST(AssetCheck, EachBadFileIsRefusedWithItsReasonAndTheExitCodeIsOne) {
  // The process id keeps test processes running at the same time out of each other's folder. A
  // failed ASSERT returns before the clean-up at the end, so leftovers are removed first.
  const fs::path folder = fs::temp_directory_path() / ("glimmora-check-" + std::to_string(getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder / "effects");
  const fs::path images = fs::path(GLIMMORA_SOURCE_DIR) / "tests/engine/data/images";
  const fs::path particles = fs::path(GLIMMORA_SOURCE_DIR) / "tests/engine/data/particles";
  const fs::path assets = GLIMMORA_ASSET_DIR;
  // Good files beside the bad ones, one of them in a subfolder.
  fs::copy_file(assets / "mainbg.png", folder / "mainbg.png");
  fs::copy_file(assets / "click.mp3", folder / "effects" / "click.mp3");
  fs::copy_file(particles / "shower.plist", folder / "shower.plist");
  fs::copy_file(particles / "drop.png", folder / "drop.png");
  // The same particle file as above, but with no drop.png beside it: the texture is looked for in
  // the particle file's own folder, so this copy must be refused.
  fs::copy_file(particles / "shower.plist", folder / "effects" / "lost_texture.plist");
  // The bad: a PNG cut short, one whose header promises 30000 x 30000 pixels, a particle file
  // that is not a property list, one whose image is 8000 x 8000, and an MP3 that is no sound.
  fs::copy_file(images / "cut_short.png", folder / "broken.png");
  fs::copy_file(images / "huge_header.png", folder / "huge.png");
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // check reads it.
  std::ofstream(folder / "bad.plist") << "emitterType = 0; maxParticles = 10 {\n";
  fs::copy_file(images / "embedded_huge_png.plist", folder / "huge_texture.plist");
  // A PNG whose second chunk claims a gigabyte, alone and embedded; and a TIFF, which is fine.
  fs::copy_file(images / "chunk_past_end.png", folder / "frozen.png");
  fs::copy_file(images / "embedded_chunk_past_end.plist", folder / "frozen_texture.plist");
  fs::copy_file(particles / "spark.tif", folder / "effects" / "spark.tif");
  {
    // The inner block closes this stream before the check runs.
    std::ofstream mp3(folder / "bad.mp3", std::ios::binary);
    // The explicit length 10 keeps the zero bytes; a string made from the bare literal would end
    // at the first of them.
    mp3 << std::string("ID3\x03\0\0\0\0\0\x0a", 10) << std::string(10, '\0');
    for (int i = 0; i < 100; ++i) mp3 << "not a sound ";
  }
  std::ofstream(folder / "notes.txt") << "not an asset";

  // As on a machine without a sound card: the check decodes on SDL's dummy driver instead.
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  // Copied because setenv may invalidate the pointer that getenv returned.
  const std::string previous = driver != nullptr ? driver : "";
  // Set before the child starts, so that the child inherits it.
  setenv("SDL_AUDIODRIVER", "no-such-sound-card", 1);
  const std::optional<CheckRun> checked = checkAssetsWithin(folder.string());
  // Put back before the first ASSERT, so later tests in this process get the old driver even when
  // this one fails.
  if (driver != nullptr) {
    setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
  } else {
    unsetenv("SDL_AUDIODRIVER");
  }
  ASSERT_TRUE(checked.has_value()) << "the check did not end";
  const CheckRun& run = *checked;
  EXPECT_EQ(run.exitCode, 1);
  const std::string chunkPastTheEnd =
      "PNG is cut short: its tEXt chunk of 1073741824 bytes runs past the end of the data";
  // The map iterates in sorted path order, and the report must list its files in that order for
  // line i to meet row i. Each verdict is only the beginning of the expected text; a bare
  // "refused: " leaves the wording of the reason open.
  const std::map<std::string, std::string> expected = {
      {"bad.mp3", "refused: "},
      {"bad.plist", "refused: not XML"},
      {"broken.png", "refused: "},
      {"drop.png", "ok"},
      {"effects/click.mp3", "ok"},
      {"effects/lost_texture.plist", "refused: its texture \"effects/drop.png\" is missing"},
      {"effects/spark.tif", "ok"},
      {"frozen.png", "refused: " + chunkPastTheEnd},
      {"frozen_texture.plist", "refused: textureImageData: " + chunkPastTheEnd},
      {"huge.png", "refused: image is 30000 x 30000 pixels, over the limit of 4096 x 4096"},
      {"huge_texture.plist", "refused: textureImageData: image is 8000 x 8000 pixels, over the limit"},
      {"mainbg.png", "ok"},
      {"shower.plist", "ok"},
  };
  // One line for each row plus the summary; the loop below indexes the lines without a check of
  // its own.
  ASSERT_EQ(run.lines.size(), expected.size() + 1);
  std::size_t i = 0;
  for (const auto& [file, verdict] : expected) {
    SCOPED_TRACE(file);
    const std::string& line = run.lines[i++];
    // rfind from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(line.rfind(file + ": " + verdict, 0), 0u) << line;
    if (verdict == "refused: ") {
      // ": refused: " is 11 characters, so the reason must have at least two. For bad.mp3 the line
      // must be longer than 7 + 12 = 19, while the name and prefix take 18.
      EXPECT_GT(line.size(), file.size() + 12) << "a reason is given";
    }
  }
  // The 13 are the rows of the map; notes.txt is the other file.
  EXPECT_EQ(run.lines.back(), "13 files checked: 5 ok, 8 refused (1 other file not checked)");
  fs::remove_all(folder);
}

// A missing folder has its own exit code, apart from the 1 for refused files. An empty folder name
// is turned down earlier, by parseOptions.
TEST(AssetCheck, AFolderThatIsNotThereIsExitCodeTwo) {
  EXPECT_EQ(checkAssets("/no/such/asset/folder").exitCode, 2);
  std::string error;
  EXPECT_FALSE(app::parseOptions({"--check-assets="}, &error).has_value());
  EXPECT_NE(error.find("--check-assets wants a folder"), std::string::npos);
}

// A 2 x 2 grey TIFF of 32-bit floating-point samples, which the game's decoder cannot draw.
std::string floatTiff() {
  // The length 4 keeps the closing zero byte.
  std::string out("II*\0", 4);
  // Both writers put the low byte first, as the "II" header announces: u32(0x3F000000) appends 00
  // 00 00 3F.
  const auto u16 = [&out](unsigned v) { out += static_cast<char>(v & 0xFF), out += static_cast<char>(v >> 8); };
  const auto u32 = [&](std::uint32_t v) { u16(v & 0xFFFF), u16(v >> 16); };
  const struct {
    unsigned tag;
    unsigned type;
    std::uint32_t value;
  } entries[] = {{256, 3, 2},  {257, 3, 2},  {258, 3, 32}, {259, 3, 1},  {262, 3, 1},
                 {273, 4, 0},  {277, 3, 1},  {278, 3, 2},  {279, 4, 16}, {339, 3, 3}};
  // Header 8, entry count 2, ten entries of 12 bytes and a closing 4 put the pixels at byte 134.
  // Another entry changes the 10 here and in the count written below.
  const std::uint32_t pixelsAt = 8 + 2 + 12 * 10 + 4;
  u32(8);
  u16(10);
  for (const auto& e : entries) {
    u16(e.tag), u16(e.type), u32(1);
    // The row for tag 273 takes its value from pixelsAt, not from the table.
    const std::uint32_t value = e.tag == 273 ? pixelsAt : e.value;
    // A type 3 value fills two bytes and is padded with two more, so each entry stays 12 bytes
    // long.
    if (e.type == 3) {
      u16(value), u16(0);
    } else {
      u32(value);
    }
  }
  u32(0);
  for (int i = 0; i < 4; ++i) u32(0x3F000000);  // 0.5f
  return out;
}

TEST(AssetCheck, AnUnreadableSubfolderIsRefusedAndEverythingElseIsStillChecked) {
  const fs::path folder = fs::temp_directory_path() / ("glimmora-check-locked-" + std::to_string(getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder / "locked");
  fs::create_directories(folder / "open");
  const fs::path assets = GLIMMORA_ASSET_DIR;
  fs::copy_file(assets / "mainbg.png", folder / "mainbg.png");
  fs::copy_file(assets / "mainbg.png", folder / "locked" / "hidden.png");
  fs::copy_file(assets / "click.mp3", folder / "open" / "click.mp3");
  std::ofstream(folder / "open" / "float.tif", std::ios::binary) << floatTiff();
  // Taken away only after hidden.png was copied in, as the copy needs the folder open.
  fs::permissions(folder / "locked", fs::perms::none);
  const std::optional<std::string> answer = testing_support::resultWithin([&folder] {
    // Root reads every folder; the check runs as nobody, as a player would meet it.
    if (::geteuid() == 0 && ::setgid(65534) != 0) return std::string("cannot drop the group");
    // The group is dropped first, because a process that has given up root may no longer change
    // it. This happens in the child, so the tests that follow keep their rights. A failure returns
    // one line of text, which the line count below rejects and prints.
    if (::geteuid() == 0 && ::setuid(65534) != 0) return std::string("cannot drop the user");
    const CheckRun run = checkAssets(folder.string());
    std::string text = std::to_string(run.exitCode) + "\n";
    for (const std::string& line : run.lines) text += line + "\n";
    return text;
  });
  // Restored before the first ASSERT, since remove_all cannot empty a folder it may not read.
  fs::permissions(folder / "locked", fs::perms::owner_all);
  ASSERT_TRUE(answer.has_value()) << "the check did not end";
  const std::vector<std::string> lines = testing_support::linesOf(*answer);
  // The exit code, three files, the locked folder and the summary.
  ASSERT_EQ(lines.size(), 6u) << *answer;
  EXPECT_EQ(lines[0], "1");
  EXPECT_EQ(lines[1], "mainbg.png: ok");
  EXPECT_EQ(lines[2], "open/click.mp3: ok");
  EXPECT_EQ(lines[3].rfind("open/float.tif: refused: ", 0), 0u) << lines[3];
  EXPECT_GT(lines[3].size(), std::string("open/float.tif: refused: ").size()) << "a reason is given";
  EXPECT_EQ(lines[4], "locked/: refused: cannot read the folder: Permission denied");
  // hidden.png is in no count, because its folder could not be listed; the folder is reported on
  // its own and still makes the exit code 1.
  EXPECT_EQ(lines[5], "3 files checked: 2 ok, 1 refused; 1 folder not read");
  fs::remove_all(folder);
}

}  // namespace
