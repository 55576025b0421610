// The next button of a finished wash: its entry beside the settings panel, its rocking, and how
// it keeps clear of the panel's buttons however the panel is used while it comes in.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "shell/run_record.h"
#include "wash/settings_panel_tables.h"
#include "wash_fixture.h"

namespace {

using testing_support::WashTest;
using wash::DesignOffset;

class NextButtonTest : public WashTest {
 protected:
  void SetUp() override {
    WashTest::SetUp();
    startWash(2);
    advance(1.0);
  }
  void tapSetting() { tapDesign(wash::kPanelStack.x, wash::kPanelStack.y); }
  // Every step is done: the per-frame check sees all ten on the next frame.
  void finishWash() {
    finishAllSteps();
    ASSERT_TRUE(view().washComplete());
  }
  void expectNextAt(DesignOffset point) {
    const engine::Vec2 expected = at(point.x, point.y);
    EXPECT_NEAR(view().nextButton()->position().x, expected.x, 0.01f);
    EXPECT_NEAR(view().nextButton()->position().y, expected.y, 0.01f);
  }
  float musicAfterTapOnSound() {
    tapDesign(wash::kSoundOpen.x, wash::kSoundOpen.y);
    return static_cast<float>(MUSIC);
  }
};

TEST_F(NextButtonTest, AFinishedWashIsRememberedForTheRestOfTheRun) {
  EXPECT_FALSE(shell::runRecord().wasWashed(2));
  frames(30);
  EXPECT_FALSE(shell::runRecord().wasWashed(2)) << "not before every step is done";
  finishWash();
  EXPECT_TRUE(shell::runRecord().wasWashed(2));
  for (const int other : {1, 3, 4, 5}) EXPECT_FALSE(shell::runRecord().wasWashed(other)) << other;
}

TEST_F(NextButtonTest, WithThePanelClosedItComesInBesideTheStackAndRocks) {
  finishWash();
  // A short wait, then it jumps to its lane's start right of the screen and glides in.
  advance(0.1 + testing_support::kFrame);
  EXPECT_GT(view().nextButton()->position().x, at(1090, 0).x);
  EXPECT_NEAR(view().nextButton()->position().y, at(0, wash::kNextEntryStartYClosed).y, 0.5f);
  advance(1.0 - testing_support::kFrame);
  expectNextAt({wash::kNextEntryX, wash::kNextEntryEndYClosed});
  // The rock: 1.1 s still, then to 10 degrees and to -10, 0.4 s each.
  EXPECT_NEAR(view().nextButton()->rotation(), 0.0f, 0.01f);
  advance(0.4);
  EXPECT_NEAR(view().nextButton()->rotation(), 10.0f, 0.01f);
  advance(0.4);
  EXPECT_NEAR(view().nextButton()->rotation(), -10.0f, 0.01f);
}

TEST_F(NextButtonTest, WithThePanelOpenItComesInAboveTheRefreshButton) {
  tapSetting();
  advance(0.5);
  finishWash();
  advance(1.1 + testing_support::kFrame);
  expectNextAt({wash::kNextEntryX, wash::kNextEntryEndYOpen});
}

TEST_F(NextButtonTest, OnceInItMovesWithThePanel) {
  finishWash();
  advance(1.2);
  tapSetting();
  advance(0.5);
  expectNextAt(wash::kNextOpen);
  tapSetting();
  advance(0.5);
  expectNextAt(wash::kNextClosed);
}

// However the panel is opened or closed while the button comes in, the entry ends in the lane
// of the panel's state at its end, and the sound button's place never holds the next button.
struct EntryCase {
  const char* name;
  bool openBefore;
  double toggleAt;  // seconds into the entry; negative: never
  double secondToggleAt;
  bool openAtEnd;
};

void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }

class NextButtonEntryTest : public NextButtonTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(NextButtonEntryTest, TheEntryEndsInThePanelsLaneAtItsEnd) {
  const EntryCase& c = GetParam();
  if (c.openBefore) {
    tapSetting();
    advance(0.5);
  }
  finishWash();
  double elapsed = 0.0;
  for (double toggle : {c.toggleAt, c.secondToggleAt}) {
    if (toggle < 0) continue;
    advance(toggle - elapsed);
    tapSetting();
    elapsed = toggle + testing_support::kFrame;
  }
  advance(1.1 - elapsed + testing_support::kFrame);
  ASSERT_EQ(view().settingsOpen(), c.openAtEnd);
  expectNextAt({wash::kNextEntryX, c.openAtEnd ? wash::kNextEntryEndYOpen : wash::kNextEntryEndYClosed});
  advance(0.5);
  // Still there once the panel's own fly-out has ended.
  expectNextAt({wash::kNextEntryX, c.openAtEnd ? wash::kNextEntryEndYOpen : wash::kNextEntryEndYClosed});
  if (c.openAtEnd) {
    // One tap on sound switches the sound and nothing else.
    EXPECT_EQ(musicAfterTapOnSound(), 0.0f);
    advance(1.5);
    EXPECT_EQ(runningName(), "CarWashView");
    EXPECT_EQ(countOf(effectsPlayed(), "vehical_sound_2.mp3"), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(PanelUsedDuringTheEntry, NextButtonEntryTest,
                         ::testing::Values(EntryCase{"OpenedWhileItWaits", false, 0.05, -1, true},
                                           EntryCase{"OpenedMidWay", false, 0.6, -1, true},
                                           EntryCase{"OpenedJustBeforeTheEnd", false, 1.05, -1, true},
                                           EntryCase{"ClosedMidWay", true, 0.6, -1, false},
                                           EntryCase{"OpenedAndClosedAgain", false, 0.2, 0.8, false}),
                         [](const ::testing::TestParamInfo<EntryCase>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
