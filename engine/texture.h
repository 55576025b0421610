#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/image.h"
#include "engine/image_prefetch.h"
#include "engine/renderer.h"

namespace engine {

// A loaded image: its pixel size, its density (pixels a design point each way: 1, or 2 for a
// "name@2x.png" file) and its backend handle. Shared by the sprites that show it.
class Texture {
 public:
  Texture(std::string path, int width, int height, TextureHandle handle, bool placeholder, int density = 1);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  const std::string& path() const { return path_; }
  // In pixels (texels).
  int width() const { return width_; }
  int height() const { return height_; }
  int density() const { return density_; }
  // In points: what a sprite of it covers, whatever its density.
  Size size() const {
    return {static_cast<float>(width_) / static_cast<float>(density_),
            static_cast<float>(height_) / static_cast<float>(density_)};
  }
  TextureHandle handle() const { return handle_; }
  // True when the file could not be read and the checker placeholder stands in.
  bool isPlaceholder() const { return placeholder_; }
  // The decoded pixels, when the texture was loaded to keep them (TextureCache::loadWithPixels);
  // null otherwise.
  const Image* pixels() const { return pixels_.get(); }
  void keepPixels(Image image) { pixels_ = std::make_shared<const Image>(std::move(image)); }

 private:
  std::string path_;
  int width_;
  int height_;
  TextureHandle handle_;
  bool placeholder_;
  int density_;
  std::shared_ptr<const Image> pixels_;
};

// Loads each image file once while a scene can show it, keyed by its resolved path, and lets go
// of it once nothing holds it any more (releaseUnused). Images added by key stay until removed.
class TextureCache {
 public:
  // The file an image name loads from: its 2x file when the cache's density is 2 and one is
  // there, else the name's own ("" when neither is found), with that file's density.
  struct Resolved {
    std::string path;
    int density = 1;
  };
  Resolved resolve(const std::string& name) const;
  // The art density the screen wants (1 or 2; see texture_density.h), chosen once at start;
  // textures loaded already keep theirs. 1 until set.
  void setDensity(int density) { density_ = density == 2 ? 2 : 1; }
  int density() const { return density_; }

  // Returns the texture of an asset name or path, at the cache's density where the image has
  // a file of it. A missing or unreadable file logs one error
  // naming it and returns the shared magenta-and-black placeholder; never returns null. The
  // failure is not kept: a later load of the name tries the file again.
  std::shared_ptr<Texture> load(const std::string& name);
  // As load, and the texture keeps its decoded pixels for game code that reworks them (an
  // image drawn through an erase mask). A texture loaded before without them decodes again.
  std::shared_ptr<Texture> loadWithPixels(const std::string& name);
  // Starts decoding the image files `names` (asset names or paths) on worker threads, so that
  // their loads only make the textures. Names not found are left out; the texture of a name
  // loaded already is held until the name is loaded again, so that the scene going away as
  // the next one comes does not take it along, to be decoded again on the spot.
  void prefetch(const std::vector<std::string>& names);
  // Forgets the decodes begun by prefetch and not yet loaded (after those under way), those held
  // back, and lets go of the textures it held.
  void dropPrefetched() {
    prefetch_.clear();
    heldPrefetches_.clear();
    held_.clear();
  }
  // Textures prefetch holds for a load to come.
  std::size_t heldForLoad() const { return held_.size(); }
  // While held, prefetch keeps the names it is given and begins their decodes once let go: a
  // scene on its way out still holds its images, and the next one's decoded beside them would
  // add to the most memory the game takes. A load of a held name decodes it on the spot.
  void holdPrefetches(bool hold);
  // With prefetching off, prefetch does nothing and every load decodes on the spot (to measure
  // what decoding ahead saves). On by default.
  void setPrefetching(bool on) { prefetching_ = on; }
  // Decodes begun by prefetch and not yet loaded.
  std::size_t prefetchPending() const { return prefetch_.pending(); }
  // Waits until every decode begun by prefetch is done (as a loading screen's seconds let them
  // be), so a test sees the loads that follow take decodes ahead, whatever the threads' pace.
  void waitForPrefetch() { prefetch_.waitForDecodes(); }
  // Adds an already decoded image under `key` (embedded particle textures, snapshots), of
  // `density` pixels a point.
  std::shared_ptr<Texture> add(const std::string& key, const Image& image, int density = 1);
  // Forgets `key`, so the next load reads the file again.
  void remove(const std::string& key);
  // True when `key` has been loaded.
  bool contains(const std::string& key) const;
  // Number of image files decoded so far (for tests of the once-per-process rule).
  int decodeCount() const { return decodeCount_; }
  // The keys of the textures held (a file's is its resolved path), in the order they came.
  std::vector<std::string> keys() const;
  // Number of textures held now, files and added images alike; the placeholder not counted.
  std::size_t size() const { return entries_.size(); }
  // Lets go of the file textures that nothing but the cache (or a prefetch's hold) holds: no
  // scene can show them. The director calls it after it has destroyed what a frame let go of.
  void releaseUnused();
  // Drops every texture; used when the renderer changes. Prefetched decodes stay: they belong
  // to no renderer.
  void clear();

 private:
  std::shared_ptr<Texture> load(const std::string& name, bool keepPixels);
  // As the public add, with the image's coverage when it was measured already (null: not).
  std::shared_ptr<Texture> add(const std::string& key, const Image& image, int density, const ImageCoverage* coverage);
  std::shared_ptr<Texture> placeholder();
  // prefetch's work; `holdLoaded` holds the textures of names loaded already.
  void prefetchNames(const std::vector<std::string>& names, bool holdLoaded);

  struct Entry {
    std::string key;
    std::shared_ptr<Texture> texture;
    bool fromFile = false;  // loaded from a file, which a later load can read again
    // The names loads have found this entry by, while the search paths stay as they were:
    // a load by one of them answers from here without asking the disk.
    std::vector<std::string> names;
    unsigned namesGeneration = 0;
  };
  // The entry a load of `name` found before, under the file folders as they are now.
  Entry* knownEntry(const std::string& name);
  std::vector<Entry> entries_;
  // Names whose failure has been logged.
  std::vector<std::string> reported_;
  std::shared_ptr<Texture> placeholder_;
  int decodeCount_ = 0;
  bool prefetching_ = true;
  bool holding_ = false;
  std::vector<std::string> heldPrefetches_;
  int density_ = 1;
  ImagePrefetch prefetch_;
  // Loaded textures a prefetch asked for, kept until their next load.
  std::vector<std::shared_ptr<Texture>> held_;
};

}  // namespace engine
