#include "engine/scene/render_target.h"

#include <memory>
#include <utility>

#include "engine/core/log.h"
#include "engine/director.h"
#include "engine/trace.h"

namespace engine {
namespace {

// What a save's worker leaves for the game's thread.
struct SaveOutcome {
  bool ok = false;
  std::string path;
  std::string error;
};

// Back on the game's thread, once the file is in place (or known not to be): tells whoever keeps
// the folder, logs a failure, traces the save and calls `done`.
void reportSave(const Image& image, const SaveOutcome& outcome, bool keepAsTexture,
                const RenderTarget::SaveCallback& done) {
  Director& director = Director::instance();
  if (outcome.ok) {
    director.fileUtils().noteWritten(outcome.path);
    // The file's own pixels: a sprite of it shows them without decoding what was just encoded.
    if (keepAsTexture) director.textureCache().add(outcome.path, image);
  } else {
    logError("render", "cannot save \"%s\": %s", outcome.path.c_str(), outcome.error.c_str());
  }
  traceLine("save " + outcome.path + " " + std::to_string(image.width) + "x" + std::to_string(image.height) +
            (outcome.ok ? " ok" : " failed"));
  if (done) done(outcome.ok, outcome.path);
}

// Encodes and writes `image` off the game's thread with `write` (which fills in the outcome)
// from the end of the frame being stepped, and reports it when the director collects the work.
void saveInBackground(Image image, std::function<void(const Image&, SaveOutcome&)> write, bool keepAsTexture,
                      RenderTarget::SaveCallback done) {
  // Shared by the worker and the finish, which runs only after the worker has ended.
  auto pixels = std::make_shared<const Image>(std::move(image));
  auto outcome = std::make_shared<SaveOutcome>();
  // Started once the frame has drawn, so the worker does not compete with this frame's drawing.
  Director::instance().runAfterDraw(
      [pixels, outcome, write = std::move(write), keepAsTexture, done = std::move(done)]() mutable {
        Director::instance().backgroundWork().start(
            [pixels, outcome, write = std::move(write)] { write(*pixels, *outcome); },
            [pixels, outcome, keepAsTexture, done = std::move(done)] {
              reportSave(*pixels, *outcome, keepAsTexture, done);
            });
      });
}

// A save that cannot start: one error, the trace's failed line, and `done` told after the draw,
// as a save that failed on the disk would tell it.
void refuseSave(const std::string& path, bool named, int width, int height, RenderTarget::SaveCallback done) {
  const char* why = named ? "its pixels cannot be read (renderer replaced, or read failed)" : "no file name";
  logError("render", "cannot save \"%s\": %s", path.c_str(), why);
  traceLine("save " + path + " " + std::to_string(width) + "x" + std::to_string(height) + " failed");
  Director::instance().runAfterDraw([done = std::move(done), path] {
    if (done) done(false, path);
  });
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
  // A target that goes between begin() and end() closes its drawing first, so the renderer is not
  // left drawing into a destroyed image.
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
  // Cleared even when the renderer has been replaced, so the flag does not stay set for a drawing
  // that can no longer be ended.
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
    refuseSave(path, !fileName.empty(), width_, height_, std::move(done));
    return false;
  }
  // The work owns its copy of everything: this node may be gone by the time it runs.
  saveInBackground(
      std::move(*image),
      [path](const Image& pixels, SaveOutcome& outcome) {
        outcome.path = path;
        outcome.ok = encodePngFile(pixels, path, &outcome.error);
      },
      false, std::move(done));
  return true;
}

bool RenderTarget::saveToNewFile(std::function<std::string(int attempt)> fileNames, SaveCallback done,
                                 bool keepAsTexture) {
  Director& director = Director::instance();
  const std::string folder = director.fileUtils().writablePath();
  const std::string first = fileNames ? fileNames(0) : std::string{};
  std::optional<Image> image = first.empty() ? std::nullopt : readPixels();
  if (!image) {
    refuseSave(folder + first, !first.empty(), width_, height_, std::move(done));
    return false;
  }
  saveInBackground(
      std::move(*image),
      [folder, fileNames = std::move(fileNames)](const Image& pixels, SaveOutcome& outcome) {
        const int taken = encodePngNewFile(
            pixels,
            [&](int attempt) {
              const std::string name = fileNames(attempt);
              return name.empty() ? name : folder + name;
            },
            &outcome.error);
        outcome.ok = taken >= 0;
        outcome.path = folder + (outcome.ok ? fileNames(taken) : fileNames(0));
      },
      keepAsTexture, std::move(done));
  return true;
}

}  // namespace engine
