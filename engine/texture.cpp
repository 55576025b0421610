/*
 * Turns image names into shared textures and keeps one entry for each key. A load first asks the
 * names remembered on the entries, then the resolved path, and only then takes a decode begun
 * ahead or decodes on the spot and hands the pixels to the director's renderer. Remembered names
 * count only while the file utils' generation is the one they were recorded under. A prefetch
 * either starts decodes, queues names while decodes are held back, or puts a loaded texture in
 * `held_`, whose extra reference keeps `releaseUnused` from dropping it until the next load.
 */
#include "engine/texture.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/director.h"
#include "engine/texture_density.h"

namespace engine {

// A density of 0 or less becomes 1, because `size` divides by it.
Texture::Texture(std::string path, int width, int height, TextureHandle handle, bool placeholder, int density)
    : path_(std::move(path)),
      width_(width),
      height_(height),
      handle_(handle),
      placeholder_(placeholder),
      density_(density > 0 ? density : 1) {}

// The handle is given back to whichever renderer the director has now, so the last reference must
// go while that is still the one that made it. A handle of 0 owns nothing.
Texture::~Texture() {
  if (handle_ != 0) Director::instance().renderer().destroyTexture(handle_);
}

std::shared_ptr<Texture> TextureCache::load(const std::string& name) { return load(name, false); }

std::shared_ptr<Texture> TextureCache::loadWithPixels(const std::string& name) { return load(name, true); }

TextureCache::Resolved TextureCache::resolve(const std::string& name) const {
  const FileUtils& files = Director::instance().fileUtils();
  if (density_ == 2) {
    if (const std::string sharp = sharpFileName(name); !sharp.empty()) {
      if (std::string path = files.fullPathForFilename(sharp); !path.empty()) return {std::move(path), 2};
    }
  }
  return {files.fullPathForFilename(name), 1};
}

// The pointer leads into `entries_`, so it holds only until an entry is added or erased. Entries
// stamped with an older generation are passed over, since their names might now resolve to another
// file.
TextureCache::Entry* TextureCache::knownEntry(const std::string& name) {
  const unsigned generation = Director::instance().fileUtils().generation();
  for (Entry& entry : entries_) {
    if (entry.namesGeneration != generation) continue;
    if (std::find(entry.names.begin(), entry.names.end(), name) != entry.names.end()) return &entry;
  }
  return nullptr;
}

std::shared_ptr<Texture> TextureCache::load(const std::string& name, bool keepPixels) {
  // Memory first: on a slow disk, every lookup of a file costs a call per search folder.
  if (const Entry* known = knownEntry(name); known != nullptr && (!keepPixels || known->texture->pixels() != nullptr)) {
    // The caller gets its own reference, so the prefetch's hold has done its work; left in place,
    // it would keep the texture past its last user.
    std::erase(held_, known->texture);
    return known->texture;
  }
  const FileUtils& files = Director::instance().fileUtils();
  const auto [path, density] = resolve(name);
  // With no file found the name itself is the key, so an image added under that name is still
  // found below, and a failure is reported under it.
  const std::string& key = path.empty() ? name : path;
  for (Entry& entry : entries_) {
    // An entry without pixels does not serve a load that must keep them: the file is decoded again
    // and `add` replaces the entry, while sprites keep the old texture they hold.
    if (entry.key == key && (!keepPixels || entry.texture->pixels() != nullptr)) {
      // One stamp covers the whole list, so names from an older generation must go before the new
      // stamp is set, or they would pass as current.
      if (entry.namesGeneration != files.generation()) entry.names.clear();
      entry.namesGeneration = files.generation();
      entry.names.push_back(name);
      std::erase(held_, entry.texture);
      return entry.texture;
    }
  }
  std::string error;
  std::optional<Image> image;
  std::optional<ImageCoverage> coverage;
  if (!path.empty()) {
    if (std::optional<ImagePrefetch::Decoded> early = prefetch_.take(path)) {
      image = std::move(early->image);
      coverage = std::move(early->coverage);
      error = std::move(early->error);
    } else {
      image = decodeImageFile(path, &error);
    }
    // Counts failed decodes too, and a prefetched one when a load takes it rather than when it was
    // started.
    ++decodeCount_;
  } else {
    error = "file not found";
  }
  if (!image) {
    // Reported once, but not remembered: a file that appears later (a snapshot being saved)
    // loads then.
    if (std::find(reported_.begin(), reported_.end(), key) == reported_.end()) {
      logError("texture", "cannot load image \"%s\": %s", name.c_str(), error.c_str());
      reported_.push_back(key);
    }
    return placeholder();
  }
  std::shared_ptr<Texture> texture = add(key, *image, density, coverage ? &*coverage : nullptr);
  // `add` puts its entry last, so `back()` is the new one. It leaves `fromFile` false, which would
  // keep `releaseUnused` from ever dropping this texture.
  entries_.back().fromFile = true;
  entries_.back().names = {name};
  entries_.back().namesGeneration = files.generation();
  // The image may be moved from only now, after `add` has read its size and pixels.
  if (keepPixels) texture->keepPixels(std::move(*image));
  return texture;
}

void TextureCache::holdPrefetches(bool hold) {
  if (hold == holding_) return;
  holding_ = hold;
  if (hold) return;
  std::vector<std::string> names;
  // The list is emptied first and `holding_` is false by now, so the names go on to be decoded
  // instead of being queued again.
  names.swap(heldPrefetches_);
  // What the new scene loaded meanwhile is its own; only the rest is decoded ahead.
  prefetchNames(names, false);
}

void TextureCache::prefetch(const std::vector<std::string>& names) { prefetchNames(names, true); }

void TextureCache::prefetchNames(const std::vector<std::string>& names, bool holdLoaded) {
  if (!prefetching_) return;
  std::vector<std::string> paths;
  const auto hold = [this, holdLoaded](const std::shared_ptr<Texture>& texture) {
    if (!holdLoaded) return;
    if (std::find(held_.begin(), held_.end(), texture) == held_.end()) held_.push_back(texture);
  };
  for (const std::string& name : names) {
    // A texture loaded already is held at once, even while decodes are held back: the scene
    // on its way out may be the one holding it.
    if (const Entry* known = knownEntry(name)) {
      // An image added by key needs no hold, as `releaseUnused` leaves it alone anyway.
      if (known->fromFile) hold(known->texture);
      continue;
    }
    const std::string path = resolve(name).path;
    if (path.empty()) continue;
    const auto loaded =
        std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) { return entry.key == path; });
    if (loaded != entries_.end()) {
      if (loaded->fromFile) hold(loaded->texture);
    } else if (holding_) {
      // The name is queued, not its path: it is looked up afresh once decodes are let go, and
      // skipped if it was loaded meanwhile.
      heldPrefetches_.push_back(name);
    } else {
      paths.push_back(path);
    }
  }
  prefetch_.start(paths);
}

std::shared_ptr<Texture> TextureCache::add(const std::string& key, const Image& image, int density) {
  return add(key, image, density, nullptr);
}

std::shared_ptr<Texture> TextureCache::add(const std::string& key, const Image& image, int density,
                                           const ImageCoverage* coverage) {
  Renderer& renderer = Director::instance().renderer();
  const TextureHandle handle =
      coverage != nullptr ? renderer.createMeasuredTexture(image, *coverage) : renderer.createTexture(image);
  auto texture = std::make_shared<Texture>(key, image.width, image.height, handle, false, density);
  // Drops an earlier entry of this key, and any hold on its texture, so that a key has one entry.
  remove(key);
  entries_.push_back({key, texture, false, {}, 0});
  return texture;
}

void TextureCache::releaseUnused() {
  // A use count of 1 is the entry's own reference; a sprite or `held_` makes it at least 2. Images
  // added by key stay, as there may be no file to read them from again.
  std::erase_if(entries_, [](const Entry& entry) { return entry.fromFile && entry.texture.use_count() == 1; });
}

void TextureCache::remove(const std::string& key) {
  std::erase_if(held_, [&key](const std::shared_ptr<Texture>& texture) { return texture->path() == key; });
  std::erase_if(entries_, [&key](const Entry& entry) { return entry.key == key; });
}

bool TextureCache::contains(const std::string& key) const {
  const unsigned generation = Director::instance().fileUtils().generation();
  for (const Entry& entry : entries_) {
    if (entry.key == key) return true;
    if (entry.namesGeneration == generation &&
        std::find(entry.names.begin(), entry.names.end(), key) != entry.names.end()) {
      return true;
    }
  }
  // The disk is asked only when neither a key nor a current name has answered.
  const std::string path = resolve(key).path;
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& entry) { return entry.key == key || (!path.empty() && entry.key == path); });
}

std::vector<std::string> TextureCache::keys() const {
  std::vector<std::string> keys;
  for (const Entry& entry : entries_) keys.push_back(entry.key);
  return keys;
}

// The placeholder goes too, as its handle belongs to the renderer, and emptying `reported_` lets a
// failure be logged again. Textures referenced elsewhere live on until those references go.
void TextureCache::clear() {
  held_.clear();
  entries_.clear();
  reported_.clear();
  placeholder_.reset();
}

std::shared_ptr<Texture> TextureCache::placeholder() {
  if (placeholder_) return placeholder_;
  constexpr int kSize = 64;
  constexpr int kCheck = 8;
  Image image{kSize, kSize, std::vector<std::uint8_t>(kSize * kSize * 4)};
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // Squares of 8 pixels alternate: (0,0) sums to 0 and is magenta, (8,0) to 1 and is black,
      // (8,8) to 2 and is magenta again.
      const bool magenta = ((x / kCheck) + (y / kCheck)) % 2 == 0;
      std::uint8_t* p = &image.rgba[static_cast<std::size_t>(y * kSize + x) * 4];
      p[0] = magenta ? 255 : 0;
      p[1] = 0;
      p[2] = magenta ? 255 : 0;
      p[3] = 255;
    }
  }
  const TextureHandle handle = Director::instance().renderer().createTexture(image);
  placeholder_ = std::make_shared<Texture>("<placeholder>", kSize, kSize, handle, true);
  return placeholder_;
}

}  // namespace engine
