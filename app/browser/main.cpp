// The game in a browser page. The page's script calls main once the page's storage is loaded
// and the device is held in landscape, with the canvas's size as the visible size; each of the
// browser's animation frames then runs one step of the game, as long as the frame clock says.
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/browser/browser_page.h"
#include "app/options.h"
#include "app/running_game.h"
#include "engine/director.h"
#include "engine/scene/scene.h"

namespace {

// A frame later than this (the page was hidden, the device slept) steps only this much.
constexpr double kLongestStep = 0.1;

// Tells the page the game drew a frame, and the game's clock.
EM_JS(void, tellPageOfFrame, (double gameTime), { glimmoraPage.onFrame(gameTime); });
// Tells the page the class of the scene that now runs: the page keeps the screen awake through
// a wash and moves to a new build of the game only on the menu.
EM_JS(void, tellPageOfScene, (const char* name), { glimmoraPage.onScene(UTF8ToString(name)); });

std::unique_ptr<app::RunningGame> game;
double lastFrameAt = -1.0;  // the page's clock at the last frame, in ms; below 0 before the first
std::string sceneShown;     // the running scene's class the page was last told of

void frame() {
  const double now = emscripten_get_now();
  const double seconds =
      lastFrameAt < 0 ? app::RunningGame::kFrameSeconds : std::clamp((now - lastFrameAt) / 1000.0, 0.0, kLongestStep);
  lastFrameAt = now;
  if (!game->step(seconds)) {
    game->finish();
    emscripten_cancel_main_loop();
    return;
  }
  const engine::Director& director = engine::Director::instance();
  tellPageOfFrame(director.gameTime());
  if (engine::Scene* running = director.runningScene();
      running != nullptr && sceneShown != running->rootLayerClassName()) {
    sceneShown = running->rootLayerClassName();
    tellPageOfScene(sceneShown.c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  const auto options = app::parseOptions(args, &error);
  if (!options) {
    std::fprintf(stderr, "glimmora: %s\n", error.c_str());
    return 2;
  }
  int exitCode = 0;
  game = app::RunningGame::start(*options, &exitCode, app::browserProgram());
  if (!game) return exitCode;
  // Runs on after main returns; the browser calls frame() before each repaint.
  emscripten_set_main_loop(frame, 0, 0);
  return 0;
}
