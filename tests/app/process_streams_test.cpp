// The program itself under unusual standard streams: closed, or a pipe whose reader has gone.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "support/bounded_run.h"

namespace {

namespace fs = std::filesystem;

// Runs the program with `args` after `arrange` has set up the child's descriptors; returns its
// wait status (killed when it does not end within the generous bound).
int runProgram(const std::vector<std::string>& args, const std::function<void()>& arrange) {
  const pid_t child = ::fork();
  if (child == 0) {
    arrange();
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::vector<char*> argv{const_cast<char*>(GLIMMORA_PROGRAM)};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    ::execv(GLIMMORA_PROGRAM, argv.data());
    ::_exit(127);
  }
  const auto deadline = std::chrono::steady_clock::now() + testing_support::kGenerousBound;
  int status = 0;
  while (::waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() >= deadline) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      break;
    }
    ::usleep(1000);
  }
  return status;
}

class ProcessStreamsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/glimmora-streams-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { fs::remove_all(folder_); }
  std::vector<std::string> headless(std::vector<std::string> more) const {
    std::vector<std::string> args{"--headless", "--mute", "--frames", "20", "--writable-dir", folder_.string()};
    args.insert(args.end(), more.begin(), more.end());
    return args;
  }
  fs::path folder_;
};

TEST_F(ProcessStreamsTest, WithAStandardStreamClosedTheRecordingHoldsOnlyTheRecording) {
  // The first file the program opens would take the closed number, and the trace meant for the
  // terminal would be written into the recording.
  for (const int closed : {STDOUT_FILENO, STDERR_FILENO}) {
    SCOPED_TRACE(closed);
    const fs::path recording = folder_ / ("play" + std::to_string(closed) + ".txt");
    const int status =
        runProgram(headless({"--trace", "--record", recording.string()}), [closed] {
          // The trace is not wanted on the test's own terminal when it has somewhere to go.
          if (closed == STDOUT_FILENO) ::dup2(::open("/dev/null", O_WRONLY), STDERR_FILENO);
          ::close(closed);
        });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::ifstream in(recording);
    std::string line;
    int lines = 0;
    while (std::getline(in, line)) {
      ++lines;
      EXPECT_EQ(line.rfind("# ", 0), 0u) << "not the recording's own: " << line;
    }
    EXPECT_EQ(lines, 3);
  }
}

TEST_F(ProcessStreamsTest, AReaderOfTheTraceThatGoesAwayDoesNotEndTheGame) {
  int pipeEnds[2];
  ASSERT_EQ(::pipe(pipeEnds), 0);
  const int status = runProgram(headless({"--trace"}), [&] {
    ::dup2(pipeEnds[1], STDERR_FILENO);
    ::close(pipeEnds[0]);  // no one will ever read
    ::close(pipeEnds[1]);
  });
  ::close(pipeEnds[0]);
  ::close(pipeEnds[1]);
  EXPECT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(ProcessStreamsTest, ARecordingThatCannotBeWrittenEndsTheRunWithAFailure) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  const int status = runProgram(headless({"--record", "/dev/full"}), [] {
    const int quiet = ::open("/dev/null", O_WRONLY);
    ::dup2(quiet, STDERR_FILENO);
  });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_NE(WEXITSTATUS(status), 0);
}

}  // namespace
