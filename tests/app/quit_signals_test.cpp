// Ctrl-C and a kill: the game quits as from its window, and a program whose threads are stuck
// still ends. Each case runs in a child process that the test signals; the test gives it a
// generous bound to end, so a regression fails instead of hanging.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/quit_signals.h"
#include "support/bounded_run.h"

namespace {

using namespace std::chrono_literals;

// Reads a line from `fd` within the bound; nothing at its end or past the bound.
std::optional<std::string> lineFrom(int fd) {
  std::string line;
  const auto deadline = std::chrono::steady_clock::now() + testing_support::kGenerousBound;
  while (true) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd readable{fd, POLLIN, 0};
    if (left.count() <= 0 || ::poll(&readable, 1, static_cast<int>(left.count())) <= 0) return std::nullopt;
    char c = 0;
    if (::read(fd, &c, 1) != 1) return std::nullopt;
    if (c == '\n') return line;
    line += c;
  }
}

struct Ended {
  int exitCode = -1;  // -1: killed, or not ended within the bound
  std::string said;   // its stderr
};

// Forks a child that makes a QuitSignals with `grace` and runs `body`, which writes a line to
// its first argument whenever the test should send the next of `signals`. The child's stderr
// is collected.
Ended signalled(std::chrono::milliseconds grace, const std::vector<int>& signals,
                const std::function<void(int toTest)>& body) {
  int progress[2];
  int errors[2];
  EXPECT_EQ(::pipe(progress), 0);
  EXPECT_EQ(::pipe(errors), 0);
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(progress[0]);
    ::close(errors[0]);
    ::dup2(errors[1], STDERR_FILENO);
    {
      const app::QuitSignals quit(grace);
      body(progress[1]);
    }
    ::_exit(app::QuitSignals::exitCode(0));
  }
  ::close(progress[1]);
  ::close(errors[1]);
  Ended ended;
  bool ready = true;
  for (const int signal : signals) {
    ready = ready && lineFrom(progress[0]).has_value();
    if (ready) ::kill(child, signal);
  }
  // Its stderr closes when it has ended.
  std::string said;
  bool closed = false;
  const auto deadline = std::chrono::steady_clock::now() + testing_support::kGenerousBound;
  char buffer[512];
  while (ready && !closed && std::chrono::steady_clock::now() < deadline) {
    pollfd readable{errors[0], POLLIN, 0};
    if (::poll(&readable, 1, 100) <= 0) continue;
    const ssize_t got = ::read(errors[0], buffer, sizeof buffer);
    closed = got <= 0;
    if (got > 0) said.append(buffer, static_cast<std::size_t>(got));
  }
  if (!closed) ::kill(child, SIGKILL);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (closed && WIFEXITED(status)) ended.exitCode = WEXITSTATUS(status);
  ::close(progress[0]);
  ::close(errors[0]);
  ended.said = said;
  return ended;
}

// Waits for `child` to end within the bound, killing it past that; its wait status.
int endedWithin(pid_t child) {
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

// A main thread that never comes back: a read of a pipe that no one writes.
[[noreturn]] void stuckForGood() {
  int never[2];
  if (::pipe(never) != 0) ::_exit(99);
  char c = 0;
  while (true) [[maybe_unused]] const ssize_t got = ::read(never[0], &c, 1);
}

void ready(int toTest) {
  [[maybe_unused]] const ssize_t wrote = ::write(toTest, "go\n", 3);
}

TEST(QuitSignals, AFrameLoopThatSeesTheSignalEndsTheUsualWayWithTheSignalsExitCode) {
  for (const int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    // A grace far past the bound: only the loop can end this run.
    const Ended ended = signalled(10min, {signal}, [](int toTest) {
      ready(toTest);
      while (app::quitSignal() == 0) ::usleep(1000);
      std::fputs("the loop ended\n", stderr);
    });
    EXPECT_EQ(ended.exitCode, 128 + signal);
    EXPECT_EQ(ended.said, "the loop ended\n");
  }
}

TEST(QuitSignals, AStuckProgramIsEndedAfterTheGraceWithOneLine) {
  const auto started = std::chrono::steady_clock::now();
  const Ended ended = signalled(app::QuitSignals::kGrace, {SIGTERM}, [](int toTest) {
    ready(toTest);
    stuckForGood();
  });
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  EXPECT_EQ(ended.exitCode, 128 + SIGTERM);
  EXPECT_EQ(ended.said, "glimmora: SIGTERM came and the game did not end within 1000 ms; stopping it now\n");
  std::printf("a stuck program ended %.2f s after it started\n", seconds);
}

// A child with its own watchdog, its frame loop over: `rest` is what it does then. Returns its
// exit code and what it said on stderr.
std::pair<int, std::string> afterTheLoop(const std::function<void()>& rest) {
  int errors[2];
  if (::pipe(errors) != 0) return {-1, ""};
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(errors[1], STDERR_FILENO);
    ::close(errors[0]);
    {
      const app::QuitSignals signals(std::chrono::milliseconds(100), std::chrono::milliseconds(200));
      app::QuitSignals::armForShutdown();
      rest();
    }
    ::_exit(0);
  }
  ::close(errors[1]);
  std::string said;
  while (const std::optional<std::string> line = lineFrom(errors[0])) said += *line + "\n";
  ::close(errors[0]);
  const int status = endedWithin(child);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, said};
}

TEST(QuitSignals, OnceTheLoopHasEndedAProgramStuckInItsShutdownIsEndedWithOneLine) {
  // As a program stuck closing an audio device that never answers.
  const auto [code, said] = afterTheLoop([] { stuckForGood(); });
  EXPECT_EQ(code, 1);
  EXPECT_EQ(said, "glimmora: the game did not end within 200 ms of its last frame (a device that does not answer?); "
                  "stopping it now\n");
  // A shutdown that ends is left alone.
  EXPECT_EQ(afterTheLoop([] {}), (std::pair<int, std::string>{0, ""}));
}

TEST(QuitSignals, ASecondSignalEndsAStuckProgramAtOnce) {
  const Ended ended = signalled(10min, {SIGINT, SIGINT}, [](int toTest) {
    ready(toTest);
    while (app::quitSignal() == 0) ::usleep(1000);
    ready(toTest);  // the first has been seen: now the second
    stuckForGood();
  });
  EXPECT_EQ(ended.exitCode, 128 + SIGINT);
  EXPECT_EQ(ended.said, "");
}

TEST(QuitSignals, WithoutASignalTheEarlierHandlersComeBack) {
  struct sigaction before {};
  ::sigaction(SIGTERM, nullptr, &before);
  {
    const app::QuitSignals quit;
    struct sigaction during {};
    ::sigaction(SIGTERM, nullptr, &during);
    EXPECT_NE(during.sa_handler, before.sa_handler);
  }
  struct sigaction after {};
  ::sigaction(SIGTERM, nullptr, &after);
  EXPECT_EQ(after.sa_handler, before.sa_handler);
  EXPECT_EQ(app::quitSignal(), 0);
  EXPECT_EQ(app::QuitSignals::exitCode(3), 3);
}

// The program itself, playing headless for good, as a terminal's Ctrl-C or a kill meets it.
TEST(QuitSignals, TheRunningGameQuitsOnEitherSignal) {
  char folder[] = "/tmp/glimmora-signal-XXXXXX";
  ASSERT_NE(::mkdtemp(folder), nullptr);
  for (const int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signal);
    int errors[2];
    ASSERT_EQ(::pipe(errors), 0);
    const pid_t child = ::fork();
    if (child == 0) {
      ::dup2(errors[1], STDERR_FILENO);
      ::close(errors[0]);
      ::setenv("SDL_VIDEODRIVER", "dummy", 1);
      ::setenv("SDL_AUDIODRIVER", "dummy", 1);
      ::execl(GLIMMORA_PROGRAM, GLIMMORA_PROGRAM, "--headless", "--mute", "--trace", "--frames", "100000000",
              "--writable-dir", folder, static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(errors[1]);
    // Signalled once the menu is on screen, so the frame loop is the one to see it.
    bool onScreen = false;
    while (!onScreen) {
      const std::optional<std::string> line = lineFrom(errors[0]);
      if (!line) break;
      onScreen = line->find("scene HelloWorld") != std::string::npos;
    }
    EXPECT_TRUE(onScreen) << "the menu never came";
    const auto signalled = std::chrono::steady_clock::now();
    ::kill(child, onScreen ? signal : SIGKILL);
    std::string rest;
    while (const std::optional<std::string> line = lineFrom(errors[0])) rest += *line + "\n";
    ::close(errors[0]);
    const int status = endedWithin(child);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - signalled).count();
    EXPECT_TRUE(WIFEXITED(status)) << "ended by the signal itself, or killed: " << rest;
    EXPECT_EQ(WEXITSTATUS(status), 128 + signal) << rest;
    std::printf("the game ended %.3f s after signal %d%s\n", seconds, signal,
                rest.find("did not end within") != std::string::npos ? ", by its watchdog" : "");
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
