#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/input_source.h"
#include "app/options.h"
#include "engine/atomic_file.h"
#include "engine/core/geometry.h"
#include "engine/opening_audio.h"
#include "engine/renderer.h"

namespace app {

// What the running game draws on and hears from: the desktop's window or headless surface, or
// a browser page's canvas. The program chooses which; the game is the same on each.
class GamePlatform : public InputSource {
 public:
  // Frames drawn where nobody sees them, so nothing need wait between them.
  virtual bool isHeadless() const = 0;
  // Writes the frame just drawn as a PNG at `path` (`link` says whether a link there is
  // followed); false (after one logged error) on failure.
  virtual bool saveScreenshot(const std::string& path, engine::FinalLink link) = 0;
  // The window's icon and full screen, where the platform has a window of its own to give them.
  virtual void setIcon(const std::string& path) = 0;
  virtual void setFullscreen(bool on) = 0;
  // Answers the host's calls (ads, share, exit) as this platform can.
  virtual void registerHost() = 0;
};

// What opening a platform made: the platform, the renderer that draws on it (to be installed;
// it must go before the platform does) and the visible size. No platform when it could not open.
struct OpenedPlatform {
  std::unique_ptr<GamePlatform> platform;
  std::unique_ptr<engine::Renderer> renderer;
  engine::Size visibleSize;
  // Device pixels a visible point covers as the platform draws (a high-DPI window's or the
  // page's pixel ratio); 1 headless.
  float pixelsPerPoint = 1.0f;
};
// Opens the platform the options ask for; sets `error` when it cannot.
using PlatformOpener = std::function<OpenedPlatform(const Options& options, std::string* error)>;

// What a program brings to the running game: how its platform opens, and the folders the game
// uses when the options name none (each program has its own: a desktop's are the installed
// assets and the player's Pictures folder, a page's are in its own file system).
struct ProgramPlatform {
  PlatformOpener open;
  std::function<std::string()> defaultAssetDir;
  std::function<std::string()> defaultWritableDir;
  // How the sound device opens (on a thread of its own, while the game draws); empty: SDL_mixer
  // on the default device.
  engine::AudioOpener openAudio;
};

}  // namespace app
