#include "app/browser/browser_host.h"

#include <emscripten.h>

#include <cstdio>
#include <string>
#include <variant>
#include <vector>

#include "engine/director.h"
#include "shell/host_bridge.h"
#include "shell/settings.h"

namespace {

// The photo at `path` in the page's file system, shared as a PNG file through the Web Share
// API when the browser can share files, else downloaded under its own name; either way only
// once a grown-up has passed the page's gate (web/parental-gate.js). A closed gate hands out
// nothing, and the game, which has already played its share tap, simply goes on. The picture
// is read at the tap, the one the player saw.
// The body is JavaScript, which C++ formatting would break (=== becomes == =).
// clang-format off
EM_JS(void, sharePhotoFile, (const char* pathText, const char* titleText, const char* messageText), {
  var path = UTF8ToString(pathText);
  var title = UTF8ToString(titleText);
  var text = UTF8ToString(messageText);
  var name = path.substring(path.lastIndexOf("/") + 1);
  var bytes;
  try {
    bytes = FS.readFile(path);
  } catch (error) {
    console.log("glimmora: " + name + " not shared: it is not in the writable folder");
    return;
  }
  if (typeof glimmoraGate === "undefined") {
    console.log("glimmora: " + name + " not shared: this page has no grown-ups' gate");
    return;
  }
  glimmoraGate.ask().then(function(passed) {
    if (!passed) {
      console.log("glimmora: " + name + " not shared: the grown-ups' gate was closed");
      return;
    }
    var blob = new Blob([bytes], {
      type:
        "image/png"
    });
    var file = new File([blob], name, {
      type:
        "image/png"
    });
    if (navigator.canShare && navigator.canShare({files : [file]})) {
      navigator.share({files : [file], title : title, text : text})
          .then(
              function() { console.log("glimmora: " + name + " shared"); },
              function(error) { console.log("glimmora: " + name + " not shared (" + error.name + ")"); });
      return;
    }
    var link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(
        function() { URL.revokeObjectURL(link.href); }, 60000);
    console.log("glimmora: " + name + " downloaded");
  });
});
// clang-format on

std::string textArg(const std::vector<engine::HostArg>& args, std::size_t index) {
  if (index >= args.size()) return {};
  const std::string* text = std::get_if<std::string>(&args[index]);
  return text != nullptr ? *text : std::string{};
}

// One console line.
void say(const char* line) {
  std::printf("glimmora: %s\n", line);
  std::fflush(stdout);
}

}  // namespace

namespace app {

void registerBrowserHost() {
  engine::HostBridge& bridge = engine::Director::instance().hostBridge();
  bridge.registerStaticMethod(shell::kHostBridgeClass, shell::kShowBannerMethod, shell::kShowBannerSignature,
                              [](const std::vector<engine::HostArg>&) { say("no banner ad in the browser"); });
  bridge.registerStaticMethod(shell::kHostBridgeClass, shell::kHideBannerMethod, shell::kHideBannerSignature,
                              [](const std::vector<engine::HostArg>&) { say("no banner ad to hide in the browser"); });
  bridge.registerStaticMethod(shell::kHostBridgeClass, shell::kFullScreenAdMethod, shell::kFullScreenAdSignature,
                              [](const std::vector<engine::HostArg>&) { say("no full-screen ad in the browser"); });
  // The share's arguments: title, store link, two texts the host may leave empty, the path.
  bridge.registerStaticMethod(shell::kHostBridgeClass, shell::kShareMethod, shell::kShareSignature,
                              [](const std::vector<engine::HostArg>& args) {
                                const std::string title = textArg(args, 0);
                                const std::string link = textArg(args, 1);
                                // Arguments 2 and 3 are not used. The link is passed as the
                                // share's message text. The pointers stay valid for the whole
                                // call, and the JavaScript copies the strings it needs before it
                                // returns, so the pending share does not depend on them.
                                sharePhotoFile(textArg(args, 4).c_str(), title.c_str(), link.c_str());
                              });
  // Nothing is shut down here: the game's main loop keeps running after this call.
  bridge.registerStaticMethod(shell::kHostActivityClass, shell::kExitMethod, shell::kExitSignature,
                              [](const std::vector<engine::HostArg>&) { say("exit asked for; a page stays open"); });
}

}  // namespace app
