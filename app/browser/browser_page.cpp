#include "app/browser/browser_page.h"

#include <emscripten.h>

#include <memory>
#include <utility>
#include <vector>

#include "app/art_density.h"
#include "app/browser/browser_host.h"
#include "app/drawing_area.h"
#include "engine/backend/sdl/sdl_audio.h"
#include "engine/backend/sdl/touch_screen_platform.h"
#include "engine/director.h"
#include "engine/texture_density.h"

namespace app {
namespace {

// Saves the writable folder (browser storage, IndexedDB) from the page's file system, after
// the game wrote the file at `path`.
EM_JS(void, saveWritableFolder, (const char* path), { glimmoraPage.saveWritableFolder(UTF8ToString(path)); });
// The device's own pixel ratio (CSS pixels to the screen's), before any limit.
EM_JS(double, devicePixelRatioOfPage, (), { return window.devicePixelRatio || 1.0; });
// Draws the canvas at no more than `limit` device pixels a CSS pixel (see pixel_ratio.js) and
// tells the page the art's density: at 2 it fetches the 2x images after the first frame.
EM_JS(void, tellPageOfArt, (double limit, int density), { glimmoraPage.onArtDensity(limit, density); });

class BrowserPage : public GamePlatform {
 public:
  explicit BrowserPage(std::unique_ptr<engine::TouchScreenPlatform> platform) : platform_(std::move(platform)) {}

  std::vector<engine::PlatformEvent> poll(double) override { return platform_->pollEvents(); }
  bool isHeadless() const override { return false; }
  bool saveScreenshot(const std::string& path, engine::FinalLink link) override {
    return platform_->saveScreenshot(path, link);
  }
  // The page's own icons and full screen are the page's (its head, a gesture's request).
  void setIcon(const std::string&) override {}
  void setFullscreen(bool) override {}
  void registerHost() override {
    registerBrowserHost();
    engine::Director::instance().fileUtils().setWrittenListener(
        [](const std::string& path) { saveWritableFolder(path.c_str()); });
  }
  engine::TouchScreenPlatform& platform() { return *platform_; }

 private:
  std::unique_ptr<engine::TouchScreenPlatform> platform_;
};

// The page's one canvas, once open.
BrowserPage* openPage = nullptr;

}  // namespace

OpenedPlatform openBrowserPage(const Options& options, std::string* error) {
  // The art's density comes from the device's ratio; the canvas is drawn no finer than it.
  const engine::Size visible = visibleSizeFor(options.size, options.stretch);
  const float deviceRatio = static_cast<float>(devicePixelRatioOfPage());
  const int density = engine::artDensityFor(designPointPixels(visible, deviceRatio));
  const float limit = finestPixelRatio(visible, density);
  tellPageOfArt(limit, density);
  engine::TouchScreenPlatform::Created created = engine::TouchScreenPlatform::create(options.size, error);
  OpenedPlatform opened;
  if (!created.platform) return opened;
  // As drawn: the canvas's whole pixels over its CSS size.
  opened.pixelsPerPoint = created.platform->pixelRatio();
  auto page = std::make_unique<BrowserPage>(std::move(created.platform));
  openPage = page.get();
  opened.platform = std::move(page);
  opened.renderer = std::move(created.renderer);
  opened.visibleSize = options.size;
  return opened;
}

ProgramPlatform browserProgram() {
  return {openBrowserPage, [] { return std::string("/assets"); }, [] { return std::string("/glimmora"); },
          engine::openMixerAudio};
}

}  // namespace app

extern "C" {

EMSCRIPTEN_KEEPALIVE void glimmora_set_waiting(int waiting) {
  if (app::openPage != nullptr) app::openPage->platform().setWaiting(waiting != 0);
}

EMSCRIPTEN_KEEPALIVE void glimmora_back() {
  if (app::openPage != nullptr) app::openPage->platform().pressBack();
}

EMSCRIPTEN_KEEPALIVE void glimmora_touch_cancelled(long finger) {
  if (app::openPage != nullptr) app::openPage->platform().cancelLiftOf(finger);
}

}  // extern "C"
