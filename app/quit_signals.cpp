#include "app/quit_signals.h"

#include <semaphore.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>

namespace app {
namespace {

// Plain storage only: the watchdog may still run while the process exits and its static
// objects are destroyed, so nothing here has a destructor.
std::atomic<int> gSignal{0};
std::atomic<bool> gStandDown{false};
sem_t gWake;
struct sigaction gOldInterrupt;
struct sigaction gOldTerminate;

void onQuitSignal(int signal) {
  // Only what a signal handler may do: an atomic, _exit and sem_post.
  if (gSignal.exchange(signal) != 0) ::_exit(128 + signal);
  ::sem_post(&gWake);
}

void watch(std::chrono::milliseconds grace) {
  while (::sem_wait(&gWake) != 0 && errno == EINTR) {
  }
  if (gStandDown.load()) return;
  std::this_thread::sleep_for(grace);
  const int signal = gSignal.load();
  const std::string line = std::string("glimmora: ") + (signal == SIGINT ? "SIGINT" : "SIGTERM") +
                           " came and the game did not end within " + std::to_string(grace.count()) +
                           " ms; stopping it now\n";
  [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, line.data(), line.size());
  ::_exit(128 + signal);
}

}  // namespace

QuitSignals::QuitSignals(std::chrono::milliseconds grace) {
  gSignal.store(0);
  gStandDown.store(false);
  ::sem_init(&gWake, 0, 0);
  watchdog_ = std::thread(watch, grace);
  struct sigaction action {};
  action.sa_handler = onQuitSignal;
  sigemptyset(&action.sa_mask);
  // Calls under way go on after the handler: the frame loop, not an error code, ends the game.
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGINT, &action, &gOldInterrupt);
  ::sigaction(SIGTERM, &action, &gOldTerminate);
}

QuitSignals::~QuitSignals() {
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

int QuitSignals::exitCode(int code) {
  const int signal = gSignal.load();
  return signal != 0 ? 128 + signal : code;
}

int quitSignal() { return gSignal.load(); }

}  // namespace app
