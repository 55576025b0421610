#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/image.h"
#include "engine/renderer.h"
#include "engine/scene/node.h"

namespace engine {

// An off-screen image that game code draws nodes into and saves as a PNG with alpha. It is a
// node so the scene can own it, but it shows nothing itself.
class RenderTarget : public Node {
 public:
  // Called once per save: whether the file was written, and its full path.
  using SaveCallback = std::function<void(bool ok, const std::string& fullPath)>;

  // A transparent image of `width` x `height` pixels on the director's current renderer;
  // null (and a logged error) when the renderer cannot make it.
  static std::unique_ptr<RenderTarget> create(int width, int height);
  // The same, `points` in size as nodes see it, drawn onto `pixelWidth` x `pixelHeight` pixels:
  // a photo at the screen's own pixels of a picture laid out in points.
  static std::unique_ptr<RenderTarget> create(Size points, int pixelWidth, int pixelHeight);
  ~RenderTarget() override;

  const char* className() const override { return "RenderTarget"; }

  // Sends the director's drawing into this image, without clearing it, until end(): world
  // points (0, 0)..(its size in points) cover its pixels, so someNode->visit() draws as on
  // screen.
  void begin();
  void end();

  // Saves what has been drawn so far at the writable directory + `fileName`. The pixels are
  // taken now and encoded and written on a worker; the save is traced and `done` called after a
  // frame draws once the file is in place: the current frame (between frames: the next one)
  // unless the director lets its frames run ahead of background work. The target may go as
  // soon as this returns.
  // A failed write logs one error naming the path and reports false. Returns false when the
  // save is known to fail already (no name, or the renderer was replaced since create); `done`
  // still hears of it, after the frame draws like any other outcome.
  bool saveToFile(const std::string& fileName, SaveCallback done = {});
  // Saves as saveToFile does, but as a new file that replaces nothing: under the first of the
  // writable directory + `fileNames(0)`, `fileNames(1)`, ... at which nothing stands when the
  // file is written (another program may have taken a name since this call). `fileNames`
  // returns "" when no name is left. `done` hears the full path of the name taken. With
  // `keepAsTexture`, the saved pixels wait in the texture cache under that path (before `done`),
  // so showing the new file decodes nothing; the caller removes them when done with them.
  // `fileNames` is called on the worker.
  bool saveToNewFile(std::function<std::string(int attempt)> fileNames, SaveCallback done = {},
                     bool keepAsTexture = false);

  // What has been drawn so far, straight alpha; nothing when the renderer has changed since.
  std::optional<Image> readPixels() const;
  int pixelWidth() const { return width_; }
  int pixelHeight() const { return height_; }

 private:
  RenderTarget(Renderer* renderer, RenderTargetHandle handle, Size points, int width, int height);
  // The renderer that made the target, while it is still the director's.
  Renderer* liveRenderer() const;

  Renderer* renderer_;
  RenderTargetHandle handle_;
  int width_;
  int height_;
  bool drawing_ = false;
};

}  // namespace engine
