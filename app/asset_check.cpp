/*
 * Walks an asset folder, tries to load what it recognises by extension and prints a verdict for
 * each file. checkAssets drives it: collectFiles gathers the paths, they are sorted, and each goes
 * to the check for its kind. The checks share one convention, that an empty string means ok and
 * any other text is the reason for refusal. Image and particle checks go through the engine's
 * loaders, particles using the director's texture cache, while sounds share one mixer.
 */
#include "app/asset_check.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>
#include <vector>

#include "engine/backend/sdl/sdl_audio.h"
#include "engine/backend/sdl/sdl_image_codec.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/image.h"
#include "engine/scene/particle_description.h"

namespace app {
namespace {

namespace fs = std::filesystem;

enum class AssetKind { Image, Sound, Particle };

// The extension alone decides, in any letter case, so "A.PNG" is an image. No value means the file
// is counted among the others. The lambda takes unsigned char because std::tolower is undefined
// for negative values, which a plain char may hold.
std::optional<AssetKind> kindOf(const fs::path& file) {
  std::string extension = file.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension == ".png" || extension == ".jpg" || extension == ".jpeg" || extension == ".tif" ||
      extension == ".tiff") {
    return AssetKind::Image;
  }
  if (extension == ".mp3" || extension == ".wav" || extension == ".ogg") return AssetKind::Sound;
  if (extension == ".plist") return AssetKind::Particle;
  return std::nullopt;
}

std::string checkImage(const fs::path& file) {
  std::string error;
  if (engine::decodeImageFile(file.string(), &error)) return {};
  // A refusal always says why; an empty reason would read as "ok".
  return error.empty() ? "cannot be decoded" : error;
}

// Collects the asset files under `folder` and counts the others; a subfolder that cannot be
// read goes into `unreadable` with its reason, and the walk goes on beside it.
void collectFiles(const fs::path& folder, std::vector<fs::path>& files, int& others,
                  std::vector<std::pair<fs::path, std::string>>& unreadable) {
  std::error_code error;
  fs::directory_iterator entries(folder, error);
  if (error) {
    unreadable.emplace_back(folder, error.message());
    return;
  }
  for (; entries != fs::directory_iterator(); entries.increment(error)) {
    if (error) break;
    // Kept apart from `error`, so an entry whose status cannot be read does not end the walk of
    // its folder.
    std::error_code kindError;
    // symlink_status does not follow links, so a link to a folder is not entered and a cycle of
    // links cannot recurse forever. The regular-file test below does follow them, so a link to a
    // file is checked like the file.
    const fs::file_status status = entries->symlink_status(kindError);
    if (fs::is_directory(status)) {
      collectFiles(entries->path(), files, others, unreadable);
    } else if (entries->is_regular_file(kindError)) {
      if (kindOf(entries->path())) {
        files.push_back(entries->path());
      } else {
        ++others;
      }
    }
  }
  // A failed increment turns the iterator into the end one, so the loop can finish with `error`
  // set; this test tells a broken walk from a complete one. Files found before the failure stay in
  // the list.
  if (error) unreadable.emplace_back(folder, error.message());
}

// The description must load, and so must the texture it names; an embedded one is decoded by
// the loading itself.
std::string checkParticle(const fs::path& file, const fs::path& folder) {
  engine::TextureCache& cache = engine::Director::instance().textureCache();
  std::string error;
  const std::optional<engine::ParticleDescription> description = engine::loadParticleDescription(file.string(), &error);
  // Only the one file is checked; an embedded texture need not stay.
  cache.clear();
  if (!description) {
    // The loader's error starts with the file, which the report line names already.
    const std::string prefix = file.string() + ": ";
    // With the file "fx/glow.plist", the error "fx/glow.plist: bad value" becomes "bad value".
    // Searching back from position 0 matches only at the start of the text.
    return error.rfind(prefix, 0) == 0 ? error.substr(prefix.size()) : error;
  }
  const fs::path texture = description->texturePath;
  // Leaves before the tests below, which are for a texture that is a file of its own.
  if (texture.string().ends_with("#textureImageData")) return {};
  // Worked out from the path text alone: "assets/fx/star.png" under "assets" is reported as
  // "fx/star.png".
  const std::string name = texture.lexically_relative(folder).generic_string();
  if (!engine::Director::instance().fileUtils().isFileExist(texture.string())) return "its texture \"" + name + "\" is missing";
  if (std::string refused = checkImage(texture); !refused.empty()) {
    return "its texture \"" + name + "\": " + refused;
  }
  return {};
}

// Decodes sounds through the mixer, opened on first use.
class SoundCheck {
 public:
  // `opened_` is set before the attempt, so a mixer that fails to open is not tried again: every
  // later sound gets the same reason from `openError_`. A folder without sounds never opens it.
  std::string check(const fs::path& file) {
    if (!opened_) {
      opened_ = true;
      mixer_ = engine::SdlAudioBackend::openForDecoding(&openError_);
    }
    if (!mixer_) return "cannot be checked: the mixer does not open (" + openError_ + ")";
    return mixer_->checkSoundFile(file.string());
  }

 private:
  // Means that opening was tried, not that it worked; a null `mixer_` tells the failure.
  bool opened_ = false;
  std::unique_ptr<engine::SdlAudioBackend> mixer_;
  std::string openError_;
};

}  // namespace

int checkAssets(const std::string& folder, std::FILE* out) {
  std::error_code error;
  std::vector<fs::path> files;
  int others = 0;
  // `error` stays clear when the path exists but is something else, such as a file, hence the
  // fallback text.
  if (!fs::is_directory(folder, error)) {
    std::fprintf(stderr, "glimmora: cannot check the assets in \"%s\": %s\n", folder.c_str(),
                 error ? error.message().c_str() : "not a folder");
    return 2;
  }
  std::vector<std::pair<fs::path, std::string>> unreadable;
  collectFiles(folder, files, others, unreadable);
  // A top folder that cannot be opened leaves itself as the only entry, and the check stops here
  // without a report.
  if (!unreadable.empty() && unreadable.front().first == fs::path(folder)) {
    std::fprintf(stderr, "glimmora: cannot check the assets in \"%s\": %s\n", folder.c_str(),
                 unreadable.front().second.c_str());
    return 2;
  }
  // Directory iteration has no fixed order. Paths compare element by element, so "a/z.png" comes
  // before "a-b.png".
  std::sort(files.begin(), files.end());

  engine::Director& director = engine::Director::instance();
  // A codec that is already installed is kept.
  if (director.imageCodec() == nullptr) director.setImageCodec(std::make_unique<engine::SdlImageCodec>());
  SoundCheck sounds;
  int refused = 0;
  for (const fs::path& file : files) {
    std::string reason;
    // The value is present because collectFiles keeps only files that have a kind. A new kind
    // needs a case here too, or its reason stays empty and it prints as ok.
    switch (*kindOf(file)) {
      case AssetKind::Image: reason = checkImage(file); break;
      case AssetKind::Sound: reason = sounds.check(file); break;
      case AssetKind::Particle: reason = checkParticle(file, fs::path(folder)); break;
    }
    const std::string name = file.lexically_relative(folder).generic_string();
    if (reason.empty()) {
      std::fprintf(out, "%s: ok\n", name.c_str());
    } else {
      std::fprintf(out, "%s: refused: %s\n", name.c_str(), reason.c_str());
      ++refused;
    }
  }
  // A subfolder the check cannot read may hold what the game needs: it fails the check too.
  for (const auto& [subfolder, why] : unreadable) {
    std::fprintf(out, "%s/: refused: cannot read the folder: %s\n",
                 subfolder.lexically_relative(folder).generic_string().c_str(), why.c_str());
  }
  const int count = static_cast<int>(files.size());
  // Unread folders are not part of these numbers: 10 files with 2 refused print "8 ok, 2 refused",
  // and the folders follow in their own clause.
  std::fprintf(out, "%d %s checked: %d ok, %d refused", count, count == 1 ? "file" : "files", count - refused, refused);
  if (others > 0) std::fprintf(out, " (%d other %s not checked)", others, others == 1 ? "file" : "files");
  if (!unreadable.empty()) {
    std::fprintf(out, "; %zu %s not read", unreadable.size(), unreadable.size() == 1 ? "folder" : "folders");
  }
  std::fprintf(out, "\n");
  std::fflush(out);
  return refused > 0 || !unreadable.empty() ? 1 : 0;
}

}  // namespace app
