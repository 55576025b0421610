/*
 * Pins down which scripts, screenshot names and command lines are accepted, and what is said when
 * one is refused. A refused parse or load returns nothing and fills an error string, which is
 * compared whole, searched for a fragment or checked for being filled. Script text is parsed
 * straight from strings first, then loaded from files, a pipe and a device, with a temporary
 * folder made and removed by the ScriptFileTest fixture. The option tests at the end need no
 * files.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/script.h"
#include "app/script_file.h"

namespace {

using app::ScriptEvent;

TEST(Script, ReadsEveryKindOfEventWithCommentsAndBlankLines) {
  // The comment line and the blank line yield no event, and the comment after the move is cut off,
  // so seven lines give five events.
  const auto events = app::parseScript(
      "# tap play, then drag\n"
      "\n"
      "1.0 down 178 541\n"
      "1.05 move 180.5 540   # a little to the right\n"
      "1.1 up 180.5 540\n"
      "2 back\n"
      "3 screenshot menu.png\n",
      nullptr);
  ASSERT_TRUE(events);
  ASSERT_EQ(events->size(), 5u);
  EXPECT_EQ((*events)[0].kind, ScriptEvent::Kind::Down);
  EXPECT_EQ((*events)[0].point, engine::Vec2(178, 541));
  EXPECT_DOUBLE_EQ((*events)[1].time, 1.05);
  EXPECT_EQ((*events)[1].point, engine::Vec2(180.5f, 540));
  EXPECT_EQ((*events)[2].kind, ScriptEvent::Kind::Up);
  EXPECT_EQ((*events)[3].kind, ScriptEvent::Kind::Back);
  EXPECT_EQ((*events)[4].kind, ScriptEvent::Kind::Screenshot);
  EXPECT_EQ((*events)[4].file, "menu.png");
}

TEST(Script, AMalformedLineIsReportedWithItsNumber) {
  struct Bad {
    const char* text;
    const char* expect;
  };
  const std::vector<Bad> cases = {
      {"1 down 10\n", "line 1"},
      {"# ok\nsoon down 1 2\n", "line 2"},
      {"1 jump 1 2\n", "unknown event jump"},
      {"1 back now\n", "unexpected now"},
      {"1 screenshot\n", "line 1"},
      {"2 back\n1 back\n", "time goes backwards"},
      {"-1 back\n", "line 1"},
      {"1 down 1 2 3\n", "unexpected 3"},
      // A headless run lasts as long as its last time: a day is the limit.
      {"1e10 back\n", "line 1: time is past 24 hours"},
      {"1 back\n86400.5 screenshot late.png\n", "line 2: time is past 24 hours"},
      // A screenshot is written where the player runs the script, never where the script says.
      {"1 screenshot ../../home/player/notes.txt\n", "line 1: a screenshot is a plain file name, without a folder"},
      {"1 screenshot /tmp/shot.png\n", "a screenshot is a plain file name"},
      {"1 screenshot shots/first.png\n", "a screenshot is a plain file name"},
      {"1 screenshot ..\n", "a screenshot is a plain file name"},
      {"1 screenshot .\n", "a screenshot is a plain file name"},
      {"1 screenshot shots\\first.png\n", "a screenshot is a plain file name"},
  };
  for (const Bad& row : cases) {
    SCOPED_TRACE(row.text);
    std::string error;
    EXPECT_FALSE(app::parseScript(row.text, &error));
    EXPECT_NE(error.find(row.expect), std::string::npos) << error;
  }
}

TEST(Script, RefusesALineOrATextPastItsLimit) {
  const std::string longComment = "1 back #" + std::string(app::kMaxScriptLineBytes, 'x') + "\n";
  std::string error;
  EXPECT_FALSE(app::parseScript("0.5 back\n" + longComment, &error));
  EXPECT_EQ(error, "line 2: longer than 4096 bytes");
  // At the limits exactly, a script still reads.
  const std::string longest = "1 back #" + std::string(app::kMaxScriptLineBytes - 8, 'x') + "\n";
  // 8 + 4088 = 4096 bytes and the line end, which does not count toward the limit.
  ASSERT_EQ(longest.size(), app::kMaxScriptLineBytes + 1);
  EXPECT_TRUE(app::parseScript(longest, &error)) << error;
  // 4194304 line ends make nothing but blank lines, so the total size alone is tested; one more
  // byte tips it over.
  const std::string largest(app::kMaxScriptBytes, '\n');
  EXPECT_TRUE(app::parseScript(largest, &error)) << error;
  EXPECT_FALSE(app::parseScript(largest + "\n", &error));
  EXPECT_EQ(error, "the script is over 4 MiB");
}

TEST(Script, ScreenshotNamesThatStayInTheirFolder) {
  // Dots are allowed unless the whole name is "." or ".."; a slash or a backslash is refused
  // wherever it stands, even at the end as in "x.png/".
  for (const char* name : {"shot.png", "car1_00_dirty.png", ".hidden.png", "...png", "a..b.png"}) {
    EXPECT_TRUE(app::isPlainFileName(name)) << name;
  }
  for (const char* name : {"", ".", "..", "../x.png", "/x.png", "a/b.png", "a\\b.png", "x.png/"}) {
    EXPECT_FALSE(app::isPlainFileName(name)) << name;
  }
}

// Gives each test that uses it a new folder of its own, so files from one test cannot show up in
// another.
class ScriptFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the unique suffix over the six X characters in place, so this has to be a
    // writable array and not a pointer to a literal.
    char pattern[] = "/tmp/glimmora-script-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::string folder_;
};

TEST_F(ScriptFileTest, ReadsAFileOrAPipe) {
  const std::string text = "0.5 down 10 20\n0.6 up 10 20\n";
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before it is read.
  std::ofstream(folder_ + "/tap.script") << text;
  std::string error;
  const auto fromFile = app::loadScriptFile(folder_ + "/tap.script", &error);
  ASSERT_TRUE(fromFile) << error;
  EXPECT_EQ(fromFile->size(), 2u);
  // A script made on the fly, as `--script <(...)` hands it over.
  int pipe[2];
  ASSERT_EQ(::pipe(pipe), 0);
  // The 28 bytes fit in the pipe's buffer, so write returns without a reader. The write end is
  // closed next, since the load would otherwise wait for an end of input that never comes.
  ASSERT_EQ(::write(pipe[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
  ::close(pipe[1]);
  // /dev/fd/N names a descriptor of this process, so the read end must stay open until the load
  // returns.
  const auto fromPipe = app::loadScriptFile("/dev/fd/" + std::to_string(pipe[0]), &error);
  ::close(pipe[0]);
  ASSERT_TRUE(fromPipe) << error;
  EXPECT_EQ(fromPipe->size(), 2u);
}

TEST_F(ScriptFileTest, RefusesWhatIsNoScriptWithOneSentenceNamingIt) {
  // One byte past the limit and made of blank lines, so nothing but the size can cause the
  // refusal.
  std::ofstream(folder_ + "/huge.script") << std::string(app::kMaxScriptBytes + 1, '\n');
  const struct {
    std::string path;
    std::string error;
  } cases[] = {
      {folder_, "cannot read script " + folder_ + ": it is a folder"},
      {folder_ + "/missing.script", "cannot read script " + folder_ + "/missing.script: No such file or directory"},
      {folder_ + "/huge.script", folder_ + "/huge.script: the script is over 4 MiB"},
      // An endless source: only the limit and a byte are read.
      {"/dev/zero", "/dev/zero: the script is over 4 MiB"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    std::string error;
    EXPECT_FALSE(app::loadScriptFile(c.path, &error));
    EXPECT_EQ(error, c.error);
  }
}

TEST(Options, ParsesTheDesktopFlags) {
  std::string error;
  // --screenshot may be repeated and takes frame:file; the two requests keep the order given and
  // are not sorted by frame, so 119 comes before 0.
  const auto options = app::parseOptions({"--size", "1280x720", "--headless", "--frames", "120", "--screenshot",
                                          "119:out.png", "--screenshot", "0:first.png", "--assets", "/a",
                                          "--writable-dir", "/w", "--mute", "--trace", "--renderer", "software",
                                          "--screenshot-dir", "/s"},
                                         &error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->size, engine::Size(1280, 720));
  EXPECT_TRUE(options->headless);
  EXPECT_EQ(options->frames, 120);
  ASSERT_EQ(options->screenshots.size(), 2u);
  EXPECT_EQ(options->screenshots[0].frame, 119);
  EXPECT_EQ(options->screenshots[0].file, "out.png");
  EXPECT_EQ(options->assetDir, "/a");
  EXPECT_EQ(options->writableDir, "/w");
  EXPECT_EQ(options->screenshotDir, "/s");
  EXPECT_TRUE(options->mute);
  EXPECT_TRUE(options->trace);
  EXPECT_EQ(options->renderer, engine::WindowRenderer::Software);

  const auto defaults = app::parseOptions({}, &error);
  ASSERT_TRUE(defaults);
  EXPECT_EQ(defaults->size, engine::Size(1024, 768));
  EXPECT_FALSE(defaults->headless);
  EXPECT_EQ(defaults->renderer, engine::WindowRenderer::Automatic);
}

TEST(Options, RejectsBadFlagsWithAMessage) {
  // Among the rows are missing values, values that do not parse, an unknown flag, and values that
  // are well formed but refused, such as 10x10 or 0 frames.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--size", "big"}, {"--size", "10x10"}, {"--frames", "0"}, {"--frames"}, {"--screenshot", "out.png"},
           {"--screenshot", "x:out.png"}, {"--renderer", "opengl"}, {"--renderer"}, {"--bogus"},
           {"--screenshot-dir", ""}, {"--screenshot-dir"}}) {
    // Declared inside the loop, so a message from an earlier row cannot satisfy the check.
    std::string error;
    EXPECT_FALSE(app::parseOptions(args, &error)) << args[0];
    EXPECT_FALSE(error.empty());
  }
}

TEST(Options, HelpShowsTheBuildSettings) {
  const std::string help = app::usageText();
  EXPECT_NE(help.find("--screenshot"), std::string::npos);
  EXPECT_NE(help.find(GLIMMORA_HOST_BRIDGE_CLASS), std::string::npos);
  EXPECT_NE(help.find(GLIMMORA_HOST_ACTIVITY_CLASS), std::string::npos);
  EXPECT_NE(help.find(GLIMMORA_STORE_PAGE_LINK), std::string::npos);
}

}  // namespace
