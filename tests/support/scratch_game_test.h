#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/game_fixture.h"

namespace testing_support {

// A launch-fresh game (GameTest) whose snapshots and sticker book go to a scratch writable
// folder of its own, removed after the test with all in it.
class ScratchGameTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    char pattern[] = "/tmp/glimmora-game-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = std::string(pattern) + "/";
    director().fileUtils().setWritablePath(folder_);
  }
  void TearDown() override {
    GameTest::TearDown();
    director().fileUtils().setWritablePath("");
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  std::string folder_;  // ends with a separator, like the writable directory
};

}  // namespace testing_support
