// What a photo costs at each size it is taken at: the frame that draws and reads the snapshot,
// the frames after it (the save runs on a worker meanwhile, as in a player's window), the PNG
// encoding on its own and the file's size. Headless, on the software renderer, the photo booth
// of car 1 with the car standing; the sizes side by side in one run, each taken several times.
//
//   photo_capture_bench [--runs=N] [--keep=DIR]
//
// Prints, per size: the capture frame's time, the slowest of the five frames after it and a
// plain frame of the booth before the tap (median and range over the runs), the encoding's time
// (median and range) and the PNG's bytes. --keep copies each size's photo into DIR.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/art_density.h"
#include "app/scene_routes.h"
#include "engine/backend/sdl/sdl_image_codec.h"
#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/core/log.h"
#include "engine/director.h"
#include "engine/image.h"
#include "photo/camera_view.h"
#include "photo/camera_view_tables.h"
#include "shell/globals.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kDt = 1.0 / 60.0;

struct PhotoSize {
  const char* name;
  float width, height;  // the visible size in points, as `glimmora --size WxH` opens it
  float pixelsPerPoint;
};

struct Spread {
  double median = 0, low = 0, high = 0;
};

Spread spreadOf(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  if (values.empty()) return {};
  return {values[values.size() / 2], values.front(), values.back()};
}

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double timedStep() {
  const Clock::time_point start = Clock::now();
  engine::Director::instance().step(kDt);
  return millisecondsSince(start);
}

struct Run {
  double plainFrame = 0, captureFrame = 0, slowestAfter = 0;
  std::string photo;  // its path, once saved
};

// One photo of `size` in a fresh booth, in folder `writable`.
Run takePhoto(const PhotoSize& size, const std::string& writable) {
  engine::Director& director = engine::Director::instance();
  director.reset();
  director.setVisibleSize({size.width, size.height});
  director.fileUtils().setSearchPaths({GLIMMORA_ASSET_DIR});
  director.fileUtils().setWritablePath(writable);
  std::string error;
  auto renderer =
      engine::SdlRenderer::createHeadless(static_cast<int>(std::lround(size.width * size.pixelsPerPoint)),
                                          static_cast<int>(std::lround(size.height * size.pixelsPerPoint)), &error);
  if (!renderer) {
    std::fprintf(stderr, "photo_capture_bench: no renderer: %s\n", error.c_str());
    std::exit(1);
  }
  director.setRenderer(std::move(renderer));
  director.setPixelsPerPoint(size.pixelsPerPoint);
  app::chooseArtDensity(director.visibleSize(), size.pixelsPerPoint);
  // As a player's window: frames run on while the photo is written.
  director.setWaitForBackgroundWork(false);
  app::installSceneRoutes();
  resetGlobals();
  CARNO = 1;
  director.runWithScene(CameraView::createScene());
  for (int frame = 0; frame < 90; ++frame) director.step(kDt);  // the car stands in the middle

  Run run;
  std::vector<double> plain;
  for (int frame = 0; frame < 9; ++frame) plain.push_back(timedStep());
  run.plainFrame = spreadOf(plain).median;
  const engine::Vec2 camera{photo::kCameraPoint.x * size.width / 1024.0f, photo::kCameraPoint.y * size.height / 768.0f};
  director.injectTouchBegan(camera);
  director.injectTouchEnded(camera);
  timedStep();                     // the tap
  run.captureFrame = timedStep();  // the snapshot drawn, read and handed to the worker
  for (int frame = 0; frame < 5; ++frame) run.slowestAfter = std::max(run.slowestAfter, timedStep());
  for (int frame = 0; frame < 600 && SNAP == 0; ++frame) director.step(kDt);
  director.setWaitForBackgroundWork(true);
  director.step(kDt);
  if (SNAP == 0) {
    std::fprintf(stderr, "photo_capture_bench: no photo saved at %s\n", size.name);
    std::exit(1);
  }
  run.photo = writable + "screenshot" + std::to_string(SNAP) + ".png";
  director.setRenderer(nullptr);
  return run;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 7;
  std::string keep;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--runs=", 7) == 0) {
      runs = std::max(1, std::atoi(argv[i] + 7));
    } else if (std::strncmp(argv[i], "--keep=", 7) == 0) {
      keep = argv[i] + 7;
    } else {
      std::fprintf(stderr, "usage: photo_capture_bench [--runs=N] [--keep=DIR]\n");
      return 2;
    }
  }
  engine::setLogEcho(false);
  engine::Director::instance().setImageCodec(std::make_unique<engine::SdlImageCodec>());
  const PhotoSize sizes[] = {
      {"1024x768 at 1 pixel a point", 1024, 768, 1.0f},
      {"2048x1536 points (headless --size 2048x1536)", 2048, 1536, 1.0f},
      {"1024x768 points at 2 pixels a point", 1024, 768, 2.0f},
  };
  const std::filesystem::path scratch = std::filesystem::temp_directory_path() / "glimmora-photo-bench";
  std::printf("%-46s %11s  %-22s %-22s %-22s %-22s %9s\n", "photo", "pixels", "plain frame ms", "capture frame ms",
              "slowest next 5 ms", "PNG encode ms", "PNG bytes");
  for (const PhotoSize& size : sizes) {
    std::vector<double> plain, capture, after, encode;
    std::uintmax_t bytes = 0;
    int width = 0, height = 0;
    for (int r = 0; r < runs; ++r) {
      std::filesystem::remove_all(scratch);
      std::filesystem::create_directories(scratch);
      const Run run = takePhoto(size, scratch.string() + "/");
      plain.push_back(run.plainFrame);
      capture.push_back(run.captureFrame);
      after.push_back(run.slowestAfter);
      bytes = std::filesystem::file_size(run.photo);
      std::string error;
      const std::optional<engine::Image> image = engine::decodeImageFile(run.photo, &error);
      if (!image) {
        std::fprintf(stderr, "photo_capture_bench: %s\n", error.c_str());
        return 1;
      }
      width = image->width;
      height = image->height;
      const Clock::time_point start = Clock::now();
      if (!engine::encodePngFile(*image, scratch.string() + "/again.png", &error)) {
        std::fprintf(stderr, "photo_capture_bench: %s\n", error.c_str());
        return 1;
      }
      encode.push_back(millisecondsSince(start));
      if (!keep.empty() && r == 0) {
        std::filesystem::create_directories(keep);
        std::filesystem::copy_file(
            run.photo,
            std::filesystem::path(keep) / ("photo_" + std::to_string(width) + "x" + std::to_string(height) + ".png"),
            std::filesystem::copy_options::overwrite_existing);
      }
    }
    const auto show = [](const Spread& s) {
      char text[64];
      std::snprintf(text, sizeof text, "%.1f (%.1f..%.1f)", s.median, s.low, s.high);
      return std::string(text);
    };
    std::printf("%-46s %5dx%-5d  %-22s %-22s %-22s %-22s %9ju\n", size.name, width, height,
                show(spreadOf(plain)).c_str(), show(spreadOf(capture)).c_str(), show(spreadOf(after)).c_str(),
                show(spreadOf(encode)).c_str(), bytes);
  }
  std::filesystem::remove_all(scratch);
  return 0;
}
