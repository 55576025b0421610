// The desktop program: the game in a window (the mouse is the finger) or headless.
#include <cstdio>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/process_setup.h"
#include "app/quit_signals.h"
#include "app/runner.h"

int main(int argc, char** argv) {
  // Before any file is opened: with stdout or stderr closed, a file would take its number.
  app::reopenClosedStandardStreams();
  app::returnLargeBlocksWhenFreed();
  app::ignoreBrokenPipes();
  // First of all: a signal from here on quits the game, or the program within a second.
  const app::QuitSignals signals;
  const std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  const auto options = app::parseOptions(args, &error);
  if (!options) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  if (options->version) {
    std::fputs(app::versionText().c_str(), stdout);
    return 0;
  }
  return app::QuitSignals::exitCode(app::runGame(*options));
}
