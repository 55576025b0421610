// The asset folder holds every file the game names: the full list below, and every name the
// game's code spells out (scanned from its sources, with numbered names expanded).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "asset_support.h"

namespace {

namespace fs = std::filesystem;

// Every asset file the game loads.
const std::vector<std::string>& expectedNames() {
  // A static local, so the list is built once and every caller shares the same vector. The folder
  // tests use it in both directions: each name must exist on disk, and a file on disk must trace
  // back to it, directly, through a particle description or as a 2x image. A new asset therefore
  // needs an entry here as well as its file.
  static const std::vector<std::string> names = {
      // backdrops, overlays, the flash, the program window's icon
      "mainbg.png", "Loading_BG.png", "LevelBG.png", "Street_light.png", "frame.png", "flash.jpg", "Clouds.png",
      "glimmora_icon.png",
      // main menu
      "car1.png", "car2.png", "car1_tier.png", "car2_tier.png", "big.png", "tittle.png", "mainscreen_play.png",
      "mainscreen_sound.png", "mainscreen_mute.png", "mainscreen_moregames.png",
      // loading screen
      "loading.png", "Loadinddot.png", "Loadindbar_1.png", "Loadindbar_2.png", "car.png",
      // car selection
      "Cat_animation_1.png", "Cat_animation_2.png", "Cat_animation_3.png", "Cat_animation_4.png",
      "Cat_animation_5.png", "Cat_animation_6.png", "Cat_animation_7.png", "Next_Arrow.png", "More_games.png",
      "home.png",
      // the cars, their dirt and water films
      "Level_scrn_Car_1.png", "Level_scrn_Car_2.png", "Level_scrn_Car_3.png", "Level_scrn_Car_4.png",
      "Level_scrn_Car_5.png", "Car1_dirt_1.png", "Car1_dirt_2.png", "Car1_dirt_3.png", "Car2_dirt_1.png",
      "Car2_dirt_2.png", "Car2_dirt_3.png", "Car3_dirt_1.png", "Car3_dirt_2.png", "Car3_dirt_3.png",
      "Car4_dirt_1.png", "Car4_dirt_2.png", "Car4_dirt_3.png", "Car5_dirt_1.png", "Car5_dirt_2.png",
      "Car5_dirt_3.png", "Car1_waterMask.png", "Car2_waterMask.png", "Car3_waterMask.png", "Car4_waterMask.png",
      "Car5_waterMask.png",
      // the polish's gloss and the drops the dryer blows off
      "Car1_gloss.png", "Car2_gloss.png", "Car3_gloss.png", "Car4_gloss.png", "Car5_gloss.png", "Car1_drops.png",
      "Car2_drops.png", "Car3_drops.png", "Car4_drops.png", "Car5_drops.png",
      // car wash
      "Color_Dirt1.png", "Color_Dirt2.png", "CloseNormal.png", "mask_dot.png", "star2.png", "bubble.png",
      "octopus.png", "octopus1.png", "Indication_ Hand.png", "Bottom_panel.png", "Tool_button.png",
      "Panel_next.png", "Loadindbar_1_progress.png", "Loadindbar_2_progress.png", "Panel_ToolNo_1.png",
      "Panel_ToolNo_2.png", "Panel_ToolNo_3.png", "Panel_ToolNo_4.png", "Panel_ToolNo_5.png",
      "Panel_ToolNo_6.png", "Panel_ToolNo_7.png", "Panel_ToolNo_8.png", "Panel_ToolNo_9.png",
      "Panel_ToolNo_10.png", "Use_tool1.png", "Use_tool2.png", "Use_tool3.png", "Use_tool4.png", "Use_tool5.png",
      "Use_tool6.png", "Use_tool7.png", "Use_tool8.png", "Use_tool9.png", "Use_tool10.png", "Use_tool41.png",
      "Use_tool42.png", "Use_tool43.png", "next.png", "refresh.png", "LevelButton.png", "sound.png", "mute.png",
      "setting.png", "CancelButton.png",
      // the finish: ticks on finished tools, the shine over the car, the sticker of a washed car
      "Tool_tick.png", "Shine_sweep.png", "Washed_sticker.png", "Tool_glow.png",
      // photo
      "CameraButton.png", "CameraClose.png", "share.png", "Photo_album.png", "Photo_page.png",
      // sounds
      "bgmusic.mp3", "tapbutton.mp3", "Tap_correct.mp3", "click.mp3", "vehical_sound_2.mp3",
      "animal_sound_2.mp3", "towel_rub.mp3", "Shower.mp3", "spray.mp3", "hair_dryer.mp3", "Dress.mp3",
      "Aesesury.mp3", "squeeze_toy.mp3", "octopus_click.mp3", "Complete_chocolatemaking.mp3",
      "Finish_cheer.mp3", "button_settingin.mp3", "button_settingout.mp3", "camera_sound.mp3", "closecamera.mp3",
      // particle descriptions
      "Dressup.plist", "waterShowerHead_SD.plist", "scrubbed.plist", "Fan.plist", "Color_dirt_remover.plist",
      "Star_particle.plist", "Last_dryer.plist", "Tool_Complit.plist", "Full_scrn_particle.plist",
      "octo_click.plist", "PimpleParticle.plist",
      // particle images the wash decodes ahead (the rest are named only by their descriptions)
      "particle_drop.png", "particle_foam.png", "particle_mist.png", "particle_streak.png", "particle_shine.png",
  };
  return names;
}

// Numbered names: the text just before a number decides which numbers exist.
struct NumberRange {
  // Compared with the end of the text before the number, not with the whole of it, so "_dirt_"
  // also serves "Car1_dirt_".
  const char* before;
  // The numbers need not be consecutive; the tool frames jump from 10 to 41.
  std::vector<int> numbers;
};

// Both ends are included: span(1, 3) gives 1, 2, 3. The result is empty when last is below first.
std::vector<int> span(int first, int last) {
  std::vector<int> v;
  for (int i = first; i <= last; ++i) v.push_back(i);
  return v;
}

const std::vector<NumberRange>& numberRanges() {
  // The lambda runs on the first call only, because the tool numbers need several steps to put
  // together before the table can be initialised.
  static const std::vector<NumberRange> ranges = [] {
    std::vector<int> tools = span(1, 10);
    tools.push_back(41);
    tools.push_back(42);
    tools.push_back(43);
    // Longest first, so "Level_scrn_Car_" wins over "Car".
    return std::vector<NumberRange>{
        {"Level_scrn_Car_", span(1, 5)}, {"Cat_animation_", span(1, 7)}, {"Panel_ToolNo_", span(1, 10)},
        {"Color_Dirt", span(1, 2)},      {"Use_tool", tools},            {"_dirt_", span(1, 3)},
        {"Car", span(1, 5)},
    };
  }();
  return ranges;
}

// Case-sensitive and tied to the end of the string, so "a.png.bak" does not count. A bare ".png"
// does pass, which is how scanSource notices names whose stem comes from a variable.
bool hasAssetExtension(const std::string& s) {
  static const std::regex ext(R"(\.(png|jpg|mp3|plist)$)");
  return std::regex_search(s, ext);
}

// The two offsets let scanSource cut out the code between neighbouring literals and judge whether
// they form one name.
struct Literal {
  std::size_t begin;  // the opening quote
  std::size_t end;    // just past the closing quote
  std::string text;
};

// A single pass over the characters that steps over line comments and character literals and
// returns the quoted strings in source order. A string is consumed whole, so a "//" inside quotes
// is not taken for a comment.
std::vector<Literal> stringLiterals(const std::string& source) {
  std::vector<Literal> out;
  for (std::size_t i = 0; i < source.size(); ++i) {
    if (source[i] == '/' && i + 1 < source.size() && source[i + 1] == '/') {  // line comment
      i = source.find('\n', i);
      // Needed before the loop's increment: npos + 1 wraps to 0, and the scan would start again
      // from the top without end.
      if (i == std::string::npos) break;
      continue;
    }
    if (source[i] == '\'') {  // a character literal such as '"'
      // The search starts two places on because a character literal holds at least one character.
      // The distance to the closing quote is 2 for 'x' and 3 for an escape such as '\n'; anything
      // farther away is not treated as a literal, and only the apostrophe itself is passed over.
      const std::size_t close = source.find('\'', i + 2);
      if (close != std::string::npos && close - i <= 3) i = close;
      continue;
    }
    if (source[i] != '"') continue;
    Literal lit{i, 0, {}};
    std::size_t j = i + 1;
    for (; j < source.size() && source[j] != '"'; ++j) {
      // An escaped character is kept without its backslash, so \" adds a quote to the text instead
      // of ending the literal.
      if (source[j] == '\\' && j + 1 < source.size()) ++j;
      lit.text += source[j];
    }
    lit.end = j + 1;
    out.push_back(lit);
    // Leaves i on the closing quote; the loop's increment then moves past it, so it cannot be read
    // as the opening of another string.
    i = j;
  }
  return out;
}

// What one source yields. The set merges names that are used several times; a non-empty unknown
// list makes the source test fail, so a name that cannot be resolved is reported rather than
// dropped.
struct ScanResult {
  std::set<std::string> names;
  std::vector<std::string> unknown;  // numbered names whose numbers the table does not know
};

// Expands one name template whose holes are marked '\1'.
void expand(const std::string& pattern, ScanResult& result) {
  // Holes are filled from the left, one per call, and each recursive call has one hole fewer, so
  // the recursion ends. "Car\1_dirt_\1.png" first becomes "Car1_dirt_\1.png" to
  // "Car5_dirt_\1.png"; each of those then matches "_dirt_" and gives three names, 15 in all.
  const std::size_t hole = pattern.find('\1');
  if (hole == std::string::npos) {
    result.names.insert(pattern);
    return;
  }
  const std::string before = pattern.substr(0, hole);
  for (const NumberRange& range : numberRanges()) {
    const std::string key = range.before;
    // The size check comes first because the subtraction would wrap for text shorter than the key.
    if (before.size() >= key.size() && before.compare(before.size() - key.size(), key.size(), key) == 0) {
      for (int n : range.numbers) expand(before + std::to_string(n) + pattern.substr(hole + 1), result);
      // The first matching row decides; later rows are not tried, so the order of the table
      // matters when one key is the ending of another.
      return;
    }
  }
  std::string shown = pattern;
  // The marker is a control character, so it is made visible for the failure message:
  // "Wheel\1.png" is shown as "Wheel#.png".
  std::replace(shown.begin(), shown.end(), '\1', '#');
  result.unknown.push_back(shown);
}

// The asset names a C++ source spells out: quoted names, "%d" and "{}" forms and names built
// as "prefix" + number + "suffix". The game's own snapshots ("screenshot...") are not assets.
ScanResult scanSource(const std::string& source) {
  // The code between two literals when a value is joined in: a plus, some expression, a plus, as
  // in + std::to_string(car) +. The leading bracket allows for std::string("...") before the first
  // plus. Quotes, semicolons and braces are barred, so a match cannot run into another statement.
  static const std::regex hole(R"(^[\s)]*\+[^";{}]*\+[\s(]*$)");
  // The code between two literals that simply follow each other: nothing but blanks and closing
  // brackets, or one plus. No number goes between them.
  static const std::regex join(R"(^[\s)]*(\+[\s(]*)?$)");
  ScanResult result;
  const std::vector<Literal> lits = stringLiterals(source);
  for (std::size_t i = 0; i < lits.size(); ++i) {
    if (!hasAssetExtension(lits[i].text)) continue;
    std::string pattern = lits[i].text;
    // Starts from the literal with the extension and walks back, putting earlier pieces in front
    // until the code between two of them is no concatenation. For "Use_tool" + std::to_string(k) +
    // ".png" the pattern grows from ".png" to "Use_tool\1.png".
    for (std::size_t j = i; j > 0; --j) {
      if (hasAssetExtension(lits[j - 1].text)) break;  // the literal before is a name of its own
      const std::string gap = source.substr(lits[j - 1].end, lits[j].begin - lits[j - 1].end);
      if (std::regex_match(gap, hole)) {
        pattern = lits[j - 1].text + '\1' + pattern;
      } else if (std::regex_match(gap, join)) {
        pattern = lits[j - 1].text + pattern;
      } else {
        break;
      }
    }
    for (const char* mark : {"%d", "{}"}) {
      for (std::size_t p = pattern.find(mark); p != std::string::npos; p = pattern.find(mark, p)) {
        // Both marks are two characters long and shrink to the one-character marker, so format
        // strings and concatenations reach expand in the same form. Searching on from p is enough,
        // since the marker cannot match either mark.
        pattern.replace(p, 2, "\1");
      }
    }
    // True only when the pattern begins with the word, since rfind may match at position 0 alone.
    if (pattern.rfind("screenshot", 0) == 0) continue;
    // The pattern ends in an extension, so it is never empty and front() is valid. With no text
    // before the number there is nothing to look up in the table.
    if (pattern.front() == '.' || pattern.front() == '\1') {  // a bare extension: the name is built elsewhere
      result.unknown.push_back(pattern);
      continue;
    }
    expand(pattern, result);
  }
  return result;
}

// A file that cannot be opened reads as an empty string, so callers find no names in it rather
// than getting an error.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One row of the scanner's table: the source to scan, the names expected in any order, and whether
// something must be left unresolved.
struct ScanCase {
  const char* label;
  const char* source;
  std::vector<std::string> names;
  bool unknown;
};

TEST(AssetNameScan, FindsNamesInTheWaysCodeSpellsThem) {
  const std::vector<ScanCase> cases = {
      {"plain", R"(auto s = Sprite::create("mainbg.png");)", {"mainbg.png"}, false},
      {"with a space", R"(create("Indication_ Hand.png"))", {"Indication_ Hand.png"}, false},
      {"comment ignored", "// \"old.png\"\nplay(\"tapbutton.mp3\");", {"tapbutton.mp3"}, false},
      {"concatenated number", R"(file = "Level_scrn_Car_" + std::to_string(car) + ".png";)",
       {"Level_scrn_Car_1.png", "Level_scrn_Car_2.png", "Level_scrn_Car_3.png", "Level_scrn_Car_4.png",
        "Level_scrn_Car_5.png"},
       false},
      {"format braces", R"(std::format("Car{}_waterMask.png", k))",
       {"Car1_waterMask.png", "Car2_waterMask.png", "Car3_waterMask.png", "Car4_waterMask.png",
        "Car5_waterMask.png"},
       false},
      {"two printf numbers", R"(format("Car%d_dirt_%d.png", k, n))",
       {"Car1_dirt_1.png", "Car1_dirt_2.png", "Car1_dirt_3.png", "Car2_dirt_1.png", "Car2_dirt_2.png",
        "Car2_dirt_3.png", "Car3_dirt_1.png", "Car3_dirt_2.png", "Car3_dirt_3.png", "Car4_dirt_1.png",
        "Car4_dirt_2.png", "Car4_dirt_3.png", "Car5_dirt_1.png", "Car5_dirt_2.png", "Car5_dirt_3.png"},
       false},
      {"string object first", R"(std::string("Cat_animation_") + std::to_string(f) + ".png")",
       {"Cat_animation_1.png", "Cat_animation_2.png", "Cat_animation_3.png", "Cat_animation_4.png",
        "Cat_animation_5.png", "Cat_animation_6.png", "Cat_animation_7.png"},
       false},
      {"tool frames", R"("Use_tool" + std::to_string(k) + ".png")",
       {"Use_tool1.png", "Use_tool2.png", "Use_tool3.png", "Use_tool4.png", "Use_tool5.png", "Use_tool6.png",
        "Use_tool7.png", "Use_tool8.png", "Use_tool9.png", "Use_tool10.png", "Use_tool41.png",
        "Use_tool42.png", "Use_tool43.png"},
       false},
      {"two names in one call", R"(pick(a ? "sound.png" : "mute.png"))", {"mute.png", "sound.png"}, false},
      {"snapshot is not an asset", R"(format("screenshot%d.png", SNAP))", {}, false},
      {"unknown number", R"("Wheel" + std::to_string(w) + ".png")", {}, true},
      {"name from a variable", R"(name + ".png")", {}, true},
  };
  for (const ScanCase& c : cases) {
    const ScanResult result = scanSource(c.source);
    EXPECT_EQ(std::vector<std::string>(result.names.begin(), result.names.end()),
              [&] {
                std::vector<std::string> sorted = c.names;
                // The scan result comes out of a set in text order, where "Use_tool10.png"
                // precedes "Use_tool2.png", while the rows are written in number order.
                std::sort(sorted.begin(), sorted.end());
                return sorted;
              }())
        << c.label;
    EXPECT_EQ(!result.unknown.empty(), c.unknown) << c.label;
  }
}

TEST(AssetFolder, HoldsEveryNameOfTheList) {
  for (const std::string& name : expectedNames()) {
    // EXPECT rather than ASSERT, so one run reports every missing file.
    EXPECT_TRUE(asset_test::fileExists(asset_test::assetPath(name))) << name << " is missing";
  }
}

TEST(AssetFolder, HoldsEveryNameTheGameCodeUses) {
  // Both iterators must come from the same vector; this holds because expectedNames returns a
  // reference to its one static list.
  const std::set<std::string> listed(expectedNames().begin(), expectedNames().end());
  std::size_t files = 0;
  for (const char* folder : {"shell", "menu", "selection", "wash", "photo"}) {
    const fs::path root = fs::path(GLIMMORA_SOURCE_DIR) / folder;
    // A folder that does not exist is passed over, since the recursive iterator would throw on it.
    if (!fs::exists(root)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      ++files;
      const ScanResult result = scanSource(readFile(entry.path()));
      for (const std::string& pattern : result.unknown) {
        ADD_FAILURE() << entry.path() << ": cannot tell which files \"" << pattern
                      << "\" names; teach this test its numbers";
      }
      for (const std::string& name : result.names) {
        EXPECT_TRUE(asset_test::fileExists(asset_test::assetPath(name)))
            << entry.path() << " uses " << name << ", which the asset folder lacks";
        // Being on disk is not enough: a name the code uses must also be listed, so the list keeps
        // pace with the sources.
        EXPECT_TRUE(listed.count(name)) << entry.path() << " uses " << name << ", which this test's list lacks";
      }
    }
  }
  // Without any source scanned the loops check nothing, and the test would pass without having
  // proved anything; it is marked as skipped instead.
  if (files == 0) GTEST_SKIP() << "no game sources yet";
}

// CMake's own files, where the build's folder for assets/ is the asset folder itself.
bool isBuildBookkeeping(const std::string& name) {
  return name == "CMakeFiles" || name == "cmake_install.cmake" || name == "CTestTestfile.cmake" ||
         name == "Makefile";
}

// Builds the set of permitted names in steps and then holds the folder against it. The order
// matters: particle textures must be in the set before the 2x names are derived, so that their 2x
// images are permitted too.
TEST(AssetFolder, HoldsNothingButListedFilesTheirTexturesAndTheManifest) {
  std::set<std::string> allowed(expectedNames().begin(), expectedNames().end());
  allowed.insert("manifest.txt");
  // Particle textures are named by the descriptions themselves.
  static const std::regex texture(R"(<key>textureFileName</key>\s*<string>([^<]+)</string>)");
  for (const std::string& name : expectedNames()) {
    // The length check guards the subtraction, which would wrap for names under six characters and
    // make compare throw.
    if (name.size() < 6 || name.compare(name.size() - 6, 6, ".plist") != 0) continue;
    const std::string text = readFile(asset_test::assetPath(name));
    std::smatch m;
    if (std::regex_search(text, m, texture)) allowed.insert(m[1].str());
  }
  // And the 2x rendering of an allowed image, which the game loads in its name's place.
  for (const std::string& name : std::set<std::string>(allowed)) {
    if (name.ends_with(".png")) allowed.insert(name.substr(0, name.size() - 4) + "@2x.png");
  }
  // Looks at the top level only; a subfolder counts as one entry and fails unless its own name is
  // permitted.
  for (const auto& entry : fs::directory_iterator(GLIMMORA_ASSET_DIR)) {
    const std::string name = entry.path().filename().string();
    if (isBuildBookkeeping(name)) continue;
    EXPECT_TRUE(allowed.count(name)) << name << " is in the asset folder but nothing names it";
  }
}

TEST(AssetFolder, ManifestListsEveryFileOnce) {
  const auto manifest = asset_test::readManifest();
  std::set<std::string> files;
  for (const auto& entry : fs::directory_iterator(GLIMMORA_ASSET_DIR)) {
    const std::string name = entry.path().filename().string();
    // The manifest does not count itself, so it is left out of the set it is compared with.
    if (name != "manifest.txt" && !isBuildBookkeeping(name)) files.insert(name);
  }
  std::set<std::string> listed;
  for (const auto& [name, value] : manifest) listed.insert(name);
  // Equality works both ways: a file absent from the manifest fails, and so does a manifest entry
  // without a file. Only names are compared, not the size or length text.
  EXPECT_EQ(listed, files);
}

}  // namespace
