#pragma once

// The desktop program run as a test runs it: headless, muted, writing into a scratch folder,
// what it says on stderr collected line by line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/runner.h"
#include "support/bounded_run.h"
#include "support/process_capture.h"

namespace program_test {

namespace fs = std::filesystem;

struct ProgramRun {
  int exitCode = 0;
  std::vector<std::string> lines;  // what reached stderr

  // The lines that start with `prefix`.
  std::vector<std::string> starting(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const std::string& line : lines) {
      if (line.rfind(prefix, 0) == 0) found.push_back(line);
    }
    return found;
  }
  int naming(const std::string& text) const {
    int count = 0;
    for (const std::string& line : lines) count += line.find(text) != std::string::npos ? 1 : 0;
    return count;
  }
};

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("glimmora-program-" + std::to_string(getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  // The options of a short headless run that writes into the test's folder.
  app::Options headless(int frames) const {
    app::Options options;
    options.headless = true;
    options.mute = true;
    options.frames = frames;
    options.writableDir = (folder_ / "writable").string();
    options.verbose = true;  // the frame count is a debug line
    return options;
  }
  // Runs the program in this process and collects what it wrote to stderr.
  static ProgramRun run(const app::Options& options) {
    ProgramRun result;
    result.lines = testing_support::linesOf(
        testing_support::outputOf(2, [&] { result.exitCode = app::runGame(options); }));
    return result;
  }
  // The same in a child process with a generous bound, for input that once made the program
  // work for good; nothing when it did not end.
  static std::optional<ProgramRun> runWithin(const app::Options& options) {
    const std::optional<std::string> answer = testing_support::resultWithin([&options] {
      const ProgramRun result = run(options);
      std::string text = std::to_string(result.exitCode) + "\n";
      for (const std::string& line : result.lines) text += line + "\n";
      return text;
    });
    if (!answer) return std::nullopt;
    const std::vector<std::string> lines = testing_support::linesOf(*answer);
    ProgramRun result;
    result.exitCode = std::stoi(lines.at(0));
    result.lines.assign(lines.begin() + 1, lines.end());
    return result;
  }
  // A copy of the built asset folder (links to its files) without `left out`.
  std::string assetsWithout(const std::string& leftOut) const {
    const fs::path copy = folder_ / "assets";
    fs::create_directories(copy);
    for (const fs::directory_entry& entry : fs::directory_iterator(GLIMMORA_ASSET_DIR)) {
      if (entry.path().filename() == leftOut) continue;
      fs::create_symlink(entry.path(), copy / entry.path().filename());
    }
    return copy.string();
  }

  fs::path folder_;
};

}  // namespace program_test
