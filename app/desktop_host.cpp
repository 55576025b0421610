#include "app/desktop_host.h"

#include <string>
#include <variant>

#include "engine/core/log.h"
#include "engine/director.h"
#include "shell/host_bridge.h"
#include "shell/settings.h"

namespace app {
namespace {

constexpr const char* kTag = "host";

std::string textArg(const std::vector<engine::HostArg>& args, std::size_t index) {
  if (index >= args.size()) return {};
  const std::string* text = std::get_if<std::string>(&args[index]);
  return text != nullptr ? *text : std::string{};
}

}  // namespace

void registerDesktopHost() {
  engine::HostBridge& bridge = engine::Director::instance().hostBridge();
  bridge.registerStaticMethod(shell::kHostBridgeClass, shell::kShowBannerMethod, shell::kShowBannerSignature,
                              [](const std::vector<engine::HostArg>& args) {
                                const int* position = args.empty() ? nullptr : std::get_if<int>(&args[0]);
                                engine::logDebug(kTag, "banner ad shown at position %d", position ? *position : 0);
                              });
  bridge.registerStaticMethod(shell::kHostBridgeClass, shell::kHideBannerMethod, shell::kHideBannerSignature,
                              [](const std::vector<engine::HostArg>&) { engine::logDebug(kTag, "banner ad hidden"); });
  bridge.registerStaticMethod(shell::kHostBridgeClass, shell::kFullScreenAdMethod, shell::kFullScreenAdSignature,
                              [](const std::vector<engine::HostArg>&) { engine::logDebug(kTag, "full-screen ad shown"); });
  bridge.registerStaticMethod(shell::kHostBridgeClass, shell::kShareMethod, shell::kShareSignature,
                              [](const std::vector<engine::HostArg>& args) {
                                engine::logDebug(kTag, "share \"%s\" %s %s", textArg(args, 0).c_str(),
                                                 textArg(args, 1).c_str(), textArg(args, 4).c_str());
                              });
  bridge.registerStaticMethod(shell::kHostActivityClass, shell::kExitMethod, shell::kExitSignature,
                              [](const std::vector<engine::HostArg>&) {
                                engine::logDebug(kTag, "exit");
                                engine::Director::instance().end();
                              });
}

}  // namespace app
