/*
 * Registers the desktop's answers to the host calls on the director's HostBridge. The ad calls
 * only log, the share turns the photo's path into an absolute one, offers it to the clipboard
 * function and prints it, and the exit goes to the director. The handlers stay in the bridge after
 * registration, so whatever the clipboard function refers to must live as long as they can be
 * called.
 */
#include "app/desktop_host.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <variant>

#include "engine/core/log.h"
#include "engine/director.h"
#include "shell/host_bridge.h"
#include "shell/settings.h"

namespace app {
namespace {

constexpr const char* kTag = "host";

// Gives an empty string when the index is past the end or the argument holds another type, so
// callers need no checks of their own.
std::string textArg(const std::vector<engine::HostArg>& args, std::size_t index) {
  if (index >= args.size()) return {};
  const std::string* text = std::get_if<std::string>(&args[index]);
  return text != nullptr ? *text : std::string{};
}

// The photo's path from the working directory's point of view, as the player can open it.
std::string fullPath(const std::string& path) {
  if (path.empty()) return path;
  std::error_code error;
  // From the working folder "/home/player", "./photos/a.png" becomes "/home/player/photos/a.png".
  // If the working folder cannot be found, the path is printed as it came.
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return error ? path : absolute.lexically_normal().string();
}

}  // namespace

void registerDesktopHost(Clipboard clipboard) {
  engine::HostBridge& bridge = engine::Director::instance().hostBridge();
  bridge.registerStaticMethod(shell::kHostBridgeClass, shell::kShowBannerMethod, shell::kShowBannerSignature,
                              [](const std::vector<engine::HostArg>& args) {
                                // A missing argument, or one that is not an int, is logged as
                                // position 0.
                                const int* position = args.empty() ? nullptr : std::get_if<int>(&args[0]);
                                engine::logDebug(kTag, "banner ad shown at position %d", position ? *position : 0);
                              });
  bridge.registerStaticMethod(shell::kHostBridgeClass, shell::kHideBannerMethod, shell::kHideBannerSignature,
                              [](const std::vector<engine::HostArg>&) { engine::logDebug(kTag, "banner ad hidden"); });
  bridge.registerStaticMethod(shell::kHostBridgeClass, shell::kFullScreenAdMethod, shell::kFullScreenAdSignature,
                              [](const std::vector<engine::HostArg>&) { engine::logDebug(kTag, "full-screen ad shown"); });
  bridge.registerStaticMethod(shell::kHostBridgeClass, shell::kShareMethod, shell::kShareSignature,
                              [clipboard = std::move(clipboard)](const std::vector<engine::HostArg>& args) {
                                // No share sheet on the desktop: say where the photo is.
                                const std::string path = fullPath(textArg(args, 4));
                                // An empty std::function tests false and is skipped, since calling
                                // it would throw.
                                const bool copied = clipboard && clipboard(path);
                                std::printf("Photo saved at %s%s\n", path.c_str(),
                                            copied ? " (path copied to the clipboard)" : "");
                                // Without the flush the line could sit in the buffer while the
                                // game runs on, when stdout is a pipe or file.
                                std::fflush(stdout);
                              });
  bridge.registerStaticMethod(shell::kHostActivityClass, shell::kExitMethod, shell::kExitSignature,
                              [](const std::vector<engine::HostArg>&) {
                                engine::logDebug(kTag, "exit");
                                engine::Director::instance().end();
                              });
}

}  // namespace app
