// Saving a PNG over a file that is already there: the new picture replaces it whole, or, when
// the disk is full or the file may not grow, the old picture stays as it was.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/atomic_file.h"
#include "engine/backend/sdl/sdl_image_codec.h"
#include "engine/director.h"
#include "engine/image.h"
#include "support/bounded_run.h"

namespace {

namespace fs = std::filesystem;

// Pixels that do not compress, so the PNG is about as large as the image.
engine::Image noise(int width, int height, std::uint32_t seed) {
  engine::Image image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
  for (std::uint8_t& byte : image.rgba) {
    seed = seed * 1664525u + 1013904223u;
    byte = static_cast<std::uint8_t>(seed >> 24);
  }
  return image;
}

std::vector<char> bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::set<std::string> namesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

class ImageSaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Director::instance().setImageCodec(std::make_unique<engine::SdlImageCodec>());
    char pattern[] = "/tmp/glimmora-save-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  fs::path folder_;
};

TEST_F(ImageSaveTest, SavingOverAFileReplacesItWholeAndKeepsItsPermissions) {
  const fs::path file = folder_ / "snapshot.png";
  ASSERT_TRUE(engine::encodePngFile(noise(8, 8, 1), file.string(), nullptr));
  ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
  // Through a link too: the file it leads to is replaced and the link stays a link.
  const fs::path link = folder_ / "latest.png";
  fs::create_symlink(file, link);

  const engine::Image wider = noise(40, 20, 2);
  std::string error;
  ASSERT_TRUE(engine::encodePngFile(wider, link.string(), &error)) << error;
  EXPECT_TRUE(fs::is_symlink(link));
  const std::optional<engine::Image> saved = engine::decodeImageFile(file.string(), &error);
  ASSERT_TRUE(saved.has_value()) << error;
  EXPECT_EQ(saved->rgba, wider.rgba);
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(namesIn(folder_), (std::set<std::string>{"snapshot.png", "latest.png"})) << "no file left behind";
}

// Mounts a 256 KiB disk on `folder`, in a mount namespace of this process alone so that nothing
// outside the test ever sees it; false when the process may not mount (it is not root).
bool mountSmallDisk(const fs::path& folder) {
  static const bool ownNamespace =
      ::unshare(CLONE_NEWNS) == 0 && ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
  return ownNamespace && ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=256k") == 0;
}

// Writes to `file` until the disk has no room left.
void fillDisk(const fs::path& file) {
  std::FILE* out = std::fopen(file.c_str(), "wb");
  ASSERT_NE(out, nullptr);
  const std::vector<char> block(4096, 'x');
  while (std::fwrite(block.data(), 1, block.size(), out) == block.size() && std::fflush(out) == 0) {
  }
  std::fclose(out);
}

struct Failure {
  const char* name;
  const char* reason;  // part of the error
  // Readies `folder` for the case; false when this machine cannot (the case is skipped).
  std::function<bool(const fs::path& folder)> prepare;
  // Makes the next writes in `folder` fail, then lets them succeed again.
  std::function<void(const fs::path& folder)> fail;
  std::function<void(const fs::path& folder)> recover;
  std::function<void(const fs::path& folder)> finish;
};

TEST_F(ImageSaveTest, AFailedSaveKeepsTheFileSavedBefore) {
  rlimit fileSize{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &fileSize), 0);
  const auto nothing = [](const fs::path&) {};
  const std::vector<Failure> failures = {
      {"full disk", "No space left on device", mountSmallDisk,
       [](const fs::path& folder) { fillDisk(folder / "filler"); },
       [](const fs::path& folder) { fs::remove(folder / "filler"); },
       [](const fs::path& folder) { ::umount2(folder.c_str(), MNT_DETACH); }},
      // The kernel stops a write at the limit as it stops one at the end of the disk.
      {"file size limit", "File too large", [](const fs::path&) { return true; },
       [fileSize](const fs::path&) {
         std::signal(SIGXFSZ, SIG_IGN);
         rlimit small = fileSize;
         small.rlim_cur = 4096;
         ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
       },
       [fileSize](const fs::path&) {
         ::setrlimit(RLIMIT_FSIZE, &fileSize);
         std::signal(SIGXFSZ, SIG_DFL);
       },
       nothing},
  };
  int ran = 0;
  for (const Failure& failure : failures) {
    SCOPED_TRACE(failure.name);
    const fs::path folder = folder_ / "case";
    fs::create_directories(folder);
    if (!failure.prepare(folder)) {
      std::printf("skipped \"%s\": this process may not mount a disk\n", failure.name);
      continue;
    }
    const fs::path file = folder / "snapshot.png";
    ASSERT_TRUE(engine::encodePngFile(noise(16, 16, 3), file.string(), nullptr));
    const std::vector<char> before = bytesOf(file);
    failure.fail(folder);
    const std::set<std::string> names = namesIn(folder);

    // 64 KiB of PNG: far past the room left.
    const engine::Image next = noise(128, 128, 4);
    std::string error;
    EXPECT_FALSE(engine::encodePngFile(next, file.string(), &error));
    EXPECT_NE(error.find(failure.reason), std::string::npos) << error;
    EXPECT_TRUE(bytesOf(file) == before) << "the old snapshot is intact";
    EXPECT_EQ(namesIn(folder), names) << "the new file is removed";

    failure.recover(folder);
    EXPECT_TRUE(engine::encodePngFile(next, file.string(), &error)) << error;
    EXPECT_EQ(engine::decodeImageFile(file.string(), nullptr).value_or(engine::Image{}).rgba, next.rgba);
    failure.finish(folder);
    fs::remove_all(folder);
    ++ran;
  }
  EXPECT_GE(ran, 1);
}

struct NotAFile {
  const char* name;
  // Makes what stands at `path` (in `folder`).
  std::function<void(const fs::path& folder, const fs::path& path)> make;
  engine::FinalLink link;
  const char* reason;  // the error
};

// A save whose target is a pipe or a device must not wait on it: opening a pipe to write blocks
// until a reader comes, which may be never. Each runs with a bound for that reason.
TEST_F(ImageSaveTest, ATargetThatIsNotARegularFileIsRefusedAtOnce) {
  const auto pipeAt = [](const fs::path&, const fs::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); };
  const char* notAFile = "it is not a regular file (a pipe or a device)";
  const std::vector<NotAFile> cases = {
      {"pipe", pipeAt, engine::FinalLink::Follow, notAFile},
      {"pipe, links refused", pipeAt, engine::FinalLink::Refuse, notAFile},
      {"link to a pipe",
       [](const fs::path& folder, const fs::path& path) {
         ASSERT_EQ(::mkfifo((folder / "elsewhere").c_str(), 0600), 0);
         fs::create_symlink(folder / "elsewhere", path);
       },
       engine::FinalLink::Follow, notAFile},
      {"link to a device", [](const fs::path&, const fs::path& path) { fs::create_symlink("/dev/null", path); },
       engine::FinalLink::Follow, notAFile},
      {"folder", [](const fs::path&, const fs::path& path) { fs::create_directory(path); }, engine::FinalLink::Follow,
       "cannot write: Is a directory"},
  };
  for (const NotAFile& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = folder_ / "case";
    fs::create_directories(folder);
    const fs::path path = folder / "screenshot1.png";
    c.make(folder, path);
    const std::set<std::string> before = namesIn(folder);
    const std::optional<std::string> outcome = testing_support::resultWithin([&] {
      std::string error;
      return engine::encodePngFile(noise(8, 8, 5), path.string(), &error, c.link) ? std::string("saved") : error;
    });
    ASSERT_TRUE(outcome.has_value()) << "the save did not end";
    EXPECT_EQ(*outcome, c.reason);
    EXPECT_EQ(namesIn(folder), before) << "nothing made, nothing replaced";
    fs::remove_all(folder);
  }
}

TEST_F(ImageSaveTest, ALinkAtTheNameIsRefusedWhenLinksMayNotBeFollowed) {
  // What a shared script could do: a link named like its screenshot, leading to a private file.
  const fs::path victim = folder_ / "victim.txt";
  std::ofstream(victim) << "private notes";
  ASSERT_EQ(::chmod(victim.c_str(), 0600), 0);
  const fs::path link = folder_ / "shot.png";
  fs::create_symlink(victim, link);
  const fs::path dangling = folder_ / "later.png";
  fs::create_symlink(folder_ / "not-yet", dangling);
  for (const fs::path& name : {link, dangling}) {
    SCOPED_TRACE(name.filename().string());
    std::string error;
    EXPECT_FALSE(engine::encodePngFile(noise(8, 8, 6), name.string(), &error, engine::FinalLink::Refuse));
    EXPECT_EQ(error, "it is a symbolic link, which is not followed");
    EXPECT_TRUE(fs::is_symlink(name));
  }
  EXPECT_EQ(bytesOf(victim), (std::vector<char>{'p', 'r', 'i', 'v', 'a', 't', 'e', ' ', 'n', 'o', 't', 'e', 's'}));
  EXPECT_FALSE(fs::exists(folder_ / "not-yet"));
  EXPECT_EQ(namesIn(folder_), (std::set<std::string>{"victim.txt", "shot.png", "later.png"}));
  // A plain name is saved as ever.
  std::string error;
  const std::string plain = (folder_ / "plain.png").string();
  EXPECT_TRUE(engine::encodePngFile(noise(8, 8, 6), plain, &error, engine::FinalLink::Refuse)) << error;
}

// A pid no process can have: one past the largest the kernel hands out.
pid_t pidOfNoProcess() {
  std::ifstream in("/proc/sys/kernel/pid_max");
  long largest = 4194304;
  in >> largest;
  return static_cast<pid_t>(largest + 1);
}

TEST_F(ImageSaveTest, SaveFilesLeftByAGoneProcessAreRemovedAndNothingElse) {
  const std::string gone = std::to_string(pidOfNoProcess());
  const std::string self = std::to_string(::getpid());
  const std::string running = std::to_string(::getppid());  // the test's parent: alive
  for (const std::string& name : {".glimmora-save-" + gone + "-0.tmp", ".glimmora-save-" + gone + "-17.tmp",
                                  ".glimmora-save-" + self + "-3.tmp", ".glimmora-save-" + running + "-0.tmp",
                                  ".glimmora-save-" + gone + "-1.tmp.bak", ".glimmora-save-" + gone + ".tmp",
                                  ".glimmora-save-x" + gone + "-1.tmp", std::string("screenshot1.png")}) {
    std::ofstream(folder_ / name) << "half a PNG";
  }
  // Someone's own link or folder under such a name is not the game's to remove.
  fs::create_symlink(folder_ / "screenshot1.png", folder_ / (".glimmora-save-" + gone + "-5.tmp"));
  fs::create_directory(folder_ / (".glimmora-save-" + gone + "-6.tmp"));

  EXPECT_EQ(engine::removeAbandonedSaveFiles(folder_.string()), 2);
  EXPECT_EQ(namesIn(folder_), (std::set<std::string>{
                                  ".glimmora-save-" + self + "-3.tmp", ".glimmora-save-" + running + "-0.tmp",
                                  ".glimmora-save-" + gone + "-1.tmp.bak", ".glimmora-save-" + gone + ".tmp",
                                  ".glimmora-save-x" + gone + "-1.tmp", "screenshot1.png",
                                  ".glimmora-save-" + gone + "-5.tmp", ".glimmora-save-" + gone + "-6.tmp"}));
  EXPECT_EQ(engine::removeAbandonedSaveFiles((folder_ / "no-such-folder").string()), 0);
}

}  // namespace

namespace new_file {

struct Situation {
  const char* name;
  // Puts something at `path`, the first name the save would take.
  std::function<void(const fs::path& path)> occupy;
};

}  // namespace new_file

TEST_F(ImageSaveTest, ANewFileNeverReplacesWhatStandsAtItsNameWhicheverWayItIsNamed) {
  // Whatever stands at the first name (a file, a folder, a link that leads nowhere, a pipe), the
  // save leaves it as it was and takes the next name; every way of naming behaves the same.
  const std::vector<new_file::Situation> situations = {
      {"nothing", [](const fs::path&) {}},
      {"a file", [](const fs::path& path) { std::ofstream(path) << "another game's photo"; }},
      {"a folder", [](const fs::path& path) { fs::create_directory(path); }},
      {"a dangling link", [](const fs::path& path) { fs::create_symlink("/nonexistent/photo.png", path); }},
      {"a pipe", [](const fs::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
  };
  for (const engine::NoReplaceWay way : {engine::NoReplaceWay::Rename, engine::NoReplaceWay::Link,
                                         engine::NoReplaceWay::Claim}) {
    for (const new_file::Situation& situation : situations) {
      SCOPED_TRACE(std::string(situation.name) + ", way " + std::to_string(static_cast<int>(way)));
      const fs::path first = folder_ / "photo1.png";
      const fs::path second = folder_ / "photo2.png";
      situation.occupy(first);
      std::ofstream(folder_ / "from") << "new picture";
      const int result = engine::nameWithoutReplacing((folder_ / "from").string(), first.string(), way);
      if (std::string(situation.name) == "nothing") {
        EXPECT_EQ(result, 0);
        const std::vector<char> bytes = bytesOf(first);
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "new picture");
        EXPECT_FALSE(fs::exists(folder_ / "from"));
      } else {
        EXPECT_EQ(result, EEXIST);
        EXPECT_TRUE(fs::exists(folder_ / "from"));
        EXPECT_EQ(engine::nameWithoutReplacing((folder_ / "from").string(), second.string(), way), 0);
        EXPECT_TRUE(fs::is_regular_file(second));
      }
      if (std::string(situation.name) == "a file") {
        EXPECT_EQ(bytesOf(first).size(), 20u);
      }
      if (std::string(situation.name) == "a dangling link") {
        EXPECT_TRUE(fs::is_symlink(first));
      }
      std::error_code ignored;
      for (const fs::path& path : {first, second}) fs::remove(path, ignored);
    }
  }
}

TEST_F(ImageSaveTest, ANewPngTakesTheFirstFreeNameAndSaysSoWhenNoneIsLeft) {
  for (const char* taken : {"shot1.png", "shot2.png"}) std::ofstream(folder_ / taken) << "taken";
  const auto upToThree = [&](int attempt) {
    return attempt < 3 ? (folder_ / ("shot" + std::to_string(attempt + 1) + ".png")).string() : std::string{};
  };
  std::string error;
  EXPECT_EQ(engine::encodePngNewFile(noise(8, 8, 7), upToThree, &error), 2) << error;
  EXPECT_TRUE(engine::decodeImageFile((folder_ / "shot3.png").string(), &error).has_value()) << error;
  EXPECT_EQ(bytesOf(folder_ / "shot1.png").size(), 5u);

  // All three taken now: the save fails, says why, and leaves nothing behind.
  EXPECT_EQ(engine::encodePngNewFile(noise(8, 8, 8), upToThree, &error), -1);
  EXPECT_NE(error.find("taken"), std::string::npos) << error;
  EXPECT_EQ(namesIn(folder_), (std::set<std::string>{"shot1.png", "shot2.png", "shot3.png"}));
}
