// Step 6: the paint remover fades the five paint patches, 7 a move, clearing a patch at 9 or
// less in one move; every patch still there raises the bar, and the fifth patch gone ends it.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "engine/director.h"
#include "tool_play.h"
#include "wash/settings_panel_tables.h"

namespace {

using testing_support::ToolTest;

constexpr int kRemover = 6;
constexpr int kPatches = 5;

class ColourDirtTest : public ToolTest {
 protected:
  engine::Vec2 onPatch(int k) const { return boxCentre(view().colourDirtAreas(k)); }
  int patchesLeft() const {
    int left = 0;
    for (int k = 1; k <= kPatches; ++k) left += view().colourDirt(k)->opacity() != 0 ? 1 : 0;
    return left;
  }
  std::vector<float> effectsVolumes() const {
    std::vector<float> volumes;
    for (const engine::AudioCall& call : audioCalls()) {
      if (call.kind == engine::AudioCall::Kind::EffectsVolume) volumes.push_back(call.value);
    }
    return volumes;
  }
};

TEST_F(ColourDirtTest, FivePatchesRubbedAwayFinishTheStep) {
  startReady(1);
  pickUp(kRemover);
  double expectedBar = 0.0;
  int moves = 0;
  for (int k = 1; k <= kPatches; ++k) {
    SCOPED_TRACE(k);
    int movesOnPatch = 0;
    while (view().colourDirt(k)->opacity() != 0 && movesOnPatch < 50) {
      const std::uint8_t before = view().colourDirt(k)->opacity();
      probeTo(kRemover, onPatch(k));
      ++movesOnPatch;
      ++moves;
      if (view().stepDone(kRemover) == 1) break;
      EXPECT_EQ(view().colourDirt(k)->opacity(), before > 9 ? before - 7 : 0);
      // Each patch still there after the rub adds 0.114, the rubbed one included.
      expectedBar += patchesLeft() * 0.114;
      EXPECT_NEAR(view().progressBar()->percentage(), expectedBar, 1e-3);
      EXPECT_EQ(view().stepProgress(kRemover), static_cast<int>(view().progressBar()->percentage()));
    }
    // 255 - 7 x 35 = 10, then 3, then gone: 37 moves a patch.
    EXPECT_EQ(movesOnPatch, 37);
  }
  EXPECT_EQ(moves, 5 * 37);
  EXPECT_EQ(view().stepDone(kRemover), 1);
  EXPECT_EQ(view().colourLatch(), 1);
  EXPECT_EQ(view().stepProgress(kRemover), 100);
  EXPECT_FALSE(view().toolHeld(kRemover));
  // Rubbing a patch puts the effects back to full volume at once after the loop lowered them,
  // and the volume is set only when it changes, not on every move.
  const std::vector<float> volumes = effectsVolumes();
  ASSERT_GE(volumes.size(), 2u);
  EXPECT_FLOAT_EQ(volumes[0], 0.7f);
  EXPECT_FLOAT_EQ(volumes[1], 1.0f);
  for (std::size_t i = 1; i < volumes.size(); ++i) EXPECT_NE(volumes[i], volumes[i - 1]) << "call " << i;
  EXPECT_FLOAT_EQ(engine::Director::instance().audio().effectsVolume(), 1.0f);
}

struct PatchCase {
  std::uint8_t opacity;
  std::uint8_t afterOneMove;
};

class PatchStepTest : public ColourDirtTest, public ::testing::WithParamInterface<PatchCase> {};

TEST_P(PatchStepTest, APatchLosesSevenOrClearsAtNineOrLess) {
  startReady(4);
  view().colourDirt(2)->setOpacity(GetParam().opacity);
  pickUp(kRemover);
  probeTo(kRemover, onPatch(2));
  EXPECT_EQ(view().colourDirt(2)->opacity(), GetParam().afterOneMove);
  // Four patches at full opacity and this one, if it is still there, each add 0.114.
  const int left = GetParam().afterOneMove != 0 ? 5 : 4;
  EXPECT_NEAR(view().progressBar()->percentage(), left * 0.114, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Opacities, PatchStepTest,
                         ::testing::Values(PatchCase{255, 248}, PatchCase{16, 9}, PatchCase{10, 3}, PatchCase{9, 0},
                                           PatchCase{1, 0}));

TEST_F(ColourDirtTest, TheRemoverLoopPlaysSofterOverTheCarAndStopsOffIt) {
  startReady(2);
  pickUp(kRemover);
  probeTo(kRemover, overCar());
  ASSERT_EQ(loopsStarted("hair_dryer.mp3"), 1);
  EXPECT_FLOAT_EQ(engine::Director::instance().audio().effectsVolume(), 0.7f);
  probeTo(kRemover, sky());
  EXPECT_EQ(view().toolLoops(kRemover).loopPlaying, 0);
  EXPECT_FLOAT_EQ(engine::Director::instance().audio().effectsVolume(), 1.0f);
  probeTo(kRemover, overCar());
  EXPECT_EQ(loopsStarted("hair_dryer.mp3"), 2);
}

// The sound toggle around step 6: whatever it did, the effects are at full volume whenever the
// remover's loop does not play, and the later tools and jingles are heard at it.
struct SoundToggle {
  const char* what;
  bool offBeforeTheStep;
  bool onAfterTheStep;
};
void PrintTo(const SoundToggle& toggle, std::ostream* out) { *out << toggle.what; }

class RemoverVolumeTest : public ColourDirtTest, public ::testing::WithParamInterface<SoundToggle> {
 protected:
  // Opens the settings panel, taps sound and closes the panel, as a player does.
  void toggleSound() {
    tapAt({wash::kPanelStack.x, wash::kPanelStack.y});
    advance(0.5);
    tapAt({wash::kSoundOpen.x, wash::kSoundOpen.y});
    advance(0.5);
    tapAt({wash::kPanelStack.x, wash::kPanelStack.y});
    advance(0.5);
  }
  void expectFullVolumeUnlessTheLoopPlays() {
    if (view().toolLoops(kRemover).loopPlaying == 0) {
      EXPECT_FLOAT_EQ(director().audio().effectsVolume(), 1.0f) << "no loop plays";
    }
  }
};

TEST_P(RemoverVolumeTest, TheEffectsAreAtFullVolumeWheneverTheRemoverLoopDoesNotPlay) {
  startReady(3);
  if (GetParam().offBeforeTheStep) toggleSound();
  pickUp(kRemover);
  probeTo(kRemover, overCar());
  expectFullVolumeUnlessTheLoopPlays();
  for (int k = 1; k <= kPatches && view().stepDone(kRemover) == 0; ++k) {
    for (int move = 0; move < 50 && view().colourDirt(k)->opacity() != 0; ++move) {
      probeTo(kRemover, onPatch(k));
      expectFullVolumeUnlessTheLoopPlays();
    }
  }
  ASSERT_EQ(view().stepDone(kRemover), 1);
  touchUp(fingerFor(kRemover, onPatch(kPatches)));
  advance(1.0);
  EXPECT_FLOAT_EQ(director().audio().effectsVolume(), 1.0f);
  if (GetParam().onAfterTheStep) toggleSound();
  EXPECT_FLOAT_EQ(director().audio().effectsVolume(), 1.0f);
  const std::vector<float> volumes = effectsVolumes();
  if (!volumes.empty()) {
    EXPECT_FLOAT_EQ(volumes.back(), 1.0f);
  }

  // The second towel's loop that follows plays at full volume.
  pickUp(7);
  probeTo(7, overCar());
  EXPECT_EQ(view().toolLoops(7).loopPlaying, MUSIC);
  EXPECT_FLOAT_EQ(director().audio().effectsVolume(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Toggles, RemoverVolumeTest,
                         ::testing::Values(SoundToggle{"on throughout", false, false},
                                           SoundToggle{"off before, on after", true, true},
                                           SoundToggle{"off before and after", true, false}),
                         [](const ::testing::TestParamInfo<SoundToggle>& toggle) {
                           std::string name = toggle.param.what;
                           for (char& c : name) c = c == ' ' || c == ',' ? '_' : c;
                           return name;
                         });

}  // namespace
