// The command line as people type it: values after '=' or as the next word, getopt's own
// messages for unknown flags and missing values, and sizes held to their range.
#include "app/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/process_capture.h"

namespace {

using testing_support::outputOf;

// Each row gives the whole expected outcome, so what a line leaves unset is checked too: without
// --frames the count stays -1, without --size the size is 1024x768, and without --writable-dir the
// folder is empty. The row 64x8192 uses the smallest and the largest side at once, which shows
// that both limits are inclusive.
TEST(CommandLine, AValueFollowsItsFlagAfterAnEqualsSignOrAsTheNextWord) {
  const struct {
    std::vector<std::string> args;
    engine::Size size;
    int frames;
    std::string writableDir;
  } cases[] = {
      {{"--size=800x600"}, {800, 600}, -1, ""},
      {{"--size", "800x600"}, {800, 600}, -1, ""},
      {{"--size=64x8192", "--frames=5"}, {64, 8192}, 5, ""},
      {{"--frames", "7", "--writable-dir=/tmp/shots"}, {1024, 768}, 7, "/tmp/shots"},
      {{"--si=640x480", "--fr", "3"}, {640, 480}, 3, ""},          // unambiguous abbreviations
      {{"--size=640x480", "--size=320x240"}, {320, 240}, -1, ""},  // the last one holds
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    std::string error;
    const auto options = app::parseOptions(c.args, &error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->size, c.size);
    EXPECT_EQ(options->frames, c.frames);
    EXPECT_EQ(options->writableDir, c.writableDir);
  }
}

TEST(CommandLine, SwitchesSetWhatTheyName) {
  const struct {
    std::string flag;
    // A pointer to member lets one loop read the same field from the defaults and from the parsed
    // options. --help and -h share a field because they are two spellings of one switch.
    bool app::Options::*field;
  } cases[] = {
      {"--fullscreen", &app::Options::fullscreen},
      {"--headless", &app::Options::headless},
      {"--mute", &app::Options::mute},
      {"--trace", &app::Options::trace},
      {"--verbose", &app::Options::verbose},
      {"--version", &app::Options::version},
      {"--help", &app::Options::help},
      {"-h", &app::Options::help},
  };
  std::string error;
  // An empty line must parse as well. Each field is first seen false here, so a true after parsing
  // its flag can only come from that flag.
  const auto defaults = app::parseOptions({}, &error);
  ASSERT_TRUE(defaults);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flag);
    EXPECT_FALSE((*defaults).*c.field);
    const auto options = app::parseOptions({c.flag}, &error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE((*options).*c.field);
  }
}

// A refused line: what getopt itself writes on stderr (empty when the value is ours to judge)
// and the line the program then prints.
TEST(CommandLine, ABadLineIsRefusedWithTheUsualMessages) {
  // A line can fail at two stages. getopt rejects its form and writes to stderr itself, leaving
  // only the hint in `error`; or getopt accepts it and the value is refused, with the whole reason
  // in `error`. For example, --s=1x1 fits --size, --screenshot and --script, so it never gets as
  // far as a size check.
  const struct {
    std::vector<std::string> args;
    std::string getoptSays;
    std::string error;
  } cases[] = {
      {{"--bogus"}, "glimmora: unrecognized option '--bogus'", "Try 'glimmora --help'"},
      {{"-x"}, "glimmora: invalid option -- 'x'", "Try 'glimmora --help'"},
      {{"--size"}, "glimmora: option '--size' requires an argument", "Try 'glimmora --help'"},
      {{"--mute=yes"}, "glimmora: option '--mute' doesn't allow an argument", "Try 'glimmora --help'"},
      {{"--s=1x1"}, "glimmora: option '--s=1x1' is ambiguous", "Try 'glimmora --help'"},
      {{"--size=10x10"}, "", "glimmora: --size 10x10 is out of range: each side from 64 to 8192"},
      {{"--size", "8193x600"}, "", "glimmora: --size 8193x600 is out of range: each side from 64 to 8192"},
      {{"--size=big"}, "", "glimmora: --size wants WxH, for example 1024x768, not 'big'"},
      {{"--size=800x"}, "", "--size wants WxH"},
      {{"--frames=0"}, "", "--frames wants a positive number"},
      {{"--screenshot=x:out.png"}, "", "--screenshot wants FRAME:FILE"},
      {{"--renderer=opengl"}, "", "--renderer wants auto, gpu or software, not 'opengl'"},
      {{"--check-assets="}, "", "--check-assets wants a folder"},
      // Empty would quietly mean the default.
      {{"--writable-dir="}, "", "--writable-dir wants a folder"},
      {{"--assets", ""}, "", "--assets wants a folder"},
      {{"--script="}, "", "--script wants a file"},
      {{"--record="}, "", "--record wants a file"},
      // The recording names itself for its replay in a line of its own.
      {{"--record", "play\nmore.txt"}, "", "--record wants a file name without a line break"},
      {{"--mute", "play"}, "", "glimmora: unexpected argument 'play'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    std::string error;
    // Starts as true so that the check below passes only if the parser ran and refused the line.
    bool parsed = true;
    // Descriptor 2 is captured because getopt prints there directly; its words never pass through
    // `error`.
    const std::string said = outputOf(2, [&] { parsed = app::parseOptions(c.args, &error).has_value(); });
    EXPECT_FALSE(parsed);
    if (c.getoptSays.empty()) {
      // A refused value must leave stderr silent, since its message is handed back for the caller
      // to print.
      EXPECT_EQ(said, "");
    } else {
      EXPECT_NE(said.find(c.getoptSays), std::string::npos) << said;
    }
    // A search rather than a comparison, so a row may give just the telling part, as --size=800x
    // does.
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

TEST(CommandLine, HelpAndVersionSayWhatHelp2manReads) {
  EXPECT_EQ(app::versionText(), std::string("glimmora ") + GLIMMORA_VERSION + "\n");
  const std::string help = app::usageText();
  // rfind with position 0 can match only at the very start, which makes this a prefix test.
  EXPECT_EQ(help.rfind("Usage: glimmora ", 0), 0u);
  // The two leading spaces and the trailing one are part of the match: they hold the indentation
  // and the gap before the description.
  for (const char* line : {"  --size WxH ", "  --fullscreen ", "  -h, --help ", "  --version "}) {
    EXPECT_NE(help.find(line), std::string::npos) << line;
  }
}

}  // namespace
