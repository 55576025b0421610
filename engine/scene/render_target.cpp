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

void writeNewSnapshot(const Image& image, const std::string& folder,
                      const std::function<std::string(int attempt)>& fileNames,
                      const RenderTarget::SaveCallback& done) {
  std::string error;
  const int taken = encodePngNewFile(
      image,
      [&](int attempt) {
        const std::string name = fileNames(attempt);
        return name.empty() ? name : folder + name;
      },
      &error);
  const bool ok = taken >= 0;
  const std::string path = folder + (ok ? fileNames(taken) : fileNames(0));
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
  Renderer& renderer = Director::instance().renderer();
  const RenderTargetHandle handle = renderer.createRenderTarget(width, height);
  if (handle == 0) {
    logError("render", "cannot make a %dx%d render target", width, height);
    return nullptr;
  }
  // The constructor is private: the target only exists with a handle.
  return std::unique_ptr<RenderTarget>(new RenderTarget(&renderer, handle, width, height));
}

RenderTarget::RenderTarget(Renderer* renderer, RenderTargetHandle handle, int width, int height)
    : renderer_(renderer), handle_(handle), width_(width), height_(height) {
  setContentSize({static_cast<float>(width), static_cast<float>(height)});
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
  renderer->beginRenderTarget(handle_, {static_cast<float>(width_), static_cast<float>(height_)});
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

bool RenderTarget::saveToNewFile(std::function<std::string(int attempt)> fileNames, SaveCallback done) {
  Director& director = Director::instance();
  const std::string folder = director.fileUtils().writablePath();
  const std::string first = fileNames ? fileNames(0) : std::string{};
  std::optional<Image> image = first.empty() ? std::nullopt : readPixels();
  if (!image) {
    const std::string path = folder + first;
    const char* why = first.empty() ? "no file name" : "its pixels cannot be read (renderer replaced, or read failed)";
    logError("render", "cannot save \"%s\": %s", path.c_str(), why);
    traceLine("save " + path + " " + std::to_string(width_) + "x" + std::to_string(height_) + " failed");
    director.runAfterDraw([done = std::move(done), path] {
      if (done) done(false, path);
    });
    return false;
  }
  director.runAfterDraw([image = std::move(*image), folder, fileNames = std::move(fileNames),
                         done = std::move(done)] { writeNewSnapshot(image, folder, fileNames, done); });
  return true;
}

}  // namespace engine
