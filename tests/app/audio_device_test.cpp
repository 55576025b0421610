// The game's first frames while its sound device has not answered: a sound server that hangs,
// or the disk driver writing into a pipe that nobody reads.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/desktop_platform.h"
#include "app/running_game.h"
#include "engine/backend/null/recording_audio.h"
#include "engine/director.h"
#include "engine/opening_audio.h"
#include "shell/globals.h"
#include "support/bounded_run.h"

namespace {

namespace fs = std::filesystem;
using Kind = engine::AudioCall::Kind;

class AudioDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/glimmora-audio-device-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { fs::remove_all(folder_); }
  fs::path folder_;
};

// True when the picture holds more than one colour: something was drawn.
bool showsSomething(const engine::Image& image) {
  for (std::size_t i = 4; i < image.rgba.size(); ++i) {
    if (image.rgba[i] != image.rgba[i % 4]) return true;
  }
  return false;
}

TEST_F(AudioDeviceTest, TheMenuIsDrawnWhileTheSoundDeviceHasNotAnsweredAndHeardOnceItHas) {
  std::promise<void> answer;
  std::shared_future<void> answered = answer.get_future().share();
  const std::thread::id gameThread = std::this_thread::get_id();
  app::ProgramPlatform program = app::desktopProgram();
  program.openAudio = [answered, gameThread](std::string* why) -> std::unique_ptr<engine::AudioBackend> {
    // A game that waited for its device here would never draw: it fails instead of hanging.
    if (std::this_thread::get_id() == gameThread) {
      *why = "the device was opened on the game's own thread";
      return nullptr;
    }
    answered.wait();
    return std::make_unique<engine::RecordingAudioBackend>();
  };
  app::Options options;
  options.headless = true;
  options.size = {1024, 768};
  options.frames = 200;
  options.assetDir = GLIMMORA_ASSET_DIR;
  options.writableDir = (folder_ / "writable").string();
  resetGlobals();  // a fresh launch
  int exitCode = 0;
  std::unique_ptr<app::RunningGame> game = app::RunningGame::start(options, &exitCode, program);
  ASSERT_TRUE(game) << "exit code " << exitCode;
  engine::Director& director = engine::Director::instance();
  for (int frame = 0; frame < 3; ++frame) ASSERT_TRUE(game->step());
  const std::optional<engine::Image> shown = director.renderer().readFrame();
  ASSERT_TRUE(shown);
  EXPECT_TRUE(showsSomething(*shown)) << "the first frames are drawn";
  auto* audio = dynamic_cast<engine::OpeningAudioBackend*>(&director.audio().backend());
  ASSERT_NE(audio, nullptr);
  EXPECT_FALSE(audio->opened()) << "its opener is still waiting for the device";

  answer.set_value();
  ASSERT_TRUE(audio->waitUntilOpened()) << "opened on the game's own thread";
  ASSERT_TRUE(game->step());
  auto* device = dynamic_cast<engine::RecordingAudioBackend*>(audio->playing());
  ASSERT_NE(device, nullptr);
  // The volumes the game set while it waited reach the device first.
  ASSERT_GE(device->calls().size(), 2u);
  EXPECT_EQ(device->calls()[0].kind, Kind::MusicVolume);
  EXPECT_EQ(device->calls()[1].kind, Kind::EffectsVolume);
  EXPECT_FLOAT_EQ(device->calls()[0].value, director.audio().backgroundMusicVolume());
  EXPECT_FLOAT_EQ(device->calls()[1].value, director.audio().effectsVolume());
  EXPECT_EQ(game->finish(), 0);
}

// SDL's disk driver opens its file as the device opens; a pipe with no reader holds that open
// for ever, as a stalled device does. The program draws its frames, saves its screenshot and
// ends all the same.
TEST_F(AudioDeviceTest, TheProgramRunsAndEndsWhileItsDeviceWaitsForAReaderThatNeverComes) {
  const fs::path pipe = folder_ / "device";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const fs::path shot = folder_ / "shot.png";
  const std::vector<std::string> args{"--headless",
                                      "--frames",
                                      "5",
                                      "--screenshot",
                                      "2:" + shot.string(),
                                      "--writable-dir",
                                      (folder_ / "writable").string()};
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", pipe.c_str(), 1);
    std::vector<char*> argv{const_cast<char*>(GLIMMORA_PROGRAM)};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    ::execv(GLIMMORA_PROGRAM, argv.data());
    ::_exit(127);
  }
  // Only a bound against a hang: the run itself takes a fraction of a second.
  const auto deadline = std::chrono::steady_clock::now() + testing_support::kGenerousBound;
  int status = 0;
  bool ended = true;
  while (::waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() >= deadline) {
      ended = false;
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      break;
    }
    ::usleep(1000);
  }
  ASSERT_TRUE(ended) << "the program waited for its sound device";
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  std::ifstream png(shot, std::ios::binary);
  char signature[8] = {};
  png.read(signature, sizeof signature);
  EXPECT_EQ(std::string(signature, sizeof signature), std::string("\x89PNG\r\n\x1a\n", 8)) << "frame 2 was saved";
}

}  // namespace
