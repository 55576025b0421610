/*
 * Opens an SDL window, or a headless surface when there can be no window, and wraps it as the
 * platform the game runs on. openDesktopPlatform settles on headless or not, creates the SDL
 * platform, retries headless if the window fails, and hands platform and renderer to the caller.
 * DesktopPlatform then forwards the game's calls to the SDL object it owns.
 */
#include "app/desktop_platform.h"

#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

#include "app/art_density.h"
#include "app/asset_location.h"
#include "app/desktop_host.h"
#include "app/drawing_area.h"
#include "app/pictures_folder.h"
#include "app/startup_checks.h"
#include "engine/backend/sdl/sdl_audio.h"
#include "engine/backend/sdl/sdl_platform.h"

namespace app {
namespace {

constexpr const char* kTitle = "Glimmora";

class DesktopPlatform : public GamePlatform {
 public:
  explicit DesktopPlatform(std::unique_ptr<engine::SdlPlatform> platform) : platform_(std::move(platform)) {}

  std::vector<engine::PlatformEvent> poll(double) override { return platform_->pollEvents(); }
  bool isHeadless() const override { return platform_->isHeadless(); }
  bool saveScreenshot(const std::string& path, engine::FinalLink link) override {
    return platform_->saveScreenshot(path, link);
  }
  void setIcon(const std::string& path) override { platform_->setIcon(path); }
  void setFullscreen(bool on) override { platform_->setFullscreen(on); }
  void registerHost() override {
    // The callback holds a plain pointer, not ownership, so it may be called only while this
    // platform lives.
    registerDesktopHost(
        [platform = platform_.get()](const std::string& text) { return platform->copyToClipboard(text); });
  }

 private:
  std::unique_ptr<engine::SdlPlatform> platform_;
};

}  // namespace

OpenedPlatform openDesktopPlatform(const Options& options, std::string* error) {
  bool headless = options.headless;
  if (!headless) {
    // An empty text means no problem was found. Asking first means no window is attempted without
    // a display.
    if (const std::string problem = missingDisplay(); !problem.empty()) {
      std::fprintf(stderr, "glimmora: %s; running headless\n", problem.c_str());
      headless = true;
    }
  }
  const engine::Size visible = visibleSizeFor(options.size, options.stretch);
  // The ratio 1 makes the last argument points per design point; the window's real pixel ratio is
  // known only from the result.
  auto created = engine::SdlPlatform::create(options.size, headless, kTitle, error, options.renderer,
                                             designPointPixels(visible, 1.0f));
  // A failed headless attempt is not repeated.
  if (!created.platform && !headless) {
    if (created.noDisplay) {
      std::fprintf(stderr, "glimmora: %s; running headless\n", error->c_str());
    } else {
      std::fprintf(stderr, "glimmora: no window (%s); running headless\n", error->c_str());
    }
    created = engine::SdlPlatform::create(options.size, true, kTitle, error);
  }
  OpenedPlatform opened;
  // The empty platform tells the caller that opening failed.
  if (!created.platform) return opened;
  opened.platform = std::make_unique<DesktopPlatform>(std::move(created.platform));
  opened.renderer = std::move(created.renderer);
  // Taken from what was created; the local `visible` served only to compute the scale passed in.
  opened.visibleSize = created.visibleSize;
  opened.pixelsPerPoint = created.pixelsPerPoint;
  return opened;
}

ProgramPlatform desktopProgram() {
  return {openDesktopPlatform, defaultAssetDir, defaultPhotoFolder, engine::openMixerAudio};
}

}  // namespace app
