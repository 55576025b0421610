#include "engine/backend/sdl/turned_fill.h"

#include <algorithm>
#include <cmath>
#include <thread>

namespace engine {
namespace {

// A batch covering at least this many pixels is filled on two threads.
constexpr long long kSharedPixels = 128 * 1024;
// Corners this far (pixels) from a parallelogram still make one, as float corners do.
constexpr double kShapeTolerance = 0.25;
constexpr float kTexTolerance = 1e-5f;

std::uint32_t div255(std::uint32_t value) { return (value + 1 + (value >> 8)) >> 8; }

int floorPixel(double value) { return static_cast<int>(std::floor(std::clamp(value, -1.0e7, 1.0e7))); }

}  // namespace

bool TurnedFill::add(const Quad& quad, const Letterbox& box, const TexelPlane& texels, BlendMode blend) {
  const Vertex* c = quad.corners;
  if (!(c[0].color == c[1].color && c[0].color == c[2].color && c[0].color == c[3].color)) return false;
  if (std::fabs(c[0].v - c[1].v) > kTexTolerance || std::fabs(c[3].v - c[2].v) > kTexTolerance ||
      std::fabs(c[0].u - c[3].u) > kTexTolerance || std::fabs(c[1].u - c[2].u) > kTexTolerance) {
    return false;
  }
  if (texels.texels == nullptr || texels.width <= 0 || texels.height <= 0) return false;
  double px[4], py[4];
  for (int i = 0; i < 4; ++i) {
    px[i] = box.pixelX(c[i].position.x);
    py[i] = box.pixelY(c[i].position.y);
    if (!std::isfinite(px[i]) || !std::isfinite(py[i])) return false;
  }
  // From the top-left corner (3): s runs along the top edge to corner 2, t down to corner 0.
  const double ax = px[2] - px[3], ay = py[2] - py[3];
  const double bx = px[0] - px[3], by = py[0] - py[3];
  if (std::fabs(px[3] + ax + bx - px[1]) > kShapeTolerance || std::fabs(py[3] + ay + by - py[1]) > kShapeTolerance) {
    return false;
  }
  const double det = ax * by - ay * bx;
  if (std::fabs(det) < 1e-6) return false;
  Job job;
  job.texels = texels;
  job.sPerX = by / det;
  job.sPerY = -bx / det;
  job.s0 = -(px[3] * by - py[3] * bx) / det;
  job.tPerX = -ay / det;
  job.tPerY = ax / det;
  job.t0 = -(ax * py[3] - ay * px[3]) / det;
  const double w = texels.width, h = texels.height;
  const double u3 = c[3].u, du = static_cast<double>(c[2].u) - c[3].u;
  const double v3 = c[3].v, dv = static_cast<double>(c[0].v) - c[3].v;
  job.x0 = w * (u3 + du * job.s0);
  job.xPerX = w * du * job.sPerX;
  job.xPerY = w * du * job.sPerY;
  job.y0 = h * (v3 + dv * job.t0);
  job.yPerX = h * dv * job.tPerX;
  job.yPerY = h * dv * job.tPerY;
  const auto lastTexel = [](double edge, int size) {
    return std::clamp(static_cast<int>(std::ceil(edge * size - 1e-4)) - 1, 0, size - 1);
  };
  const auto firstTexel = [](double edge, int size) {
    return std::clamp(static_cast<int>(std::floor(edge * size + 1e-4)), 0, size - 1);
  };
  job.texelLeft = firstTexel(std::min(c[3].u, c[2].u), texels.width);
  job.texelRight = lastTexel(std::max(c[3].u, c[2].u), texels.width);
  job.texelTop = firstTexel(std::min(c[3].v, c[0].v), texels.height);
  job.texelBottom = lastTexel(std::max(c[3].v, c[0].v), texels.height);
  const double minX = std::min({px[0], px[1], px[2], px[3]}), maxX = std::max({px[0], px[1], px[2], px[3]});
  const double minY = std::min({py[0], py[1], py[2], py[3]}), maxY = std::max({py[0], py[1], py[2], py[3]});
  job.bounds = {floorPixel(minX), floorPixel(minY), floorPixel(maxX) + 1, floorPixel(maxY) + 1};
  job.red = c[0].color.r;
  job.green = c[0].color.g;
  job.blue = c[0].color.b;
  job.alpha = c[0].color.a;
  // SDL's software renderer has no premultiplied blending and draws it as straight alpha; so
  // does this fill.
  job.additive = blend == BlendMode::Additive;
  if (job.alpha == 0) return true;
  jobs_.push_back(job);
  return true;
}

void TurnedFill::fillRows(const Job& job, const PixelPlane& target, const PixelBox& clip) {
  const PixelBox area = job.bounds.intersected(clip).intersected({0, 0, target.width, target.height});
  if (area.empty()) return;
  const TexelPlane& tex = job.texels;
  for (int y = area.y0; y < area.y1; ++y) {
    const double cy = y + 0.5;
    const double sRow = job.s0 + job.sPerY * cy, tRow = job.t0 + job.tPerY * cy;
    const double xRow = job.x0 + job.xPerY * cy, yRow = job.y0 + job.yPerY * cy;
    std::uint32_t* row = target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch;
    for (int x = area.x0; x < area.x1; ++x) {
      const double cx = x + 0.5;
      const double s = sRow + job.sPerX * cx, t = tRow + job.tPerX * cx;
      if (s < 0.0 || s >= 1.0 || t < 0.0 || t >= 1.0) continue;
      const int tx = std::clamp(static_cast<int>(std::floor(xRow + job.xPerX * cx)), job.texelLeft, job.texelRight);
      const int ty = std::clamp(static_cast<int>(std::floor(yRow + job.yPerX * cx)), job.texelTop, job.texelBottom);
      const std::uint32_t texel = tex.texels[static_cast<std::ptrdiff_t>(ty) * tex.pitch + tx];
      const std::uint32_t a = div255((tex.hasAlpha ? texel >> 24 : 255u) * job.alpha);
      if (a == 0) continue;
      const std::uint32_t sr = div255(((texel >> 16) & 255u) * job.red);
      const std::uint32_t sg = div255(((texel >> 8) & 255u) * job.green);
      const std::uint32_t sb = div255((texel & 255u) * job.blue);
      const std::uint32_t d = row[x];
      const std::uint32_t dr = (d >> 16) & 255u, dg = (d >> 8) & 255u, db = d & 255u, da = d >> 24;
      std::uint32_t r, g, b, outA;
      if (job.additive) {
        r = std::min(255u, dr + div255(sr * a));
        g = std::min(255u, dg + div255(sg * a));
        b = std::min(255u, db + div255(sb * a));
        outA = da;
      } else {
        r = div255(sr * a + dr * (255u - a));
        g = div255(sg * a + dg * (255u - a));
        b = div255(sb * a + db * (255u - a));
        outA = a + div255(da * (255u - a));
      }
      row[x] = (outA << 24) | (r << 16) | (g << 8) | b;
    }
  }
}

void TurnedFill::flush(const PixelPlane& target, const PixelBox& clip) {
  if (jobs_.empty()) return;
  long long pixels = 0;
  PixelBox rows;
  for (const Job& job : jobs_) {
    const PixelBox shown = job.bounds.intersected(clip);
    pixels += shown.area();
    rows = rows.united(shown);
  }
  const auto fillAll = [this, &target](const PixelBox& part) {
    for (const Job& job : jobs_) fillRows(job, target, part);
  };
  if (pixels >= kSharedPixels && rows.y1 - rows.y0 >= 2 && std::thread::hardware_concurrency() >= 2) {
    // Two bands of rows, each all the quads in order: no pixel is touched by both threads.
    const int middle = rows.y0 + (rows.y1 - rows.y0) / 2;
    std::thread top([&] { fillAll({clip.x0, clip.y0, clip.x1, middle}); });
    fillAll({clip.x0, middle, clip.x1, clip.y1});
    top.join();
  } else {
    fillAll(clip);
  }
  jobs_.clear();
}

}  // namespace engine
