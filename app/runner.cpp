#include "app/runner.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "app/asset_check.h"
#include "app/desktop_platform.h"
#include "app/quit_signals.h"
#include "app/running_game.h"

namespace app {
namespace {

// Frames in a window come no faster than the game's animation interval; headless ones as fast
// as they can, as nobody watches.
void play(RunningGame& game) {
  using Clock = std::chrono::steady_clock;
  const auto interval =
      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(game.frameInterval()));
  auto frameStart = Clock::now();
  while (game.step()) {
    if (game.isHeadless()) continue;
    frameStart += interval;
    const auto now = Clock::now();
    if (frameStart > now) {
      std::this_thread::sleep_for(frameStart - now);
    } else {
      frameStart = now;  // fell behind: do not try to catch up
    }
  }
}

}  // namespace

int runGame(const Options& options) {
  if (options.help) {
    std::fputs(usageText().c_str(), stdout);
    return 0;
  }
  if (!options.checkAssetsDir.empty()) return checkAssets(options.checkAssetsDir, stdout);
  int exitCode = 0;
  std::unique_ptr<RunningGame> game = RunningGame::start(options, &exitCode, desktopProgram());
  if (!game) return exitCode;
  play(*game);
  // From here on nothing may hang the program: a stalled audio device once kept it for ever.
  QuitSignals::armForShutdown();
  return game->finish();
}

}  // namespace app
