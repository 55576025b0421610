// The sticker book's file: what reads as a book and what is set aside, and a book that cannot
// be written costing nothing but one warning.
#include "shell/sticker_book.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "shell/run_record.h"
#include "support/game_fixture.h"

namespace {

TEST(StickerBookText, ReadsBackWhatItWritesAndRefusesAnythingElse) {
  shell::WashCounts counts{};
  counts[2] = 3;
  counts[5] = 1;
  const std::string text = shell::formatStickerBook(counts);
  EXPECT_EQ(text, "glimmora stickers 1\ncar 2 3\ncar 5 1\n");
  EXPECT_EQ(shell::parseStickerBook(text), counts);
  EXPECT_EQ(shell::parseStickerBook("glimmora stickers 1\n"), shell::WashCounts{}) << "an empty book";

  const char* const damaged[] = {
      "",                                          // nothing at all
      "glimmora stickers 2\ncar 1 1\n",            // another format
      "car 1 1\n",                                 // no first line
      "glimmora stickers 1\ncar 0 1\n",            // no car 0
      "glimmora stickers 1\ncar 6 1\n",            // past the last car
      "glimmora stickers 1\ncar 1 0\n",            // a line for a car never washed
      "glimmora stickers 1\ncar 1 -2\n",           // nor fewer
      "glimmora stickers 1\ncar 1 1\ncar 1 2\n",   // one car twice
      "glimmora stickers 1\ncar 1 1x\n",           // more on the line
      "glimmora stickers 1\ncar 1\n",              // the count missing
      "glimmora stickers 1\r\ncar 1 1\r\n",        // another system's line ends
      "glimmora stickers 1\ncar 1 99999999999\n",  // past any count
      "glimmora stickers 1\ntruck 1 1\n",
  };
  for (const char* book : damaged) EXPECT_FALSE(shell::parseStickerBook(book).has_value()) << book;
}

class StickerBookFileTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    char pattern[] = "/tmp/glimmora-stickers-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = std::string(pattern) + "/";
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(folder, ignored);
    shell::runRecord().clear();
    GameTest::TearDown();
  }
  int linesNaming(const std::string& text) const {
    int count = 0;
    for (const std::string& line : logLines_) count += line.find(text) != std::string::npos ? 1 : 0;
    return count;
  }
  std::string folder;
};

TEST_F(StickerBookFileTest, AMissingBookIsEmptyWithoutAWordAndEveryWashIsSavedAtOnce) {
  shell::RunRecord& record = shell::runRecord();
  record.load(folder);
  EXPECT_FALSE(record.wasWashed(3));
  EXPECT_EQ(linesNaming(shell::kStickerFileName), 0);
  std::vector<std::string> written;
  director().fileUtils().setWrittenListener([&written](const std::string& path) { written.push_back(path); });
  record.markWashed(3);
  record.markWashed(3);
  record.markWashed(9);  // no such car
  director().fileUtils().setWrittenListener(nullptr);
  EXPECT_EQ(record.timesWashed(3), 2);
  std::ifstream in(folder + shell::kStickerFileName);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "glimmora stickers 1\ncar 3 2\n");
  // Told to the platform, as a photo is, so a browser keeps it in its storage.
  EXPECT_EQ(written, (std::vector<std::string>{folder + shell::kStickerFileName, folder + shell::kStickerFileName}));
  // No save file left behind.
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) files += entry.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files, 1);
}

TEST_F(StickerBookFileTest, ABookThatCannotBeReadOrWrittenCostsOneWarningEach) {
  // A folder where the book should be: not a book.
  std::filesystem::create_directory(folder + shell::kStickerFileName);
  shell::RunRecord& record = shell::runRecord();
  record.load(folder);
  EXPECT_EQ(linesNaming(shell::kStickerFileName), 1);
  EXPECT_FALSE(record.wasWashed(1));
  // Nor can one be written there: the wash is still counted for this run.
  record.markWashed(1);
  EXPECT_TRUE(record.wasWashed(1));
  EXPECT_EQ(linesNaming(shell::kStickerFileName), 2);
  EXPECT_TRUE(std::filesystem::is_directory(folder + shell::kStickerFileName));
}

}  // namespace
