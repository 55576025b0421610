// The game in a browser page: the page calls main once its storage is loaded and the device is
// held in landscape; each animation frame then runs one step of the game.
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/browser/browser_host.h"
#include "app/options.h"
#include "engine/backend/sdl/browser_platform.h"
#include "engine/backend/sdl/sdl_image_codec.h"
#include "engine/core/log.h"
#include "engine/director.h"
#include "engine/trace.h"
#include "shell/app_delegate.h"

namespace {

// A frame later than this (the page was hidden, the device slept) steps this much game time.
constexpr double kLongestStep = 0.1;

EM_JS(void, tellPageOfFrame, (double gameTime), { glimmoraPage.onFrame(gameTime); });
EM_JS(void, saveWritableFolder, (), { glimmoraPage.saveWritableFolder(); });

struct Game {
  std::unique_ptr<engine::BrowserPlatform> platform;
  std::unique_ptr<shell::AppDelegate> delegate;
  double lastFrameAt = -1.0;  // ms of the page's clock; below 0 after a wait
  bool waiting = false;
};
Game* game = nullptr;

void frame() {
  engine::Director& director = engine::Director::instance();
  using Kind = engine::PlatformEvent::Kind;
  const std::vector<engine::PlatformEvent> events = game->platform->pollEvents();
  if (game->waiting) return;
  for (const engine::PlatformEvent& event : events) {
    switch (event.kind) {
      case Kind::TouchDown:
        director.injectTouchBegan(event.location);
        break;
      case Kind::TouchMove:
        director.injectTouchMoved(event.location);
        break;
      case Kind::TouchUp:
        director.injectTouchEnded(event.location);
        break;
      case Kind::TouchCancel:
        director.injectTouchCancelled(event.location);
        break;
      case Kind::KeyBack:
        director.injectKeyReleased(engine::KeyCode::Back);
        break;
      default:
        break;
    }
  }
  const double now = emscripten_get_now();
  const double dt = game->lastFrameAt < 0 ? director.animationInterval()
                                          : std::clamp((now - game->lastFrameAt) / 1000.0, 0.0, kLongestStep);
  game->lastFrameAt = now;
  director.step(dt);
  tellPageOfFrame(director.gameTime());
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void glimmora_set_waiting(int waiting) {
  if (game == nullptr || game->waiting == (waiting != 0)) return;
  game->waiting = waiting != 0;
  if (game->waiting) {
    game->delegate->applicationDidEnterBackground();
  } else {
    game->lastFrameAt = -1.0;
    game->delegate->applicationWillEnterForeground();
  }
}

EMSCRIPTEN_KEEPALIVE void glimmora_back() {
  if (game != nullptr) game->platform->pressBack();
}

EMSCRIPTEN_KEEPALIVE void glimmora_touch_cancelled(long finger) {
  if (game != nullptr) game->platform->cancelLiftOf(finger);
}

}  // extern "C"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  const auto options = app::parseOptions(args, &error);
  if (!options) {
    std::fprintf(stderr, "glimmora: %s\n", error.c_str());
    return 2;
  }
  engine::setLogEcho(options->verbose && !options->trace);
  engine::Director& director = engine::Director::instance();
  director.setImageCodec(std::make_unique<engine::SdlImageCodec>());
  director.setVisibleSize(options->size);
  director.fileUtils().setSearchPaths({options->assetDir});
  director.fileUtils().setWritablePath(options->writableDir);
  director.fileUtils().setWrittenListener([](const std::string&) { saveWritableFolder(); });
  auto created = engine::BrowserPlatform::create(options->size, &error);
  if (!created.platform) {
    std::fprintf(stderr, "glimmora: cannot start rendering: %s\n", error.c_str());
    return 1;
  }
  director.setRenderer(std::move(created.renderer));
  director.setViewName("Glimmora");
  director.audio().setBackend(engine::createDesktopAudio(options->mute));
  if (options->trace) engine::enableTrace(stderr);
  app::registerBrowserHost();
  game = new Game{std::move(created.platform), shell::nativeMain()};
  game->delegate->applicationDidFinishLaunching();
  emscripten_set_main_loop(frame, 0, 1);
  return 0;
}
