#include "engine/image_prefetch.h"

#include <algorithm>
#include <utility>

#include "engine/director.h"
#include "engine/worker_threads.h"

namespace engine {
namespace {

// A few threads are enough to hide the decoding of a scene; more would only compete with the
// game's own thread on a small machine.
int workerLimit() {
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(cores - 1, 1, 4);
}

}  // namespace

ImagePrefetch::~ImagePrefetch() { clear(); }

void ImagePrefetch::start(const std::vector<std::string>& paths) {
  if constexpr (!kWorkerThreads) return;
  std::unique_lock lock(mutex_);
  for (const std::string& path : paths) {
    if (path.empty() || slots_.count(path) != 0) continue;
    slots_.emplace(path, std::nullopt);
    queue_.push_back(path);
  }
  if (running_ == 0 && !workers_.empty()) {
    // Every earlier worker has found the queue empty and is ending.
    lock.unlock();
    joinWorkers();
    lock.lock();
  }
  const int wanted = std::min(workerLimit(), static_cast<int>(queue_.size()));
  for (; running_ < wanted; ++running_) workers_.emplace_back([this] { work(); });
}

void ImagePrefetch::work() {
  std::unique_lock lock(mutex_);
  while (!queue_.empty()) decodeNext(lock);
  --running_;
  lock.unlock();
  // The codec stays while workers run (setImageCodec waits for them).
  if (ImageCodec* codec = Director::instance().imageCodec()) codec->releaseThread();
}

void ImagePrefetch::decodeNext(std::unique_lock<std::mutex>& lock) {
  const std::string path = std::move(queue_.front());
  queue_.pop_front();
  lock.unlock();
  Decoded decoded;
  decoded.image = decodeImageFile(path, &decoded.error);
  if (decoded.image) decoded.coverage = measureCoverage(*decoded.image);
  lock.lock();
  // Dropped by clear() meanwhile: the result goes too.
  if (auto slot = slots_.find(path); slot != slots_.end()) slot->second = std::move(decoded);
  decoded_.notify_all();
}

std::optional<ImagePrefetch::Decoded> ImagePrefetch::take(const std::string& path) {
  std::unique_lock lock(mutex_);
  auto slot = slots_.find(path);
  if (slot == slots_.end()) return std::nullopt;
  if (!slot->second) {
    if (auto queued = std::find(queue_.begin(), queue_.end(), path); queued != queue_.end()) {
      queue_.erase(queued);
      slots_.erase(slot);
      return std::nullopt;
    }
    // Under way on a worker. Rather than wait idle (a worker woken on a cold core can be slower
    // than the caller), the caller decodes what is still queued meanwhile.
    const auto ready = [&] {
      slot = slots_.find(path);
      return slot == slots_.end() || slot->second.has_value();
    };
    while (!ready()) {
      if (queue_.empty()) {
        decoded_.wait(lock, ready);
        break;
      }
      decodeNext(lock);
    }
    if (slot == slots_.end()) return std::nullopt;
  }
  std::optional<Decoded> decoded = std::move(slot->second);
  slots_.erase(slot);
  return decoded;
}

void ImagePrefetch::waitForDecodes() {
  std::unique_lock lock(mutex_);
  decoded_.wait(lock, [this] {
    return queue_.empty() &&
           std::all_of(slots_.begin(), slots_.end(), [](const auto& slot) { return slot.second.has_value(); });
  });
}

void ImagePrefetch::clear() {
  {
    const std::lock_guard lock(mutex_);
    queue_.clear();
  }
  joinWorkers();
  const std::lock_guard lock(mutex_);
  slots_.clear();
}

std::size_t ImagePrefetch::pending() const {
  const std::lock_guard lock(mutex_);
  return slots_.size();
}

void ImagePrefetch::joinWorkers() {
  std::vector<std::thread> workers;
  {
    const std::lock_guard lock(mutex_);
    workers.swap(workers_);
  }
  for (std::thread& worker : workers) worker.join();
}

}  // namespace engine
