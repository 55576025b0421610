#include "app/quit_signals.h"

#include <semaphore.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <ctime>
#include <cerrno>
#include <string>

namespace app {
namespace {

// Plain storage only: the watchdog may still run while the process exits and its static
// objects are destroyed, so nothing here has a destructor.
std::atomic<int> gSignal{0};
std::atomic<bool> gStandDown{false};
std::atomic<bool> gGuarding{false};  // a QuitSignals is there to arm
std::atomic<bool> gShuttingDown{false};
sem_t gWake;
struct sigaction gOldInterrupt;
struct sigaction gOldTerminate;

void onQuitSignal(int signal) {
  // Only what a signal handler may do: an atomic, _exit and sem_post.
  if (gSignal.exchange(signal) != 0) ::_exit(128 + signal);
  ::sem_post(&gWake);
}

void watch(std::chrono::milliseconds signalGrace, std::chrono::milliseconds shutdownGrace) {
  while (::sem_wait(&gWake) != 0 && errno == EINTR) {
  }
  if (gStandDown.load()) return;
  const std::chrono::milliseconds grace = gSignal.load() != 0 ? signalGrace : shutdownGrace;
  // On guard: a stand-down within the grace ends the watch; other wake-ups (the loop's end
  // after a signal) do not shorten it.
  timespec deadline {};
  ::clock_gettime(CLOCK_REALTIME, &deadline);
  const auto graceNanos = std::chrono::duration_cast<std::chrono::nanoseconds>(grace).count();
  deadline.tv_sec += static_cast<time_t>(graceNanos / 1000000000);
  deadline.tv_nsec += static_cast<long>(graceNanos % 1000000000);
  if (deadline.tv_nsec >= 1000000000) {
    deadline.tv_sec += 1;
    deadline.tv_nsec -= 1000000000;
  }
  for (;;) {
    if (::sem_timedwait(&gWake, &deadline) == 0) {
      if (gStandDown.load() && gSignal.load() == 0) return;
      continue;
    }
    if (errno != EINTR) break;
  }
  const int signal = gSignal.load();
  const std::string line =
      signal != 0 ? std::string("glimmora: ") + (signal == SIGINT ? "SIGINT" : "SIGTERM") +
                        " came and the game did not end within " + std::to_string(grace.count()) +
                        " ms; stopping it now\n"
                  : "glimmora: the game did not end within " + std::to_string(grace.count()) +
                        " ms of its last frame (a device that does not answer?); stopping it now\n";
  [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, line.data(), line.size());
  ::_exit(signal != 0 ? 128 + signal : 1);
}

}  // namespace

QuitSignals::QuitSignals(std::chrono::milliseconds grace, std::chrono::milliseconds shutdownGrace) {
  gSignal.store(0);
  gStandDown.store(false);
  gShuttingDown.store(false);
  ::sem_init(&gWake, 0, 0);
  watchdog_ = std::thread(watch, grace, shutdownGrace);
  gGuarding.store(true);
  struct sigaction action {};
  action.sa_handler = onQuitSignal;
  sigemptyset(&action.sa_mask);
  // Calls under way go on after the handler: the frame loop, not an error code, ends the game.
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGINT, &action, &gOldInterrupt);
  ::sigaction(SIGTERM, &action, &gOldTerminate);
}

QuitSignals::~QuitSignals() {
  gGuarding.store(false);
  if (gSignal.load() != 0) {
    watchdog_.detach();
    return;
  }
  ::sigaction(SIGINT, &gOldInterrupt, nullptr);
  ::sigaction(SIGTERM, &gOldTerminate, nullptr);
  // A signal that came in between has posted too; the watchdog then sees the stand-down first.
  gStandDown.store(true);
  ::sem_post(&gWake);
  watchdog_.join();
  ::sem_destroy(&gWake);
}

void QuitSignals::armForShutdown() {
  // Once: the watchdog counts its grace from the first wake-up.
  if (gGuarding.load() && !gShuttingDown.exchange(true)) ::sem_post(&gWake);
}

int QuitSignals::exitCode(int code) {
  const int signal = gSignal.load();
  return signal != 0 ? 128 + signal : code;
}

int quitSignal() { return gSignal.load(); }

}  // namespace app
