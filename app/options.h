#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/backend/sdl/window_renderer.h"
#include "engine/core/geometry.h"

namespace app {

struct ScreenshotRequest {
  int frame = 0;  // 0-based: taken after that frame has been drawn
  std::string file;
};

// What the desktop program was asked to do.
struct Options {
  engine::Size size{1024, 768};  // pixels of the window or the headless picture
  bool stretch = false;          // draw over the whole size, out of the design's shape
  bool headless = false;
  // A window starts in desktop full screen.
  bool fullscreen = false;
  engine::WindowRenderer renderer = engine::WindowRenderer::Automatic;  // how a window draws
  int frames = -1;  // -1: until the game ends (window) or the script's end (headless)
  std::string scriptFile;
  std::string recordFile;  // where the play's touches and keys are recorded as a script
  std::vector<ScreenshotRequest> screenshots;
  std::string screenshotDir;  // where a script's screenshots go; "": the current folder
  std::string assetDir;
  std::string writableDir;
  bool mute = false;
  bool trace = false;
  bool verbose = false;  // echo the game's debug lines to stderr
  bool help = false;
  bool version = false;
  std::string checkAssetsDir;  // --check-assets: check this folder's files instead of playing
};

// Parses the command line with getopt_long (`--size=WxH` or `--size WxH`, unambiguous
// abbreviations); on a bad flag returns nothing and sets `error` to the line to print (getopt
// has then already named the flag on stderr).
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string* error);
// The --help text, with the build's settings.
std::string usageText();
// The --version line.
std::string versionText();

}  // namespace app
