/*
 * Turns each request into a static Java call found by class, method name and signature. The
 * arguments must match the signature in number, order and type.
 */
#include "shell/host_bridge.h"

#include "engine/director.h"
#include "shell/settings.h"

namespace shell {
namespace {
void callBridge(const char* method, const char* signature, const std::vector<engine::HostArg>& args = {}) {
  engine::Director::instance().hostBridge().callStaticVoidMethod(kHostBridgeClass, method, signature, args);
}
}  // namespace

// The braces make a list of one, for the single int in "(I)V".
void showBanner(int positionCode) { callBridge(kShowBannerMethod, kShowBannerSignature, {positionCode}); }

void hideBanner() { callBridge(kHideBannerMethod, kHideBannerSignature); }

void showFullScreenAd() { callBridge(kFullScreenAdMethod, kFullScreenAdSignature); }

void shareOnFacebook(const std::string& title, const std::string& link, const std::string& text1,
                     const std::string& text2, const std::string& imagePath) {
  callBridge(kShareMethod, kShareSignature, {title, link, text1, text2, imagePath});
}

void exitApplication() {
  // Exit lives on the activity class, so it cannot go through callBridge, which is tied to the
  // bridge class.
  engine::Director::instance().hostBridge().callStaticVoidMethod(kHostActivityClass, kExitMethod, kExitSignature);
}

}  // namespace shell
