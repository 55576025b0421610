#include "engine/scene/render_target.h"

#include "engine/core/log.h"
#include "engine/director.h"
#include "engine/trace.h"

namespace engine {
namespace {

void writeSnapshot(const Image& image, const std::string& path, const RenderTarget::SaveCallback& done) {
  std::string error;
  const bool ok = encodePngFile(image, path, &error);
  if (ok) {
    Director::instance().fileUtils().noteWritten(path);
  } else {
    logError("render", "cannot save \"%s\": %s", path.c_str(), error.c_str());
  }
  traceLine("save " + path + " " + std::to_string(image.width) + "x" + std::to_string(image.height) +
            (ok ? " ok" : " failed"));
  if (done) done(ok, path);
}

}  // namespace

std::unique_ptr<RenderTarget> RenderTarget::create(int width, int height) {
  return create({static_cast<float>(width), static_cast<float>(height)}, width, height);
}

std::unique_ptr<RenderTarget> RenderTarget::create(Size points, int width, int height) {
  Renderer& renderer = Director::instance().renderer();
  const RenderTargetHandle handle = renderer.createRenderTarget(width, height);
  if (handle == 0) {
    logError("render", "cannot make a %dx%d render target", width, height);
    return nullptr;
  }
  // The constructor is private: the target only exists with a handle.
  return std::unique_ptr<RenderTarget>(new RenderTarget(&renderer, handle, points, width, height));
}

RenderTarget::RenderTarget(Renderer* renderer, RenderTargetHandle handle, Size points, int width, int height)
    : renderer_(renderer), handle_(handle), width_(width), height_(height) {
  setContentSize(points);
}

RenderTarget::~RenderTarget() {
  Renderer* renderer = liveRenderer();
  if (renderer == nullptr) return;
  if (drawing_) renderer->endRenderTarget();
  renderer->destroyRenderTarget(handle_);
}

Renderer* RenderTarget::liveRenderer() const {
  // A renderer swap drops every target of the old renderer with it.
  Renderer* current = &Director::instance().renderer();
  return current == renderer_ ? current : nullptr;
}

void RenderTarget::begin() {
  Renderer* renderer = liveRenderer();
  if (renderer == nullptr || drawing_) return;
  renderer->beginRenderTarget(handle_, contentSize());
  drawing_ = true;
}

void RenderTarget::end() {
  Renderer* renderer = liveRenderer();
  if (!drawing_) return;
  drawing_ = false;
  if (renderer != nullptr) renderer->endRenderTarget();
}

std::optional<Image> RenderTarget::readPixels() const {
  Renderer* renderer = liveRenderer();
  if (renderer == nullptr) return std::nullopt;
  return renderer->readRenderTarget(handle_);
}

bool RenderTarget::saveToFile(const std::string& fileName, SaveCallback done) {
  Director& director = Director::instance();
  const std::string path = director.fileUtils().writablePath() + fileName;
  std::optional<Image> image = fileName.empty() ? std::nullopt : readPixels();
  if (!image) {
    const char* why =
        fileName.empty() ? "no file name" : "its pixels cannot be read (renderer replaced, or read failed)";
    logError("render", "cannot save \"%s\": %s", path.c_str(), why);
    traceLine("save " + path + " " + std::to_string(width_) + "x" + std::to_string(height_) + " failed");
    director.runAfterDraw([done = std::move(done), path] {
      if (done) done(false, path);
    });
    return false;
  }
  // The work owns its copy of everything: this node may be gone by the time it runs.
  director.runAfterDraw(
      [image = std::move(*image), path, done = std::move(done)] { writeSnapshot(image, path, done); });
  return true;
}

}  // namespace engine
