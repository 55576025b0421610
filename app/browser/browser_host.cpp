/*
 * Registers browser answers for the host calls the game makes through the director's HostBridge.
 * The ad and exit calls just print a line; the share call unpacks its arguments and hands them to
 * JavaScript, which reads the photo from the page's in-memory file system. Registration has to
 * come before the game makes its first host call.
 */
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
// API when the browser can share files, else downloaded under its own name.
EM_JS(void, sharePhotoFile, (const char* pathText, const char* titleText, const char* messageText), {
  var path = UTF8ToString(pathText);
  var name = path.substring(path.lastIndexOf("/") + 1);
  var blob = new Blob([FS.readFile(path)], {
    type:
      "image/png"
  });
  var file = new File([blob], name, {
    type:
      "image/png"
  });
  if (navigator.canShare && navigator.canShare({files : [file]})) {
    // share() returns a promise, so the outcome is logged later, from the callbacks. A refused or
    // cancelled share is logged with its error name and does not fall back to the download, since
    // the function returns right after starting the share.
    navigator.share({files : [file], title : UTF8ToString(titleText), text : UTF8ToString(messageText)})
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

// Reads one argument as text. An index past the end or an argument of another type gives an empty
// string, so a short or mistyped list never throws here.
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
