/*
 * Turns the program's arguments into an Options value, or into a message that says why they were
 * refused. parseOptions lets getopt_long split the words and hands each recognised flag with its
 * value to applyFlag, which checks the value and stores it. applyFlag and parseSize report trouble
 * as text, with an empty string for success, and parseOptions puts the program's name before it.
 * The first refusal ends the parse and the half-filled Options is dropped.
 */
#include "app/options.h"

#include <getopt.h>

#include <charconv>

#include "shell/settings.h"

namespace app {
namespace {

// Both limits are inclusive. usageText spells the same two numbers out under --size, so a change
// here needs one there.
constexpr int kMinSide = 64;
constexpr int kMaxSide = 8192;

// True only when the whole text is one decimal int: from_chars skips no blanks and takes no plus
// sign, and the comparison with end refuses leftovers, so "12px" fails at the "p". Empty text and
// numbers too large for an int fail through ec. A minus sign is accepted, so callers check the
// range themselves.
bool parseInt(const std::string& text, int& out) {
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, out);
  return result.ec == std::errc{} && result.ptr == end;
}

// "WxH" with both sides in range; otherwise the reason, for the message.
std::string parseSize(const std::string& text, engine::Size& out) {
  // The first x splits the text: in "1024x768" it is at index 4, giving "1024" and "768". A second
  // x stays in the height part, where parseInt refuses it.
  const std::size_t x = text.find('x');
  int width = 0;
  int height = 0;
  // The npos test has to come first: npos + 1 wraps to 0, so "800" would pass as both width and
  // height.
  if (x == std::string::npos || !parseInt(text.substr(0, x), width) || !parseInt(text.substr(x + 1), height))
    return "--size wants WxH, for example 1024x768, not '" + text + "'";
  if (width < kMinSide || height < kMinSide || width > kMaxSide || height > kMaxSide)
    return "--size " + text + " is out of range: each side from " + std::to_string(kMinSide) + " to " +
           std::to_string(kMaxSide);
  out = {static_cast<float>(width), static_cast<float>(height)};
  return {};
}

// The long options; those without a short form return their index past the byte range.
enum Flag : int {
  kHelp = 'h',
  kSize = 256,
  kHeadless,
  kFullscreen,
  kStretch,
  kRenderer,
  kFrames,
  kScript,
  kRecord,
  kScreenshot,
  kScreenshotDir,
  kAssets,
  kWritableDir,
  kMute,
  kTrace,
  kVerbose,
  kCheckAssets,
  kVersion,
};

// With a null third field getopt_long returns the fourth, which applyFlag switches on. The
// all-zero row ends the table, as the call passes no length. A new flag needs a row here, a Flag
// value and a case in applyFlag.
constexpr option kLongOptions[] = {
    {"size", required_argument, nullptr, kSize},
    {"headless", no_argument, nullptr, kHeadless},
    {"fullscreen", no_argument, nullptr, kFullscreen},
    {"stretch", no_argument, nullptr, kStretch},
    {"renderer", required_argument, nullptr, kRenderer},
    {"frames", required_argument, nullptr, kFrames},
    {"script", required_argument, nullptr, kScript},
    {"record", required_argument, nullptr, kRecord},
    {"screenshot", required_argument, nullptr, kScreenshot},
    {"screenshot-dir", required_argument, nullptr, kScreenshotDir},
    {"assets", required_argument, nullptr, kAssets},
    {"writable-dir", required_argument, nullptr, kWritableDir},
    {"mute", no_argument, nullptr, kMute},
    {"trace", no_argument, nullptr, kTrace},
    {"verbose", no_argument, nullptr, kVerbose},
    {"check-assets", required_argument, nullptr, kCheckAssets},
    {"version", no_argument, nullptr, kVersion},
    {"help", no_argument, nullptr, kHelp},
    {nullptr, 0, nullptr, 0},
};

// Applies one flag and its value; the reason when the value is refused.
std::string applyFlag(int flag, const std::string& value, Options& options) {
  switch (flag) {
    case kHelp:
      options.help = true;
      break;
    case kVersion:
      options.version = true;
      break;
    case kHeadless:
      options.headless = true;
      break;
    case kFullscreen:
      options.fullscreen = true;
      break;
    case kStretch:
      options.stretch = true;
      break;
    case kMute:
      options.mute = true;
      break;
    case kTrace:
      options.trace = true;
      break;
    case kVerbose:
      options.verbose = true;
      break;
    case kSize:
      return parseSize(value, options.size);
    case kRenderer: {
      const std::optional<engine::WindowRenderer> renderer = engine::parseWindowRenderer(value);
      if (!renderer) return "--renderer wants auto, gpu or software, not '" + value + "'";
      options.renderer = *renderer;
      break;
    }
    case kFrames:
      // parseInt writes straight into options.frames, so a refused 0 stays there, but parseOptions
      // then returns no options at all.
      if (!parseInt(value, options.frames) || options.frames < 1) return "--frames wants a positive number";
      break;
    case kScript:
      // Empty would quietly mean "no script": refused like every other empty name.
      if (value.empty()) return "--script wants a file";
      options.scriptFile = value;
      break;
    case kRecord:
      if (value.empty()) return "--record wants a file";
      // The recording names itself in its first line, which a line break would cut.
      if (value.find_first_of("\n\r") != std::string::npos) return "--record wants a file name without a line break";
      options.recordFile = value;
      break;
    case kScreenshot: {
      // Only the first colon splits, so the file name may hold more of them: "119:a:b.png" is
      // frame 119 and file "a:b.png". Frame 0 is valid, while "119:" is refused for its empty
      // name.
      const std::size_t colon = value.find(':');
      ScreenshotRequest request;
      if (colon == std::string::npos || !parseInt(value.substr(0, colon), request.frame) || request.frame < 0 ||
          colon + 1 >= value.size())
        return "--screenshot wants FRAME:FILE, for example 119:out.png";
      request.file = value.substr(colon + 1);
      // Repeated --screenshot flags add up; for the other flags with a value, the last one wins.
      options.screenshots.push_back(request);
      break;
    }
    case kScreenshotDir:
      if (value.empty()) return "--screenshot-dir wants a folder";
      options.screenshotDir = value;
      break;
    case kAssets:
      if (value.empty()) return "--assets wants a folder";
      options.assetDir = value;
      break;
    case kWritableDir:
      if (value.empty()) return "--writable-dir wants a folder";
      options.writableDir = value;
      break;
    case kCheckAssets:
      if (value.empty()) return "--check-assets wants a folder";
      options.checkAssetsDir = value;
      break;
    default:
      return "unknown option (see --help)";
  }
  return {};
}

}  // namespace

// Works through getopt's process-wide variables (optind, opterr, optarg), so two parses must not
// run at the same time.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string* error) {
  auto fail = [&](const std::string& message) -> std::optional<Options> {
    if (error != nullptr) *error = message;
    return std::nullopt;
  };
  // getopt_long wants a C argument vector it may reorder; the strings stay ours.
  std::vector<std::string> words{"glimmora"};
  // All words must be in place before their data() pointers are taken below: a vector that grows
  // moves its strings, and the pointers would dangle.
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  Options options;
  optind = 0;  // glibc: start afresh, also after an earlier parse
  opterr = 1;  // getopt names an unknown flag or a missing value itself, on stderr
  for (;;) {
    const int flag = getopt_long(static_cast<int>(words.size()), argv.data(), "h", kLongOptions, nullptr);
    if (flag == -1) break;
    if (flag == '?') return fail("Try 'glimmora --help' for more information.");
    // optarg is null for a flag that takes no value, and a std::string must not be built from a
    // null pointer, hence the "".
    const std::string problem = applyFlag(flag, optarg != nullptr ? optarg : "", options);
    if (!problem.empty()) return fail("glimmora: " + problem);
  }
  // getopt_long moves words that are no flags behind the flags, so they start at optind. For "foo
  // --mute" argv becomes glimmora, --mute, foo and optind is 2. Only argv is reordered, not words,
  // so the name must come from argv.
  if (optind < static_cast<int>(words.size()))
    return fail(std::string("glimmora: unexpected argument '") + argv[optind] + "' (see --help)");
  // Reached with help or version set as well: these are plain flags here, and a bad flag after
  // --help still fails the parse.
  return options;
}

std::string versionText() { return std::string("glimmora ") + GLIMMORA_VERSION + "\n"; }

std::string usageText() {
  return std::string(
             "Usage: glimmora [OPTION]...\n"
             "Glimmora: pick a car, wash it with ten tools, take its photo.\n"
             "\n"
             "  --size WxH            window or picture size in pixels, each side from 64 to 8192\n"
             "                        (default 1024x768); the game keeps its 4:3 shape inside,\n"
             "                        its world going on beside it\n"
             "  --stretch             draw over the whole --size instead, stretched to its shape\n"
             "  --fullscreen          start in desktop full screen (F11 or Alt+Enter toggles it)\n"
             "  --headless            software rendering, no window\n"
             "  --renderer R          how the window draws: auto (the GPU where the machine has\n"
             "                        one, else software), gpu or software (default auto)\n"
             "  --frames N            stop after N frames\n"
             "  --script FILE         replay timed touches and keys, one event a line: SECONDS\n"
             "                        down|move|up|cancel X Y (design units, y up),\n"
             "                        SECONDS back, or SECONDS screenshot FILE; # comments\n"
             "  --record FILE         record the play's touches and keys as a script; its last\n"
             "                        line names the --frames that replay it to the same end\n"
             "  --screenshot F:FILE   save frame F (0-based) as a PNG; repeatable\n"
             "  --screenshot-dir DIR  where a script's screenshots go (default: the current folder)\n"
             "  --assets DIR          asset folder (default: the installed one, else the build's)\n"
             "  --writable-dir DIR    where photos are saved (default: Glimmora in the Pictures\n"
             "                        folder)\n"
             "  --mute                no audio device\n"
             "  --trace               one line per game event on stderr\n"
             "  --verbose             the game's debug lines on stderr\n"
             "  --check-assets DIR    load every image, sound and particle file in DIR as the game\n"
             "                        would; one line per file, ok or refused; exit code 1 if any\n"
             "                        is refused\n"
             "  -h, --help            this text\n"
             "  --version             the program's version\n"
             "\n"
             "A value follows its flag as the next word or after '=': --size=800x600.\n"
             "\n"
             "Build settings:\n"
             "  host bridge class:    ") +
         shell::kHostBridgeClass + "\n  host activity class:  " + shell::kHostActivityClass +
         "\n  store page link:      " + shell::kStorePageLink + "\n";
}

}  // namespace app
