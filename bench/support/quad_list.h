#pragma once

// Where a frame's time goes, at a glance: its quads in drawing order with the pixels each covers.
#include <algorithm>
#include <cstdio>

#include "bench/support/frame_capture.h"
#include "bench/support/scene_run.h"

namespace bench_support {

// Prints the quads of the first captured frame, in drawing order: texture size, blend, whether
// the image is opaque, the pixels the quad covers (its bounding box on the 1024 x 768 picture)
// and its alpha; then the pixels of each kind.
inline void printQuads(const CapturedFrames& frames) {
  const bench_support::DrawnFrame& frame = frames.frames.front();
  double blended = 0, additive = 0, opaque = 0;
  for (std::size_t i = 0; i < frame.size(); ++i) {
    const engine::Quad& quad = frame[i].quad;
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    for (const engine::Vertex& corner : quad.corners) {
      left = std::min(left, corner.position.x);
      right = std::max(right, corner.position.x);
      bottom = std::min(bottom, corner.position.y);
      top = std::max(top, corner.position.y);
    }
    const double pixels = std::max(0.0f, std::min(right, float{kWidth}) - std::max(left, 0.0f)) *
                          std::max(0.0f, std::min(top, float{kHeight}) - std::max(bottom, 0.0f));
    const auto image = frames.images.find(frame[i].texture);
    int width = 0, height = 0;
    bool solid = frame[i].texture == 0;
    if (image != frames.images.end()) {
      width = image->second.width;
      height = image->second.height;
      solid = true;
      for (std::size_t a = 3; a < image->second.rgba.size() && solid; a += 4) solid = image->second.rgba[a] == 255;
    }
    const bool full = quad.corners[0].color.a == 255;
    const char* blend = frame[i].blend == engine::BlendMode::Additive ? "add" : "alpha";
    std::printf("%3zu  %4d x %-4d %-5s %-6s alpha %3d  %9.0f px\n", i, width, height, blend, solid ? "opaque" : "",
                quad.corners[0].color.a, pixels);
    if (frame[i].blend == engine::BlendMode::Additive) {
      additive += pixels;
    } else if (solid && full) {
      opaque += pixels;
    } else {
      blended += pixels;
    }
  }
  std::printf("%zu quads; pixels: %.0f unblended, %.0f blended, %.0f added (the picture is %d)\n", frame.size(), opaque,
              blended, additive, kWidth * kHeight);
}

}  // namespace bench_support
