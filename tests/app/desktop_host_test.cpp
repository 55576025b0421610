// The desktop's stand-in for the phone's share: one line that says where the photo is, and the
// same path on the clipboard where there is one.
#include "app/desktop_host.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "shell/host_bridge.h"
#include "shell/settings.h"
#include "support/director_fixture.h"

namespace {

class DesktopHostTest : public testing_support::DirectorTest {
 protected:
  // Shares `path` as the photo scene does and returns what the host printed.
  std::string share(const std::string& path) {
    testing::internal::CaptureStdout();
    shell::shareOnFacebook("Glimmora", shell::kStorePageLink, "", "", path);
    return testing::internal::GetCapturedStdout();
  }
};

TEST_F(DesktopHostTest, ShareSaysWhereThePhotoIsAndPutsItsFullPathOnTheClipboard) {
  const std::string cwd = std::filesystem::current_path().string();
  const struct {
    const char* name;
    std::string path;
    std::string full;
  } cases[] = {
      {"absolute", "/home/player/Pictures/Glimmora/screenshot3.png",
       "/home/player/Pictures/Glimmora/screenshot3.png"},
      {"relative", "photos/screenshot4.png", cwd + "/photos/screenshot4.png"},
      {"the working directory", "./screenshot5.png", cwd + "/screenshot5.png"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> clipboard;
    director().hostBridge().clear();
    app::registerDesktopHost([&clipboard](const std::string& text) {
      clipboard.push_back(text);
      return true;
    });
    EXPECT_EQ(share(c.path), "Photo saved at " + c.full + " (path copied to the clipboard)\n");
    EXPECT_EQ(clipboard, std::vector<std::string>{c.full});
  }
}

TEST_F(DesktopHostTest, WithoutAClipboardShareOnlySaysWhereThePhotoIs) {
  app::registerDesktopHost([](const std::string&) { return false; });
  EXPECT_EQ(share("/tmp/screenshot1.png"), "Photo saved at /tmp/screenshot1.png\n");
  director().hostBridge().clear();
  app::registerDesktopHost();
  EXPECT_EQ(share("/tmp/screenshot2.png"), "Photo saved at /tmp/screenshot2.png\n");
}

}  // namespace
