// Work off the game's thread: its finishes run on the caller's thread, in the order the work
// started, only when collected.
#include "engine/background_work.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

TEST(BackgroundWork, FinishesRunOnlyWhenCollectedAndInTheOrderStarted) {
  engine::BackgroundWork work;
  std::vector<std::string> heard;
  std::atomic<int> ran{0};
  for (const char* name : {"first", "second", "third"}) {
    work.start([&ran] { ++ran; }, [&heard, name] { heard.emplace_back(name); });
  }
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(work.pending(), 3u);
  work.collect(true);
  EXPECT_EQ(ran.load(), 3);
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "second", "third"}));
  EXPECT_EQ(work.pending(), 0u);
  work.collect(true);  // nothing twice
  EXPECT_EQ(heard.size(), 3u);
}

TEST(BackgroundWork, AFinishMayStartMoreWorkWhichReportsAtTheNextCollect) {
  engine::BackgroundWork work;
  std::vector<std::string> heard;
  work.start([] {},
             [&] {
               heard.emplace_back("outer");
               work.start([] {}, [&heard] { heard.emplace_back("inner"); });
             });
  work.collect(true);
  EXPECT_EQ(heard, std::vector<std::string>{"outer"});
  work.collect(true);
  EXPECT_EQ(heard, (std::vector<std::string>{"outer", "inner"}));
}

TEST(BackgroundWork, CollectingWithoutWaitingNeverRunsAFinishBeforeItsWork) {
  engine::BackgroundWork work;
  std::atomic<bool> release{false};
  std::atomic<bool> workDone{false};
  bool finishSawWork = false;
  work.start(
      [&] {
        while (!release.load()) std::this_thread::yield();
        workDone = true;
      },
      [&] { finishSawWork = workDone.load(); });
  // The work is held until released: a collect that does not wait leaves its finish for later.
  work.collect(false);
  EXPECT_EQ(work.pending(), 1u);
  release = true;
  work.collect(true);
  EXPECT_TRUE(finishSawWork);
  EXPECT_EQ(work.pending(), 0u);
}

}  // namespace
