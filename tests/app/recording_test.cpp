/*
 * Checks that play saved as script text comes back as the same play. Single ScriptEvent values are
 * formatted and parsed again, for the frame their time falls in and for their fields. An
 * app::ScriptRecorder is then driven through begin, record and end, and its file read back with
 * app::parseScript; end comes before the read, because the test looks for the frame count passed
 * to it. The last test covers the flags for recording and verbose output.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/recorder.h"
#include "app/script.h"

namespace {

using app::ScriptEvent;

constexpr double kFrameSeconds = 1.0 / 60.0;

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(ScriptWriting, ATimeWrittenAtAFrameReplaysInThatFrame) {
  // Ten minutes of frames, game time summed the way the program sums it.
  double gameTime = 0.0;
  // Runs 36000 frames, so gameTime carries the rounding error of that many additions and the
  // written digits have to cope with it.
  for (int frame = 1; frame <= 60 * 600; ++frame) {
    const double previousEnd = gameTime;
    const double frameEnd = gameTime + kFrameSeconds;
    ScriptEvent event;
    event.kind = ScriptEvent::Kind::Back;
    event.time = frameEnd;
    const std::string line = app::formatScriptEvent(event);
    const auto parsed = app::parseScript(line, nullptr);
    ASSERT_TRUE(parsed && parsed->size() == 1) << line;
    // The time read back must lie above the previous frame's end and not past this one's, slack
    // included. For frame 2, with bounds near 0.016667 and 0.033333, a time that came back as
    // 0.0166 would already be reached in frame 1.
    const double time = parsed->front().time;
    ASSERT_LE(time, frameEnd + app::kScriptTimeSlack) << "frame " << frame << ": " << line;
    ASSERT_GT(time, previousEnd + app::kScriptTimeSlack) << "frame " << frame << ": " << line;
    gameTime += kFrameSeconds;
  }
}

TEST(ScriptWriting, EveryEventReadsBackAsWritten) {
  // Times rise down the list because the parser refuses time that goes backwards. 1.0f / 3.0f and
  // 0.1f have no exact binary form and 1e-5f is very small, so a few fixed decimals would lose
  // digits here.
  std::vector<ScriptEvent> events = {
      {1.0, ScriptEvent::Kind::Down, {178, 541}, {}},
      {1.25, ScriptEvent::Kind::Move, {1.0f / 3.0f, 0.1f}, {}},
      {2.5, ScriptEvent::Kind::Move, {-5.5f, 1e-5f}, {}},
      {3.0, ScriptEvent::Kind::Up, {1023.999f, 767.5f}, {}},
      {3.5, ScriptEvent::Kind::Cancel, {12.25f, 700}, {}},
      {4.0, ScriptEvent::Kind::Back, {}, {}},
      {5.0, ScriptEvent::Kind::Screenshot, {}, "menu.png"},
  };
  std::string text;
  for (const ScriptEvent& event : events) text += app::formatScriptEvent(event) + "\n";
  std::string error;
  const auto parsed = app::parseScript(text, &error);
  ASSERT_TRUE(parsed) << error << "\n" << text;
  ASSERT_EQ(parsed->size(), events.size());
  for (std::size_t i = 0; i < events.size(); ++i) {
    SCOPED_TRACE(app::formatScriptEvent(events[i]));
    EXPECT_DOUBLE_EQ((*parsed)[i].time, events[i].time);
    EXPECT_EQ((*parsed)[i].kind, events[i].kind);
    EXPECT_EQ((*parsed)[i].point.x, events[i].point.x);  // exactly: the shortest form reads back
    EXPECT_EQ((*parsed)[i].point.y, events[i].point.y);
    EXPECT_EQ((*parsed)[i].file, events[i].file);
  }
}

TEST(ScriptRecorder, WritesTouchesAndKeysInDesignUnitsThatReplay) {
  const std::filesystem::path file = std::filesystem::path(testing::TempDir()) / "recorder_design_units.script";
  app::ScriptRecorder recorder;
  std::string error;
  // Played at twice the design size: every point halves.
  ASSERT_TRUE(recorder.begin(file.string(), {2048, 1536}, &error)) << error;
  // This overload takes the script's own kind, while the calls with a PlatformEvent have theirs
  // translated, such as TouchMove to Move. Points are halved either way: (200, 300) becomes (100,
  // 150).
  recorder.record(ScriptEvent::Kind::Down, {200, 300}, 1.0);
  recorder.record(engine::PlatformEvent{engine::PlatformEvent::Kind::TouchMove, {400, 600}}, 1.5);
  // Has no counterpart in a script, like Quit below, and must leave no event behind.
  recorder.record(engine::PlatformEvent{engine::PlatformEvent::Kind::Minimized, {}}, 1.5);
  recorder.record(engine::PlatformEvent{engine::PlatformEvent::Kind::TouchUp, {401, 601}}, 2.0);
  // A Screenshot passed to record is dropped as well: of the seven calls, Down, Move, Up and Back
  // remain, the four events expected below.
  recorder.record(ScriptEvent::Kind::Screenshot, {}, 2.0);
  recorder.record(engine::PlatformEvent{engine::PlatformEvent::Kind::KeyBack, {}}, 3.0);
  recorder.record(engine::PlatformEvent{engine::PlatformEvent::Kind::Quit, {}}, 3.5);
  recorder.end(210);
  EXPECT_FALSE(recorder.isRecording());

  const std::string text = readFile(file);
  const auto events = app::parseScript(text, &error);
  ASSERT_TRUE(events) << error << "\n" << text;
  ASSERT_EQ(events->size(), 4u) << text;
  EXPECT_EQ((*events)[0].kind, ScriptEvent::Kind::Down);
  EXPECT_EQ((*events)[0].point, engine::Vec2(100, 150));
  EXPECT_EQ((*events)[1].kind, ScriptEvent::Kind::Move);
  EXPECT_EQ((*events)[1].point, engine::Vec2(200, 300));
  EXPECT_DOUBLE_EQ((*events)[1].time, 1.5);
  EXPECT_EQ((*events)[2].kind, ScriptEvent::Kind::Up);
  EXPECT_EQ((*events)[2].point, engine::Vec2(200.5f, 300.5f));
  EXPECT_EQ((*events)[3].kind, ScriptEvent::Kind::Back);
  EXPECT_DOUBLE_EQ((*events)[3].time, 3.0);
  // The frame count given to end is in the file, yet the parser found just four events, so it has
  // to stand where the parser skips it, such as in a comment.
  EXPECT_NE(text.find("--frames 210"), std::string::npos) << text;
}

TEST(ScriptRecorder, AFileThatCannotBeWrittenIsRefusedByName) {
  const std::string file = (std::filesystem::path(testing::TempDir()) / "no-such-folder" / "play.script").string();
  app::ScriptRecorder recorder;
  std::string error;
  EXPECT_FALSE(recorder.begin(file, {1024, 768}, &error));
  EXPECT_NE(error.find(file), std::string::npos) << error;
  EXPECT_FALSE(recorder.isRecording());
  recorder.record(ScriptEvent::Kind::Back, {}, 1.0);  // nothing to write to, nothing happens
  recorder.end(60);
}

TEST(Options, RecordAndVerboseFlags) {
  std::string error;
  const auto options = app::parseOptions({"--record", "play.script", "--verbose"}, &error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->recordFile, "play.script");
  EXPECT_TRUE(options->verbose);
  const auto defaults = app::parseOptions({}, &error);
  ASSERT_TRUE(defaults);
  EXPECT_TRUE(defaults->recordFile.empty());
  EXPECT_FALSE(defaults->verbose);
  EXPECT_FALSE(app::parseOptions({"--record"}, &error));
  EXPECT_NE(app::usageText().find("--record FILE"), std::string::npos);
  EXPECT_NE(app::usageText().find("--verbose"), std::string::npos);
}

}  // namespace
