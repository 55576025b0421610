// The game in a browser page. The page's script calls main once the page's storage is loaded
// and the device is held in landscape, with the canvas's size as the visible size. The browser's
// animation frames come at the display's rate (60, 90, 120 a second and more); the game steps
// and draws in at most 60 of them a second, each step as long as the frame clock says since the
// last one. A step that changes nothing on the screen draws and presents nothing (the renderer
// leaves the canvas as it is), so the canvas keeps its drawing between frames.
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
// The game's pace: a step is due this long after the one before (ms).
constexpr double kStepMs = 1000.0 * app::RunningGame::kFrameSeconds;
// How early an animation frame may come and still take a due step (ms): a 60 Hz display's
// frames wander by a millisecond or so, and none may be left out for it.
constexpr double kEarlyMs = 2.0;

// Tells the page the game drew a frame, and the game's clock.
EM_JS(void, tellPageOfFrame, (double gameTime), { glimmoraPage.onFrame(gameTime); });
// Tells the page the class of the scene that now runs: the page keeps the screen awake through
// a wash and moves to a new build of the game only on the menu.
EM_JS(void, tellPageOfScene, (const char* name), { glimmoraPage.onScene(UTF8ToString(name)); });
// The canvas keeps its drawing after it is shown, so a frame that draws nothing leaves it as it
// was (whatever the browser does with a drawing buffer it has shown). Before the context exists.
EM_JS(void, keepCanvasDrawing, (), { EGL.contextAttributes.preserveDrawingBuffer = true; });

std::unique_ptr<app::RunningGame> game;
double lastStepAt = -1.0;  // the page's clock at the last step, in ms; below 0 before the first
double nextStepAt = 0.0;   // when the next step is due, in ms
std::string sceneShown;    // the running scene's class the page was last told of

// Whether the animation frame at `now` (ms) takes a step: the steps keep to the game's pace
// (at most one per frame, the due times kStepMs apart), and after a pause longer than a step
// (a slow frame, the page hidden) the pace starts again from this frame.
bool stepDue(double now) {
  if (lastStepAt >= 0 && now < nextStepAt - kEarlyMs) return false;
  nextStepAt = lastStepAt >= 0 && now < nextStepAt + kStepMs ? nextStepAt + kStepMs : now + kStepMs;
  return true;
}

void frame() {
  const double now = emscripten_get_now();
  if (!stepDue(now)) return;
  const double seconds =
      lastStepAt < 0 ? app::RunningGame::kFrameSeconds : std::clamp((now - lastStepAt) / 1000.0, 0.0, kLongestStep);
  lastStepAt = now;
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
  keepCanvasDrawing();
  game = app::RunningGame::start(*options, &exitCode, app::browserProgram());
  if (!game) return exitCode;
  // Runs on after main returns; the browser calls frame() before each repaint, at its own rate.
  emscripten_set_main_loop(frame, 0, 0);
  return 0;
}
