#include "app/browser/browser_page.h"

#include <emscripten.h>

#include <memory>
#include <utility>
#include <vector>

#include "app/browser/browser_host.h"
#include "engine/backend/sdl/touch_screen_platform.h"
#include "engine/director.h"

namespace app {
namespace {

// Saves the writable folder (browser storage, IndexedDB) from the page's file system.
EM_JS(void, saveWritableFolder, (), { glimmoraPage.saveWritableFolder(); });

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
    engine::Director::instance().fileUtils().setWrittenListener([](const std::string&) { saveWritableFolder(); });
  }
  engine::TouchScreenPlatform& platform() { return *platform_; }

 private:
  std::unique_ptr<engine::TouchScreenPlatform> platform_;
};

// The page's one canvas, once open.
BrowserPage* openPage = nullptr;

}  // namespace

OpenedPlatform openBrowserPage(const Options& options, std::string* error) {
  engine::TouchScreenPlatform::Created created = engine::TouchScreenPlatform::create(options.size, error);
  OpenedPlatform opened;
  if (!created.platform) return opened;
  auto page = std::make_unique<BrowserPage>(std::move(created.platform));
  openPage = page.get();
  opened.platform = std::move(page);
  opened.renderer = std::move(created.renderer);
  opened.visibleSize = options.size;
  return opened;
}

ProgramPlatform browserProgram() {
  return {openBrowserPage, [] { return std::string("/assets"); }, [] { return std::string("/glimmora"); }};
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
