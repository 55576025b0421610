// Drawing nodes into a render target and saving it as a PNG.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/backend/null/null_renderer.h"
#include "engine/scene/render_target.h"
#include "engine/trace.h"
#include "render_support.h"

namespace {

using engine::Color4B;
using render_support::colorNear;
using render_support::kRed;
using render_support::solidImage;

struct SaveResult {
  int calls = 0;
  bool ok = false;
  std::string path;
};

class RenderTargetTest : public render_support::RenderTest {
 public:
  void SetUp() override {
    RenderTest::SetUp();
    traceFile_ = std::tmpfile();
    engine::enableTrace(traceFile_);
    director().fileUtils().setWrittenListener([this](const std::string& path) { written_.push_back(path); });
  }
  void TearDown() override {
    director().fileUtils().setWrittenListener(nullptr);
    engine::disableTrace();
    std::fclose(traceFile_);
    RenderTest::TearDown();
  }

  // Everything traced so far.
  std::string trace() {
    std::fflush(traceFile_);
    std::rewind(traceFile_);
    std::string text;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, traceFile_) != nullptr) text += buffer;
    return text;
  }
  engine::RenderTarget::SaveCallback recordInto(SaveResult& result) {
    return [&result](bool ok, const std::string& path) {
      ++result.calls;
      result.ok = ok;
      result.path = path;
    };
  }
  // A 64 x 32 target holding an opaque red square at its bottom-left and a half-transparent
  // orange one at its top-right; made, drawn and dropped within the call.
  bool drawAndSave(const std::string& fileName, SaveResult& result) {
    writeImage("square.png", solidImage(16, 16, kRed));
    writeImage("glass.png", solidImage(16, 16, {200, 100, 50, 128}));
    std::unique_ptr<engine::RenderTarget> target = engine::RenderTarget::create(64, 32);
    EXPECT_NE(target, nullptr);
    if (!target) return false;
    auto square = engine::Sprite::create("square.png");
    square->setAnchorPoint({0, 0});
    auto glass = engine::Sprite::create("glass.png");
    glass->setAnchorPoint({1, 1});
    glass->setPosition(64, 32);
    target->begin();
    square->visit();
    glass->visit();
    target->end();
    return target->saveToFile(fileName, recordInto(result));
  }
  int errorsNaming(const std::string& text) const {
    int count = 0;
    for (const std::string& line : logLines_) {
      if (line.find(text) != std::string::npos) ++count;
    }
    return count;
  }

 protected:
  // Files the listener of written files heard of, in order.
  std::vector<std::string> written_;

 private:
  std::FILE* traceFile_ = nullptr;
};

TEST_F(RenderTargetTest, SavesAPngWithAlphaAfterTheFrameDraws) {
  SaveResult result;
  ASSERT_TRUE(drawAndSave("snapshot.png", result));
  const std::string path = folder_ + "/snapshot.png";
  // The target is gone already; the file comes with the next frame.
  EXPECT_EQ(result.calls, 0);
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_TRUE(written_.empty());
  runScene();
  director().step(testing_support::kFrame);
  EXPECT_EQ(result.calls, 1);
  EXPECT_TRUE(result.ok);
  EXPECT_EQ(result.path, path);
  // Whoever keeps the writable folder (a browser's storage) hears of the file once it is whole.
  EXPECT_EQ(written_, std::vector<std::string>{path});

  std::string error;
  const std::optional<engine::Image> saved = engine::decodeImageFile(path, &error);
  ASSERT_TRUE(saved.has_value()) << error;
  ASSERT_EQ(saved->width, 64);
  ASSERT_EQ(saved->height, 32);
  const auto at = [&](int x, int y) { return render_support::pixelUp(*saved, x, y); };
  EXPECT_TRUE(colorNear(at(0, 0), kRed, 0));
  EXPECT_TRUE(colorNear(at(15, 15), kRed, 0));
  // Colour stays straight where the image is see-through, as the sprite's own pixels are.
  EXPECT_TRUE(colorNear(at(63, 31), {200, 100, 50, 128}, 3));
  EXPECT_TRUE(colorNear(at(48, 16), {200, 100, 50, 128}, 3));
  EXPECT_EQ(at(32, 16).a, 0);
  EXPECT_EQ(at(16, 0).a, 0);
  EXPECT_NE(trace().find("save " + path + " 64x32 ok"), std::string::npos) << trace();
  // Later frames do not save again.
  director().step(testing_support::kFrame);
  EXPECT_EQ(result.calls, 1);
}

TEST_F(RenderTargetTest, BeginDoesNotClearWhatWasDrawnBefore) {
  writeImage("square.png", solidImage(8, 8, kRed));
  writeImage("blue.png", solidImage(8, 8, render_support::kBlue));
  std::unique_ptr<engine::RenderTarget> target = engine::RenderTarget::create(16, 8);
  ASSERT_NE(target, nullptr);
  auto red = engine::Sprite::create("square.png");
  red->setAnchorPoint({0, 0});
  auto blue = engine::Sprite::create("blue.png");
  blue->setAnchorPoint({0, 0});
  blue->setPosition(8, 0);
  target->begin();
  red->visit();
  target->end();
  director().step(testing_support::kFrame);  // a frame drawn in between goes to the screen only
  target->begin();
  blue->visit();
  target->end();
  const std::optional<engine::Image> pixels = target->readPixels();
  ASSERT_TRUE(pixels.has_value());
  EXPECT_TRUE(colorNear(render_support::pixelUp(*pixels, 0, 0), kRed, 0));
  EXPECT_TRUE(colorNear(render_support::pixelUp(*pixels, 15, 7), render_support::kBlue, 0));
}

TEST_F(RenderTargetTest, AFailedSaveReportsFalseAndNamesThePath) {
  // Root may write anywhere, so "unwritable" means a path that cannot be a file: a directory
  // under a plain file, and a device.
  std::ofstream(folder_ + "/plain-file") << "not a folder";
  const struct {
    const char* name;
    std::string writableDir;
    std::string fileName;
  } cases[] = {
      {"no such directory", folder_ + "/plain-file/", "snapshot.png"},
      {"a device", "/dev/", "full"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.fileName == "full" && !std::filesystem::exists("/dev/full")) continue;
    logLines_.clear();
    director().fileUtils().setWritablePath(c.writableDir);
    SaveResult result;
    drawAndSave(c.fileName, result);
    director().step(testing_support::kFrame);
    const std::string path = c.writableDir + c.fileName;
    EXPECT_EQ(result.calls, 1);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.path, path);
    EXPECT_EQ(errorsNaming(path), 1);
    EXPECT_NE(trace().find("save " + path + " 64x32 failed"), std::string::npos);
    EXPECT_TRUE(written_.empty());
  }
}

TEST_F(RenderTargetTest, SavesOnTheNullRendererToo) {
  director().setRenderer(std::make_unique<engine::NullRenderer>());
  renderer_ = nullptr;
  std::unique_ptr<engine::RenderTarget> target = engine::RenderTarget::create(20, 10);
  ASSERT_NE(target, nullptr);
  SaveResult result;
  ASSERT_TRUE(target->saveToFile("logic.png", recordInto(result)));
  target.reset();
  director().step(testing_support::kFrame);
  ASSERT_TRUE(result.ok);
  const std::optional<engine::Image> saved = engine::decodeImageFile(folder_ + "/logic.png", nullptr);
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->width, 20);
  EXPECT_EQ(saved->height, 10);
  EXPECT_EQ(render_support::pixelUp(*saved, 5, 5).a, 0);
}

TEST_F(RenderTargetTest, ATargetOfAReplacedRendererSavesNothing) {
  std::unique_ptr<engine::RenderTarget> target = engine::RenderTarget::create(20, 10);
  ASSERT_NE(target, nullptr);
  useHeadless(kWidth, kHeight);
  SaveResult result;
  EXPECT_FALSE(target->saveToFile("stale.png", recordInto(result)));
  director().step(testing_support::kFrame);
  EXPECT_EQ(result.calls, 1);
  EXPECT_FALSE(result.ok);
  EXPECT_FALSE(std::filesystem::exists(folder_ + "/stale.png"));
  EXPECT_EQ(errorsNaming(folder_ + "/stale.png"), 1);
}

}  // namespace
