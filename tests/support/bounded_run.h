#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>

// For inputs that once made the game work for ever: the work runs in a child process, and a
// run that has not ended after a generous bound is killed and reported, so a regression fails
// the test instead of hanging the suite.
namespace testing_support {

// Far above the few milliseconds the work takes, so a slow or loaded machine never trips it.
inline constexpr std::chrono::seconds kGenerousBound{30};

// Runs `work` in a forked child and returns the text it returned; nothing when the child did not
// end within `bound` (it is killed) or died before answering.
inline std::optional<std::string> resultWithin(const std::function<std::string()>& work,
                                               std::chrono::seconds bound = kGenerousBound) {
  std::fflush(nullptr);
  int channel[2];
  if (::pipe(channel) != 0) return std::nullopt;
  const pid_t child = ::fork();
  if (child < 0) return std::nullopt;
  if (child == 0) {
    ::close(channel[0]);
    const std::string answer = work();
    std::size_t sent = 0;
    while (sent < answer.size()) {
      const ssize_t wrote = ::write(channel[1], answer.data() + sent, answer.size() - sent);
      if (wrote <= 0) ::_exit(1);
      sent += static_cast<std::size_t>(wrote);
    }
    ::_exit(0);  // no exit handlers: they belong to the test process
  }
  ::close(channel[1]);
  std::string answer;
  bool ended = false;
  const auto deadline = std::chrono::steady_clock::now() + bound;
  while (!ended) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd readable{channel[0], POLLIN, 0};
    const int ready = ::poll(&readable, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    char buffer[4096];
    const ssize_t got = ::read(channel[0], buffer, sizeof buffer);
    if (got > 0) {
      answer.append(buffer, static_cast<std::size_t>(got));
    } else {
      ended = true;  // the child closed its end: it is exiting
    }
  }
  ::close(channel[0]);
  if (!ended) ::kill(child, SIGKILL);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (!ended || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return answer;
}

}  // namespace testing_support
