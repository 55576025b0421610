#pragma once

#include <array>
#include <memory>

#include "shell/car_table.h"
#include "shell/catalogue.h"

// The ten wash tools, one row each (tool k serves step k; row 0 is unused): what the scene
// reads to build, place and sound a tool. Each tool's behaviour is in its file under wash/tools/.
namespace wash {

using shell::DesignOffset;
using shell::kCarCount;
using shell::kCars;
using shell::kOctopusCount;
using shell::kPatchCount;
using shell::kSparkleCount;
using shell::kToolCount;
using shell::PerCar;
using shell::PerPatch;
using shell::PerTool;
using shell::Twinkle;

// How a tool's looping sound follows the probe while the finger moves.
enum class SoundRule {
  None,          // no loop (the squeeze toy plays its sound once per octopus spot)
  StartOnly,     // starts over the car; leaving the car does not stop it
  StartAndStop,  // plays over the car, stops off it
  WhileSoundOn,  // plays on every move while sound is on, wherever the probe is (the dryer)
};

// When a touch tries to pick a tool up, within the scene's touch-began tests: before the
// squeeze toy, as the squeeze toy (then its re-grab and the octopus taps), or after those.
class WashTool;
// Each tool's file makes its tool (wash/tools/).
std::unique_ptr<WashTool> makeTowel();
std::unique_ptr<WashTool> makeShower();
std::unique_ptr<WashTool> makeScrubber();
std::unique_ptr<WashTool> makeFoamGun();
std::unique_ptr<WashTool> makeSqueezeToy();
std::unique_ptr<WashTool> makeColourRemover();
std::unique_ptr<WashTool> makeSecondTowel();
std::unique_ptr<WashTool> makePolish();
std::unique_ptr<WashTool> makeDryer();
std::unique_ptr<WashTool> makeWand();

enum class TouchTurn {
  BeforeSqueezeToy,
  SqueezeToy,
  AfterOctopusTaps,
};

struct ToolSpec {
  const char* image;  // the picture that follows the finger
  float anchorX;      // anchor point, fractions of the image (y from the bottom)
  float anchorY;
  const char* emitterFile;       // particle description of the carried emitter; null when none
  int emitterZ;                  // its z-order under the scene's root layer
  bool emitterBuiltWithTool;     // made right after the tool sprite (the polish's is made later)
  DesignOffset probe;            // the contact probe's offset from the finger
  DesignOffset emitter;          // the carried emitter's offset from the finger
  DesignOffset emitterPark;      // where the emitter waits after release or completion
  bool emitterParksBelowFinger;  // the park's y is added to the finger's y (the fan waits below it)
  const char* loopFile;          // the looping sound while rubbing; null when none
  SoundRule soundRule;
  const char* icon;  // the panel icon
  // Brush radius in design units: how much dirt the tool takes away under it as it moves
  // (wash/dirt_brush.h); 0 for the tools that clear nothing under them.
  float brushRadius;
  TouchTurn touchTurn;                  // when a touch tries to pick it up
  std::unique_ptr<WashTool> (*make)();  // makes the tool's behaviour (its file under wash/tools/)
};

// The ten tools by name; tool k serves step k.
inline constexpr int kTowel = 1;
inline constexpr int kShower = 2;
inline constexpr int kScrubber = 3;
inline constexpr int kFoam = 4;
inline constexpr int kSqueezeToy = 5;
inline constexpr int kColourRemover = 6;
inline constexpr int kSecondTowel = 7;
inline constexpr int kPolish = 8;
inline constexpr int kDryer = 9;
inline constexpr int kWand = 10;

// A coverage dot carries its state in its opacity: clear, or covered by the towel.
inline constexpr unsigned char kDotClear = 0;
inline constexpr unsigned char kDotCovered = 255;

// Where every tool sprite waits until it is picked up.
inline constexpr DesignOffset kToolParking{150000, 200000};
// Where a tool sprite goes once it has flown back and its icon shows again.
inline constexpr DesignOffset kToolParkedAfterUse{1500000, 200000};
// Where the emitters carried by tools 2, 3, 4, 6 and 9 are made.
inline constexpr DesignOffset kEmitterBirth{11711, 211};

inline constexpr auto kTools = std::to_array<ToolSpec>({
    {},
    // 1: towel, lights the coverage dots
    {"Use_tool1.png",
     0.5f,
     0.5f,
     nullptr,
     0,
     false,
     {0, 0},
     {0, 0},
     {0, 0},
     false,
     "towel_rub.mp3",
     SoundRule::StartOnly,
     "Panel_ToolNo_1.png",
     0,  // marks dots
     TouchTurn::BeforeSqueezeToy,
     makeTowel},
    // 2: shower, fills the water film and rinses the dots
    {"Use_tool2.png",
     0.5f,
     0.09f,
     "waterShowerHead_SD.plist",
     21,
     true,
     {-11, -118},
     {0, -95},
     {150000, 1200000},
     false,
     "Shower.mp3",
     SoundRule::StartAndStop,
     "Panel_ToolNo_2.png",
     0,  // rinses dots, fills the film
     TouchTurn::BeforeSqueezeToy,
     makeShower},
    // 3: scrubber, fades the first dirt layer
    {"Use_tool3.png",
     0.8f,
     0.2f,
     "scrubbed.plist",
     11,
     true,
     {-66, 74},
     {-66, 74},
     {150000, 12000},
     false,
     "spray.mp3",
     SoundRule::StartAndStop,
     "Panel_ToolNo_3.png",
     46,  // its bristle block
     TouchTurn::BeforeSqueezeToy,
     makeScrubber},
    // 4: foam gun, fades the second layer, releases bubbles, fades the water film
    {"Use_tool4.png",
     0.5f,
     0.0f,
     "Fan.plist",
     20,
     true,
     {3, 315},
     {3, 315},
     {15000, 12000},
     true,
     "spray.mp3",
     SoundRule::StartAndStop,
     "Panel_ToolNo_4.png",
     62,  // its spray of foam
     TouchTurn::BeforeSqueezeToy,
     makeFoamGun},
    // 5: squeeze toy, calls out the octopuses
    {"Use_tool5.png",
     0.9f,
     0.3f,
     nullptr,
     0,
     false,
     {-100, 25},
     {0, 0},
     {0, 0},
     false,
     nullptr,
     SoundRule::None,
     "Panel_ToolNo_5.png",
     0,
     TouchTurn::SqueezeToy,
     makeSqueezeToy},
    // 6: paint-stain remover, fades the paint patches
    {"Use_tool6.png",
     0.8f,
     0.9f,
     "Color_dirt_remover.plist",
     11,
     true,
     {-135, 64},
     {-135, 64},
     {15000, 12000},
     false,
     "hair_dryer.mp3",
     SoundRule::StartAndStop,
     "Panel_ToolNo_6.png",
     40,  // its mist
     TouchTurn::AfterOctopusTaps,
     makeColourRemover},
    // 7: second towel, fades the third dirt layer
    {"Use_tool7.png",
     0.5f,
     0.5f,
     nullptr,
     0,
     false,
     {0, 0},
     {0, 0},
     {0, 0},
     false,
     "towel_rub.mp3",
     SoundRule::StartOnly,
     "Panel_ToolNo_7.png",
     54,  // its cloth
     TouchTurn::AfterOctopusTaps,
     makeSecondTowel},
    // 8: polish, fills the bar over the car
    {"Use_tool8.png",
     0.8f,
     0.3f,
     "Star_particle.plist",
     0,
     false,
     {0, 0},
     {-78, 93},
     {1500000, 2000},
     false,
     "Dress.mp3",
     SoundRule::StartAndStop,
     "Panel_ToolNo_8.png",
     0,  // brings up the gloss instead
     TouchTurn::AfterOctopusTaps,
     makePolish},
    // 9: dryer, fills the bar over the car
    {"Use_tool9.png",
     0.7f,
     0.4f,
     "Last_dryer.plist",
     11,
     true,
     {-133, 48},
     {-133, 48},
     {15000, 12000},
     false,
     "hair_dryer.mp3",
     SoundRule::WhileSoundOn,
     "Panel_ToolNo_9.png",
     66,  // the blast that blows the drops off
     TouchTurn::AfterOctopusTaps,
     makeDryer},
    // 10: accessory wand, reveals the sparkles
    {"Use_tool10.png",
     0.8f,
     0.25f,
     nullptr,
     0,
     false,
     {-87, 58},
     {0, 0},
     {0, 0},
     false,
     "Aesesury.mp3",
     SoundRule::StartAndStop,
     "Panel_ToolNo_10.png",
     0,
     TouchTurn::AfterOctopusTaps,
     makeWand},
});
static_assert(kTools.size() == kToolCount + 1, "kTools needs one row per tool 1..kToolCount after the unused row 0");

// A row left short would fill its last fields with nothing: a tool with no picture or no icon
// could never be picked up. (The make function is checked as the wash makes its tools: GCC's
// undefined-behaviour sanitizer cannot compare a function's address at compile time.)
constexpr bool everyToolRowIsComplete() {
  for (int k = 1; k <= kToolCount; ++k) {
    const ToolSpec& row = kTools[k];
    if (row.image == nullptr || row.icon == nullptr) return false;
  }
  return true;
}
static_assert(everyToolRowIsComplete(), "every row of kTools needs its image and its icon");

}  // namespace wash
