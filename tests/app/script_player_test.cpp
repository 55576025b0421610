// A replay script played frame by frame: each line arrives in the first frame whose game time
// reaches it, at its design point scaled to the visible size; screenshot lines are not input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/script_player.h"

namespace {

using Kind = engine::PlatformEvent::Kind;

constexpr double kFrame = 1.0 / 60.0;

struct FrameSeen {
  int frame;
  std::vector<engine::PlatformEvent> events;
  std::vector<std::string> screenshots;
};

// Plays `text` at `visible` for `frames` frames of 1/60 s; the frames where something arrived.
std::vector<FrameSeen> play(const std::string& text, engine::Size visible, int frames) {
  std::string error;
  auto events = app::parseScript(text, &error);
  EXPECT_TRUE(events) << error;
  app::ScriptPlayer player(events ? *events : std::vector<app::ScriptEvent>{}, visible);
  std::vector<FrameSeen> seen;
  for (int frame = 1; frame <= frames; ++frame) {
    FrameSeen now{frame, player.poll(frame * kFrame), player.takeScreenshotsDue()};
    if (!now.events.empty() || !now.screenshots.empty()) seen.push_back(std::move(now));
  }
  return seen;
}

TEST(ScriptPlayer, EachLineArrivesInTheFrameThatReachesItsTimeAtItsVisiblePoint) {
  struct Row {
    const char* name;
    engine::Size visible;
    engine::Vec2 expected;  // where design point (512, 384) lands
  };
  const std::vector<Row> rows = {
      {"design size", {1024, 768}, {512, 384}},
      {"half size", {512, 384}, {256, 192}},
      {"phone shape", {2340, 1080}, {1170, 540}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // 0.05 s is three frames exactly; 0.051 s falls in the fourth; 0.1 s in the sixth.
    const std::vector<FrameSeen> seen = play(
        "0.05 down 512 384\n0.051 move 512 384\n0.1 up 512 384\n0.1 back\n0.1 screenshot shot.png\n", row.visible, 20);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].frame, 3);
    ASSERT_EQ(seen[0].events.size(), 1u);
    EXPECT_EQ(seen[0].events[0].kind, Kind::TouchDown);
    EXPECT_EQ(seen[0].events[0].location, row.expected);
    EXPECT_EQ(seen[1].frame, 4);
    ASSERT_EQ(seen[1].events.size(), 1u);
    EXPECT_EQ(seen[1].events[0].kind, Kind::TouchMove);
    EXPECT_EQ(seen[2].frame, 6);
    ASSERT_EQ(seen[2].events.size(), 2u) << "the screenshot is not input";
    EXPECT_EQ(seen[2].events[0].kind, Kind::TouchUp);
    EXPECT_EQ(seen[2].events[0].location, row.expected);
    EXPECT_EQ(seen[2].events[1].kind, Kind::KeyBack);
    EXPECT_EQ(seen[2].screenshots, std::vector<std::string>{"shot.png"});
  }
}

TEST(ScriptPlayer, LinesPastTheLastFrameStayUnplayed) {
  auto events = app::parseScript("0.1 down 1 1\n5 screenshot late.png\n", nullptr);
  ASSERT_TRUE(events);
  app::ScriptPlayer player(*events, {1024, 768});
  for (int frame = 1; frame <= 60; ++frame) player.poll(frame * kFrame);
  const std::vector<app::ScriptEvent> left = player.unplayed();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].file, "late.png");
  EXPECT_DOUBLE_EQ(player.lastTime(), 5.0);
}

}  // namespace
