#include "app/options.h"

#include <charconv>

#include "shell/settings.h"

namespace app {
namespace {

bool parseInt(const std::string& text, int& out) {
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, out);
  return result.ec == std::errc{} && result.ptr == end;
}

bool parseSize(const std::string& text, engine::Size& out) {
  const std::size_t x = text.find('x');
  if (x == std::string::npos) return false;
  int width = 0;
  int height = 0;
  if (!parseInt(text.substr(0, x), width) || !parseInt(text.substr(x + 1), height)) return false;
  if (width < 64 || height < 64 || width > 8192 || height > 8192) return false;
  out = {static_cast<float>(width), static_cast<float>(height)};
  return true;
}

}  // namespace

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string* error) {
  Options options;
  auto fail = [&](const std::string& message) -> std::optional<Options> {
    if (error != nullptr) *error = message;
    return std::nullopt;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string text;
    if (flag == "--help" || flag == "-h") {
      options.help = true;
    } else if (flag == "--headless") {
      options.headless = true;
    } else if (flag == "--renderer") {
      const std::optional<engine::WindowRenderer> renderer =
          value(text) ? engine::parseWindowRenderer(text) : std::nullopt;
      if (!renderer) return fail("--renderer wants auto, gpu or software");
      options.renderer = *renderer;
    } else if (flag == "--mute") {
      options.mute = true;
    } else if (flag == "--trace") {
      options.trace = true;
    } else if (flag == "--verbose") {
      options.verbose = true;
    } else if (flag == "--size") {
      if (!value(text) || !parseSize(text, options.size)) return fail("--size wants WxH, for example 1024x768");
    } else if (flag == "--frames") {
      if (!value(text) || !parseInt(text, options.frames) || options.frames < 1)
        return fail("--frames wants a positive number");
    } else if (flag == "--script") {
      if (!value(options.scriptFile)) return fail("--script wants a file");
    } else if (flag == "--record") {
      if (!value(options.recordFile)) return fail("--record wants a file");
    } else if (flag == "--screenshot") {
      const std::size_t colon = (value(text) ? text.find(':') : std::string::npos);
      ScreenshotRequest request;
      if (colon == std::string::npos || !parseInt(text.substr(0, colon), request.frame) || request.frame < 0 ||
          colon + 1 >= text.size())
        return fail("--screenshot wants FRAME:FILE, for example 119:out.png");
      request.file = text.substr(colon + 1);
      options.screenshots.push_back(request);
    } else if (flag == "--assets") {
      if (!value(options.assetDir)) return fail("--assets wants a folder");
    } else if (flag == "--check-assets") {
      if (!value(options.checkAssetsDir) || options.checkAssetsDir.empty())
        return fail("--check-assets wants a folder");
    } else if (flag == "--writable-dir") {
      if (!value(options.writableDir)) return fail("--writable-dir wants a folder");
    } else {
      return fail("unknown option " + flag + " (see --help)");
    }
  }
  return options;
}

std::string usageText() {
  return std::string(
             "Usage: glimmora [options]\n"
             "Glimmora: pick a car, wash it with ten tools, take its photo.\n"
             "\n"
             "  --size WxH            visible size in points (default 1024x768)\n"
             "  --headless            software rendering, no window\n"
             "  --renderer R          how the window draws: auto (the GPU where the machine has\n"
             "                        one, else software), gpu or software (default auto)\n"
             "  --frames N            stop after N frames\n"
             "  --script FILE         replay timed touches and keys (see README)\n"
             "  --record FILE         record the play's touches and keys as a script\n"
             "  --screenshot F:FILE   save frame F (0-based) as a PNG; repeatable\n"
             "  --assets DIR          asset folder (default: the installed one, else the build's)\n"
             "  --writable-dir DIR    where snapshots are written\n"
             "  --mute                no audio device\n"
             "  --trace               one line per game event on stderr\n"
             "  --verbose             the game's debug lines on stderr\n"
             "  --check-assets DIR    load every image, sound and particle file in DIR as the game\n"
             "                        would; one line per file, ok or refused; exit code 1 if any\n"
             "                        is refused\n"
             "  --help                this text\n"
             "\n"
             "Build settings:\n"
             "  host bridge class:    ") +
         shell::kHostBridgeClass + "\n  host activity class:  " + shell::kHostActivityClass +
         "\n  store page link:      " + shell::kStorePageLink + "\n";
}

}  // namespace app
