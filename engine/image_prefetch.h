#pragma once

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/image.h"
#include "engine/image_coverage.h"

namespace engine {

// Decodes image files on a few worker threads before the game asks for them, so that a
// scene's images decode side by side, and while the window is still opening, rather than one
// after another while the player waits for the first frame. Decoding and measuring which texels
// show happen off the main thread; textures are still made there, when the game loads the file. The installed image
// codec must stay while decodes run (Director::setImageCodec waits for them).
class ImagePrefetch {
 public:
  struct Decoded {
    std::optional<Image> image;
    // Which of the image's texels show, measured beside the decode: a renderer that trims
    // quads by it need not scan the pixels on the game's thread (Renderer::createMeasuredTexture).
    std::optional<ImageCoverage> coverage;
    std::string error;  // why there is no image
  };

  ImagePrefetch() = default;
  // Waits for the decodes under way; those not begun are dropped.
  ~ImagePrefetch();
  ImagePrefetch(const ImagePrefetch&) = delete;
  ImagePrefetch& operator=(const ImagePrefetch&) = delete;

  // Queues the files at `paths` (full paths) that are not queued or decoded already, and starts
  // workers for them.
  void start(const std::vector<std::string>& paths);
  // The decode of `path`, if it was queued, handed over and forgotten: waits while it is under
  // way, decoding queued paths itself meanwhile. A path still waiting in the queue is taken off it and nothing is
  // returned: the caller, who needs it now, decodes it sooner itself.
  std::optional<Decoded> take(const std::string& path);
  // Waits until every path queued so far is decoded and waiting to be taken.
  void waitForDecodes();
  // Drops every result and queued path, after the decodes under way.
  void clear();
  // Paths queued, under way or decoded and not yet taken.
  std::size_t pending() const;

 private:
  void work();
  // Decodes the first queued path, unlocked meanwhile, and stores the result. Needs `lock` held
  // and the queue not empty.
  void decodeNext(std::unique_lock<std::mutex>& lock);
  void joinWorkers();

  mutable std::mutex mutex_;
  std::condition_variable decoded_;
  std::deque<std::string> queue_;
  // Every path queued: no value while it waits or decodes.
  std::map<std::string, std::optional<Decoded>> slots_;
  std::vector<std::thread> workers_;
  int running_ = 0;  // workers still pulling from the queue
};

}  // namespace engine
