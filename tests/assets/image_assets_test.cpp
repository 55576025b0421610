// Every image decodes at the size the game draws it at, and has a 2x twin of the same drawing;
// backdrops are opaque, overlays let the scene through, and no drawing is cut off by its
// image's edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "asset_support.h"

namespace {

namespace fs = std::filesystem;
using asset_test::Rgba;

struct SizeClass {
  const char* pattern;  // regular expression over the file name
  int minWidth, maxWidth, minHeight, maxHeight;
};

// Sizes in pixels, which are design units at 1024 x 768.
const std::vector<SizeClass>& sizeClasses() {
  static const std::vector<SizeClass> classes = {
      {R"((Street_light|frame)\.png|flash\.jpg)", 1024, 1024, 768, 768},
      // A scene's world goes on beside the design, far enough for a 21:9 screen.
      {R"((mainbg|Loading_BG|LevelBG)\.png)", 1792, 1920, 768, 768},
      // The cars are centred on their body points, so a roof box or a tall cabin adds as much
      // empty space below the wheels as it adds above the roof.
      {R"(Level_scrn_Car_[1-5]\.png|Car[1-5]_(waterMask|gloss|drops)\.png)", 760, 880, 330, 470},
      {R"(Car[1-5]_dirt_[13]\.png)", 760, 900, 330, 480},
      {R"(Car[1-5]_dirt_2\.png)", 600, 880, 280, 460},
      {R"(car[12]\.png)", 600, 640, 320, 360},
      {R"(car[12]_tier\.png)", 100, 120, 100, 120},
      {R"(big\.png)", 50, 90, 50, 90},
      {R"(tittle\.png)", 480, 560, 220, 280},
      {R"(mainscreen_play\.png)", 220, 260, 100, 140},
      {R"(mainscreen_(sound|mute|moregames)\.png)", 80, 120, 80, 120},
      {R"((More_games|home|next|refresh|LevelButton|sound|mute|setting|CancelButton|CameraButton|CameraClose)\.png)",
       80, 120, 80, 120},
      {R"(share\.png)", 100, 160, 60, 110},
      {R"(loading\.png)", 250, 420, 60, 140},
      {R"(Loadinddot\.png)", 14, 32, 14, 32},
      {R"(Loadindbar_[12]\.png)", 580, 620, 36, 52},
      {R"(car\.png)", 80, 100, 40, 60},
      {R"(Clouds\.png)", 180, 220, 80, 120},
      {R"(Cat_animation_[1-7]\.png)", 110, 170, 80, 130},
      {R"(Next_Arrow\.png)", 80, 100, 100, 120},
      {R"(Color_Dirt[12]\.png)", 55, 90, 45, 75},
      {R"(CloseNormal\.png)", 36, 44, 36, 44},
      {R"(mask_dot\.png)", 12, 20, 12, 20},
      {R"(star2\.png)", 30, 50, 30, 50},
      {R"(bubble\.png)", 40, 60, 40, 60},
      {R"(octopus1?\.png)", 75, 105, 75, 105},
      {R"(Indication_ Hand\.png)", 80, 130, 90, 140},
      {R"(Use_tool([13-5789]|10|4[1-3])\.png)", 100, 340, 100, 340},
      // The shower's hose runs up off the screen; the spray bottle hangs below its nozzle.
      {R"(Use_tool2\.png)", 160, 200, 1000, 1100},
      {R"(Use_tool6\.png)", 160, 200, 600, 700},
      {R"(Tool_tick\.png)", 30, 60, 30, 60},
      {R"(Washed_sticker\.png)", 90, 150, 90, 150},
      {R"(Tool_glow\.png)", 120, 180, 120, 180},
      {R"(Photo_(album|page)\.png)", 100, 130, 100, 130},
      {R"(Shine_sweep\.png)", 120, 240, 400, 800},
      // The tray runs on to the edges of the widest screen.
      {R"(Bottom_panel\.png)", 1800, 1960, 150, 200},
      {R"(Tool_button\.png)", 100, 120, 100, 120},
      {R"(Panel_ToolNo_([1-9]|10)\.png)", 70, 110, 70, 110},
      {R"(Panel_next\.png)", 60, 80, 90, 110},
      {R"(Loadindbar_[12]_progress\.png)", 40, 60, 300, 340},
      {R"(particle_[a-z]+\.png)", 8, 64, 8, 64},
      // The window's icon is drawn by the desktop, at 128 pixels a side whatever the scale.
      {R"(glimmora_icon\.png)", 128, 128, 128, 128},
  };
  return classes;
}

constexpr const char* kSharp = "@2x";

// The image files of the asset folder: those at the design's own density, or their 2x twins.
std::vector<std::string> imageFiles(bool sharp) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(GLIMMORA_ASSET_DIR)) {
    const std::string ext = entry.path().extension().string();
    const bool isSharp = entry.path().stem().string().ends_with(kSharp);
    if ((ext == ".png" || ext == ".jpg") && isSharp == sharp) names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}
std::vector<std::string> imageNames() { return imageFiles(false); }

// "car1.png" for "car1@2x.png".
std::string plainName(const std::string& sharp) {
  const std::size_t at = sharp.rfind(kSharp);
  return sharp.substr(0, at) + sharp.substr(at + std::string(kSharp).size());
}

bool matches(const std::string& name, const char* pattern) { return std::regex_match(name, std::regex(pattern)); }

TEST(Images, EveryImageDecodesAtItsSize) {
  const std::vector<std::string> names = imageNames();
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    std::string error;
    const std::optional<Rgba> image = asset_test::loadRgba(asset_test::assetPath(name), &error);
    ASSERT_TRUE(image.has_value()) << name << ": " << error;
    const SizeClass* found = nullptr;
    for (const SizeClass& c : sizeClasses()) {
      if (matches(name, c.pattern)) {
        found = &c;
        break;
      }
    }
    ASSERT_NE(found, nullptr) << name << " has no size class";
    EXPECT_GE(image->width, found->minWidth) << name;
    EXPECT_LE(image->width, found->maxWidth) << name;
    EXPECT_GE(image->height, found->minHeight) << name;
    EXPECT_LE(image->height, found->maxHeight) << name;
  }
}

TEST(Images, HeldToolsAreAtLeast120OnTheirLongSide) {
  for (int k : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 41, 42, 43}) {
    const Rgba& tool = asset_test::asset("Use_tool" + std::to_string(k) + ".png");
    EXPECT_GE(std::max(tool.width, tool.height), 120) << "tool " << k;
  }
}

// Every image the game shows large is drawn at 2x too, from the same drawing: twice the size
// each way, and scaled back down it is the 1x picture. Particle textures (small, soft, always
// moving), the flash (one flat colour) and the window's icon stay 1x.
TEST(Images, EveryLargerImageHasA2xTwinOfTheSameDrawing) {
  const std::vector<std::string> sharp = imageFiles(true);
  std::vector<std::string> expected;
  for (const std::string& name : imageNames()) {
    if (!matches(name, R"(particle_[a-z]+\.png|glimmora_icon\.png|flash\.jpg)")) {
      expected.push_back(name.substr(0, name.size() - 4) + kSharp + name.substr(name.size() - 4));
    }
  }
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(sharp, expected);
  for (const std::string& name : sharp) {
    SCOPED_TRACE(name);
    const Rgba& plain = asset_test::asset(plainName(name));
    std::string error;
    const std::optional<Rgba> twin = asset_test::loadRgba(asset_test::assetPath(name), &error);
    ASSERT_TRUE(twin.has_value()) << error;
    ASSERT_EQ(twin->width, 2 * plain.width);
    ASSERT_EQ(twin->height, 2 * plain.height);
    // Each 1x pixel against the mean of its four 2x pixels (colour weighted by alpha): apart
    // along outlines, where the renderings place their soft edges a little differently, but
    // a different drawing would be far apart all over.
    double total = 0.0;
    long far = 0;
    for (int y = 0; y < plain.height; ++y) {
      for (int x = 0; x < plain.width; ++x) {
        const std::uint8_t* p = plain.at(x, y);
        double a = 0.0;
        double c[3] = {0.0, 0.0, 0.0};
        for (int dy = 0; dy < 2; ++dy) {
          for (int dx = 0; dx < 2; ++dx) {
            const std::uint8_t* q = twin->at(2 * x + dx, 2 * y + dy);
            a += q[3] / 4.0;
            for (int k = 0; k < 3; ++k) c[k] += q[k] * q[3] / 4.0;
          }
        }
        double d = std::abs(a - p[3]);
        for (int k = 0; k < 3; ++k) d = std::max(d, std::abs(c[k] - p[k] * p[3]) / 255.0);
        total += d;
        far += d > 96.0;
      }
    }
    const double pixels = static_cast<double>(plain.width) * plain.height;
    EXPECT_LT(total / pixels, 4.0) << "mean difference";
    EXPECT_LT(static_cast<double>(far) / pixels, 0.02) << "share of pixels far apart";
  }
}

TEST(Images, ManifestGivesEachImageItsDecodedSize) {
  const auto manifest = asset_test::readManifest();
  for (const std::string& name : imageNames()) {
    const Rgba& image = asset_test::asset(name);
    const auto it = manifest.find(name);
    ASSERT_NE(it, manifest.end()) << name;
    EXPECT_EQ(it->second, std::to_string(image.width) + "x" + std::to_string(image.height)) << name;
  }
  for (const std::string& name : imageFiles(true)) {
    const Rgba& plain = asset_test::asset(plainName(name));
    const auto it = manifest.find(name);
    ASSERT_NE(it, manifest.end()) << name;
    EXPECT_EQ(it->second, std::to_string(2 * plain.width) + "x" + std::to_string(2 * plain.height)) << name;
  }
}

TEST(Images, BackdropsAreOpaqueEverywhere) {
  // LevelBG must hide the hit-area copies drawn under it.
  for (const char* name : {"mainbg.png", "Loading_BG.png", "LevelBG.png", "flash.jpg"}) {
    const Rgba& image = asset_test::asset(name);
    ASSERT_GT(image.width, 0) << name;
    int seeThrough = 0;
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) seeThrough += image.alpha(x, y) != 255;
    }
    EXPECT_EQ(seeThrough, 0) << name;
  }
}

TEST(Images, FlashIsWhite) {
  const Rgba& flash = asset_test::asset("flash.jpg");
  int dark = 0;
  for (int y = 0; y < flash.height; ++y) {
    for (int x = 0; x < flash.width; ++x) {
      const std::uint8_t* p = flash.at(x, y);
      dark += (p[0] < 250 || p[1] < 250 || p[2] < 250);
    }
  }
  EXPECT_EQ(dark, 0);
}

// Share of pixels whose alpha is at most `clear`, in the rectangle [x0, x1) x [y0, y1).
double clearShare(const Rgba& image, int x0, int y0, int x1, int y1, int clear = 0) {
  long count = 0;
  long total = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      count += image.alpha(x, y) <= clear;
      ++total;
    }
  }
  return total ? static_cast<double>(count) / static_cast<double>(total) : 0.0;
}

TEST(Images, OverlaysLetTheSceneThrough) {
  const Rgba& frame = asset_test::asset("frame.png");
  EXPECT_DOUBLE_EQ(clearShare(frame, 90, 90, 934, 678), 1.0) << "the photo shows through the frame";
  EXPECT_LT(clearShare(frame, 0, 0, 1024, 20), 0.05) << "the frame has a border";
  const Rgba& lights = asset_test::asset("Street_light.png");
  const double clear = clearShare(lights, 0, 0, 1024, 768);
  EXPECT_GT(clear, 0.8) << "the street shows round the lamps";
  EXPECT_LT(clear, 0.99) << "the lamps are drawn";
  // The road and the middle of the street, where the cars stand, stay clear.
  EXPECT_DOUBLE_EQ(clearShare(lights, 260, 260, 760, 768), 1.0);
}

// Images that may reach their edge: backdrops and overlays fill the screen, the second dirt
// layer is a cut-out of the car, and the shower's hose runs on out of the top of the screen.
bool mayTouchEdge(const std::string& name) {
  return matches(name,
                 R"((mainbg|Loading_BG|LevelBG|Street_light|frame|Use_tool2)\.png|flash\.jpg|Car[1-5]_dirt_2\.png)");
}

TEST(Images, NoDrawingIsCutByItsImageEdge) {
  std::vector<std::string> names = imageNames();
  for (const std::string& sharp : imageFiles(true)) names.push_back(sharp);
  for (const std::string& name : names) {
    const bool sharp = name.find(kSharp) != std::string::npos;
    if (mayTouchEdge(sharp ? plainName(name) : name)) continue;
    std::optional<Rgba> loaded;
    if (sharp) loaded = asset_test::loadRgba(asset_test::assetPath(name));
    ASSERT_TRUE(!sharp || loaded.has_value()) << name;
    const Rgba& image = sharp ? *loaded : asset_test::asset(name);
    int touching = 0;
    for (int x = 0; x < image.width; ++x) touching += image.alpha(x, 0) > 8 || image.alpha(x, image.height - 1) > 8;
    for (int y = 0; y < image.height; ++y) touching += image.alpha(0, y) > 8 || image.alpha(image.width - 1, y) > 8;
    EXPECT_EQ(touching, 0) << name << " reaches its edge, so part of it is cut off";
  }
}

TEST(Images, PaintPatchesAreLightGreySoTheirTintShows) {
  for (const char* name : {"Color_Dirt1.png", "Color_Dirt2.png"}) {
    const Rgba& image = asset_test::asset(name);
    double sum = 0.0;
    double spread = 0.0;
    long n = 0;
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        const std::uint8_t* p = image.at(x, y);
        if (p[3] < 200) continue;
        sum += (p[0] + p[1] + p[2]) / 3.0;
        spread += std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]});
        ++n;
      }
    }
    ASSERT_GT(n, 500) << name;
    EXPECT_GT(sum / static_cast<double>(n), 195.0) << name << " is too dark to take a tint";
    EXPECT_LT(spread / static_cast<double>(n), 8.0) << name << " has a colour of its own";
  }
}

// Share of pixels that differ clearly between two images laid centre on centre (over the
// area both cover).
double differingShare(const Rgba& a, const Rgba& b) {
  const int w = std::min(a.width, b.width);
  const int h = std::min(a.height, b.height);
  const int ax = (a.width - w) / 2, ay = (a.height - h) / 2;
  const int bx = (b.width - w) / 2, by = (b.height - h) / 2;
  long differ = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const std::uint8_t* p = a.at(ax + x, ay + y);
      const std::uint8_t* q = b.at(bx + x, by + y);
      int d = 0;
      for (int c = 0; c < 4; ++c) d = std::max(d, std::abs(p[c] - q[c]));
      differ += d > 40;
    }
  }
  return w > 0 && h > 0 ? static_cast<double>(differ) / (static_cast<double>(w) * h) : 0.0;
}

struct Frames {
  const char* label;
  std::vector<std::string> names;
};

TEST(Images, AnimationFramesMove) {
  const std::vector<Frames> sets = {
      {"cat walk",
       {"Cat_animation_1.png", "Cat_animation_2.png", "Cat_animation_3.png", "Cat_animation_4.png",
        "Cat_animation_5.png", "Cat_animation_6.png", "Cat_animation_7.png"}},
      {"octopus wriggle", {"octopus.png", "octopus1.png"}},
      {"foam lance", {"Use_tool4.png", "Use_tool41.png", "Use_tool42.png", "Use_tool43.png"}},
  };
  for (const Frames& set : sets) {
    for (std::size_t i = 0; i < set.names.size(); ++i) {
      const std::size_t j = (i + 1) % set.names.size();
      if (i == j) continue;
      const Rgba& a = asset_test::asset(set.names[i]);
      const Rgba& b = asset_test::asset(set.names[j]);
      EXPECT_EQ(a.width, b.width) << set.label;
      EXPECT_EQ(a.height, b.height) << set.label;
      EXPECT_GT(differingShare(a, b), 0.01) << set.label << ": " << set.names[i] << " and " << set.names[j];
    }
  }
}

TEST(Images, ToolIconsFitTheirSlot) {
  const Rgba& slot = asset_test::asset("Tool_button.png");
  for (int k = 1; k <= 10; ++k) {
    const Rgba& icon = asset_test::asset("Panel_ToolNo_" + std::to_string(k) + ".png");
    EXPECT_LE(icon.width, slot.width) << k;
    EXPECT_LE(icon.height, slot.height) << k;
  }
}

TEST(Images, ButtonsAreToldApart) {
  // Buttons that can be on screen together, or that replace one another, must not look alike.
  const std::vector<std::pair<const char*, const char*>> pairs = {
      {"sound.png", "mute.png"}, {"mainscreen_sound.png", "mainscreen_mute.png"},
      {"setting.png", "CancelButton.png"}, {"refresh.png", "LevelButton.png"},
      {"CancelButton.png", "CameraClose.png"}, {"More_games.png", "home.png"},
      {"next.png", "refresh.png"},
  };
  for (const auto& [a, b] : pairs) {
    const Rgba& x = asset_test::asset(a);
    const Rgba& y = asset_test::asset(b);
    EXPECT_GT(differingShare(x, y), 0.1) << a << " and " << b << " look alike";
  }
}

}  // namespace
