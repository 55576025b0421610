#pragma once

#include <chrono>
#include <thread>

namespace app {

// SIGINT and SIGTERM for the desktop program. The first asks the game to quit, as closing the
// window does: the frame loop sees it (quitSignal()) and the program ends the usual way. If the
// program has not ended `grace` later, because some thread is stuck in a read, a decode or a
// save, a watchdog thread ends it there and then with one line; a second signal ends it at
// once. Either way the exit code is 128 + the signal, as a shell reports a program it stopped.
// One at a time, for the whole process: made first thing in main, before SDL starts (SDL leaves
// handlers it finds in place).
class QuitSignals {
 public:
  static constexpr std::chrono::milliseconds kGrace{1000};
  // After the frame loop has ended by itself: generous, as a busy machine may take a while to
  // close a device and free a run's images.
  static constexpr std::chrono::milliseconds kShutdownGrace{10000};

  explicit QuitSignals(std::chrono::milliseconds grace = kGrace,
                       std::chrono::milliseconds shutdownGrace = kShutdownGrace);
  // Without a signal: stands the watchdog down and puts the earlier handlers back. After one: the
  // watchdog stays on guard until the process is gone, so a hang while it exits is cut short too.
  ~QuitSignals();
  QuitSignals(const QuitSignals&) = delete;
  QuitSignals& operator=(const QuitSignals&) = delete;

  // Puts the watchdog on guard as the frame loop ends, signal or none: closing the audio device,
  // the last saves and the program's own exit must be over within the shutdown grace (the
  // grace after a signal), else the watchdog
  // ends the program with one line and exit code 1 (128 + the signal after one). Nothing
  // without a QuitSignals.
  static void armForShutdown();

  // `code` when no signal came, else 128 + the signal.
  static int exitCode(int code);

 private:
  std::thread watchdog_;
};

// The signal that asked the program to quit, or 0 (always 0 without a QuitSignals).
int quitSignal();

}  // namespace app
