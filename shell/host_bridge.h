#pragma once

#include <string>

// The five calls into the Java host: ads, the share and the exit. Each is fire-and-forget; a
// method the host does not have is skipped silently.
namespace shell {

// Java names and signatures, as the host declares them.
inline constexpr const char* kShowBannerMethod = "ShowBannerAd";
inline constexpr const char* kShowBannerSignature = "(I)V";
inline constexpr const char* kHideBannerMethod = "HideBannerAd";
inline constexpr const char* kHideBannerSignature = "()V";
inline constexpr const char* kFullScreenAdMethod = "ShowFullscreenAdAM";
inline constexpr const char* kFullScreenAdSignature = "()V";
inline constexpr const char* kShareMethod = "FacebookShare";
inline constexpr const char* kShareSignature =
    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
inline constexpr const char* kExitMethod = "exitByBackKey";
inline constexpr const char* kExitSignature = "()V";

// Shows the banner ad; the game always passes position code 1.
void showBanner(int positionCode);
void hideBanner();
void showFullScreenAd();
// Shares a snapshot: title, store link, two texts the host may leave empty, the file's full path.
void shareOnFacebook(const std::string& title, const std::string& link, const std::string& text1,
                     const std::string& text2, const std::string& imagePath);
// Asks the host activity to end the application.
void exitApplication();

}  // namespace shell
