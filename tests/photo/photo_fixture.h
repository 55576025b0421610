#pragma once

// The photo scene on a launch-fresh game, with a scratch writable directory for the snapshots
// and, for the tests that read pixels, the headless software renderer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/render_support.h"
#include "engine/image.h"
#include "photo/camera_view.h"
#include "photo/camera_view_tables.h"
#include "support/scratch_game_test.h"

namespace photo_test {

class PhotoTest : public testing_support::ScratchGameTest {
 protected:
  void TearDown() override {
    ScratchGameTest::TearDown();
    director().setRenderer(nullptr);
  }

  // Draws through the headless software renderer at `width` x `height` pixels and points.
  void useSoftwareRenderer(int width, int height) {
    renderer_ = render_support::installHeadless(width, height);
    director().setVisibleSize({static_cast<float>(width), static_cast<float>(height)});
  }

  // Runs a new photo scene for `car` and returns its layer.
  CameraView* openPhotoScene(int car) {
    CARNO = car;
    director().runWithScene(CameraView::createScene());
    view = runningLayer<CameraView>();
    return view;
  }

  // The middle of `node`'s box, in world points.
  static engine::Vec2 centreOf(const engine::Node* node) {
    const engine::Rect box = node->boundingBox();
    const engine::Vec2 middle{box.midX(), box.midY()};
    return node->parent() != nullptr ? node->parent()->convertToWorldSpace(middle) : middle;
  }
  // A finger down and up on the middle of `node`, delivered in the next frame.
  void tapNode(const engine::Node* node) { tap(centreOf(node)); }
  // Taps the camera and steps until the snapshot has been drawn, saved and shown (half a
  // second after its capture).
  void takeSnapshot() {
    tapNode(view->cameraButton);
    frames(2);
    advance(photo::kPhotoShowDelay);
  }

  // A file of the scratch writable directory.
  std::string file(const std::string& name) const { return folder_ + name; }
  bool exists(const std::string& name) const { return std::filesystem::exists(file(name)); }
  std::optional<engine::Image> readPng(const std::string& name) const {
    std::string error;
    std::optional<engine::Image> image = engine::decodeImageFile(file(name), &error);
    EXPECT_TRUE(image.has_value()) << name << ": " << error;
    return image;
  }
  int linesNaming(const std::string& text) const {
    int count = 0;
    for (const std::string& line : logLines_) count += line.find(text) != std::string::npos ? 1 : 0;
    return count;
  }

  engine::SdlRenderer* renderer_ = nullptr;
  CameraView* view = nullptr;
};

}  // namespace photo_test
