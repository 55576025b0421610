#include "engine/scene/particle_description.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <limits>
#include <system_error>
#include <unordered_map>
#include <utility>

#include "engine/core/base64.h"
#include "engine/core/inflate.h"
#include "engine/core/log.h"
#include "engine/core/number_text.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/image.h"
#include "engine/texture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kTag = "particle";
// A description is a few kilobytes; an embedded texture at the inflate cap still fits easily.
constexpr std::uint64_t kMaxFileBytes = 64u * 1024u * 1024u;

// GL blend factors as description files store them.
constexpr int kGlZero = 0;
constexpr int kGlOne = 1;
constexpr int kGlSrcColor = 768;  // 768 .. 776 run from GL_SRC_COLOR to GL_SRC_ALPHA_SATURATE
constexpr int kGlSrcAlpha = 770;
constexpr int kGlOneMinusSrcAlpha = 771;
constexpr int kGlSrcAlphaSaturate = 776;
constexpr int kGlConstantColor = 32769;  // 32769 .. 32772 run to GL_ONE_MINUS_CONSTANT_ALPHA
constexpr int kGlOneMinusConstantAlpha = 32772;

// The values of a property list's one flat dictionary, read key by key. The first fault is kept,
// so a file with several faults is reported by the first the loader meets.
class PlistDict {
 public:
  // Reads <plist><dict>...</dict></plist>; returns false and keeps the fault when the shape is wrong.
  bool read(const pugi::xml_document& document) {
    pugi::xml_node root = document.document_element();
    if (std::string_view(root.name()) == "plist") root = root.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; });
    if (std::string_view(root.name()) != "dict") return setFault("holds no <plist><dict>");
    for (pugi::xml_node node = firstElement(root); node; node = nextElement(node)) {
      if (std::string_view(node.name()) != "key") {
        return setFault(std::string("has <") + node.name() + "> where a <key> belongs");
      }
      const pugi::xml_node value = nextElement(node);
      if (!value || std::string_view(value.name()) == "key") {
        return setFault(std::string("key \"") + node.text().get() + "\" has no value");
      }
      values_.emplace(node.text().get(), value);
      node = value;
    }
    return true;
  }

  bool has(const char* key) const { return values_.count(key) != 0; }

  // The number under `key`, from <real> or <integer>; a missing key reads as 0.
  double number(const char* key) {
    const auto it = values_.find(key);
    if (it == values_.end()) return 0.0;
    const std::string_view kind = it->second.name();
    if (kind != "real" && kind != "integer") {
      setFault(std::string(key) + " holds <" + it->second.name() + ">, not a number");
      return 0.0;
    }
    std::string_view text = it->second.text().get();
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const std::optional<double> parsed = parseNumber(text);
    if (!parsed) {
      setFault(std::string(key) + " is \"" + std::string(text) + "\", not a number");
      return 0.0;
    }
    const double value = *parsed;
    if (std::isnan(value)) {
      setFault(std::string(key) + " is not a number");
      return 0.0;
    }
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) {
      setFault(std::string(key) + " is out of range");
      return 0.0;
    }
    return value;
  }

  float real(const char* key) { return static_cast<float>(number(key)); }

  // A whole number under `key`, which files may store as <real>; a missing key reads as 0.
  double whole(const char* key) {
    const double value = number(key);
    if (value != std::floor(value)) setFault(std::string(key) + " must be a whole number");
    return value;
  }

  // The text of a <string> under `key`; "" when missing.
  std::string text(const char* key) {
    const auto it = values_.find(key);
    if (it == values_.end()) return {};
    if (std::string_view(it->second.name()) != "string") {
      setFault(std::string(key) + " holds <" + it->second.name() + ">, not a <string>");
      return {};
    }
    return it->second.text().get();
  }

  Color4F color(const char* red, const char* green, const char* blue, const char* alpha) {
    return {real(red), real(green), real(blue), real(alpha)};
  }

  const std::string& fault() const { return fault_; }
  bool setFault(std::string fault) {
    if (fault_.empty()) fault_ = std::move(fault);
    return false;
  }

 private:
  static pugi::xml_node firstElement(pugi::xml_node parent) {
    pugi::xml_node node = parent.first_child();
    while (node && node.type() != pugi::node_element) node = node.next_sibling();
    return node;
  }
  static pugi::xml_node nextElement(pugi::xml_node node) {
    node = node.next_sibling();
    while (node && node.type() != pugi::node_element) node = node.next_sibling();
    return node;
  }

  std::unordered_map<std::string, pugi::xml_node> values_;
  std::string fault_;
};

// True when a texture name, before any resolving, could point outside its folder.
bool escapesLexically(const std::string& name) {
  if (fs::path(name).has_root_path() || name.front() == '/' || name.front() == '\\') return true;
  // Files written on other systems may use backslashes, so both count as separators here.
  std::size_t start = 0;
  while (start <= name.size()) {
    const std::size_t end = name.find_first_of("/\\", start);
    const std::size_t stop = end == std::string::npos ? name.size() : end;
    if (name.compare(start, stop - start, "..") == 0 && stop - start == 2) return true;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return false;
}

// Writes a number of a file back the way a person reads it: "7", "0.5", "1e+30". Never casts
// to an integer, so any value the file holds prints safely.
std::string numberText(double value) { return shortestText(value); }

bool isGlBlendFactor(double factor) {
  return factor == kGlZero || factor == kGlOne || (factor >= kGlSrcColor && factor <= kGlSrcAlphaSaturate) ||
         (factor >= kGlConstantColor && factor <= kGlOneMinusConstantAlpha);
}

// The mode that draws a pair exactly, if there is one.
std::optional<BlendMode> exactBlendFor(int source, int destination) {
  if (source == kGlSrcAlpha && destination == kGlOneMinusSrcAlpha) return BlendMode::Alpha;
  if (source == kGlSrcAlpha && destination == kGlOne) return BlendMode::Additive;
  if (source == kGlOne && destination == kGlOneMinusSrcAlpha) return BlendMode::Premultiplied;
  return std::nullopt;
}

// The nearest mode for a pair no mode draws exactly. Designer tools offer every GL pair, and a
// look drawn a little off beats an effect that vanishes: a destination factor of one adds light
// (glows, sparks), anything else covers what lies behind.
BlendMode nearestBlendFor(int destination) { return destination == kGlOne ? BlendMode::Additive : BlendMode::Alpha; }

const char* blendName(BlendMode mode) {
  switch (mode) {
    case BlendMode::Alpha: return "alpha (770/771)";
    case BlendMode::Additive: return "additive (770/1)";
    case BlendMode::Premultiplied: return "premultiplied (1/771)";
  }
  return "?";
}

// Decodes the embedded image and adds it to the texture cache under `key`; "" or the fault.
std::string addEmbeddedTexture(const std::string& base64, const std::string& key) {
  TextureCache& cache = Director::instance().textureCache();
  // The cache keeps images once per process; a file loaded again reuses its texture.
  if (cache.contains(key)) return {};
  std::string error;
  const std::optional<std::vector<std::uint8_t>> compressed = decodeBase64(base64, &error);
  if (!compressed) return "textureImageData is not base64: " + error;
  const std::optional<std::vector<std::uint8_t>> bytes =
      inflateData(compressed->data(), compressed->size(), kMaxEmbeddedTextureBytes, &error);
  if (!bytes) return "textureImageData: " + error;
  // The inflate cap bounds the compressed image, not its pixels: the decoder refuses an image
  // over the size limit from its header, before it decodes.
  const std::optional<Image> image = decodeImageMemory(bytes->data(), bytes->size(), &error);
  if (!image) return "textureImageData: " + error;
  cache.add(key, *image);
  return {};
}

// With an embedded copy to fall back on, a named file is decoded now: true when it can be used
// (it is then in the texture cache), false after a warning when the embedded copy must stand in.
bool useTextureFile(const std::string& named, const std::string& file) {
  TextureCache& cache = Director::instance().textureCache();
  if (cache.contains(named)) return true;
  std::string error;
  const std::optional<Image> image = decodeImageFile(named, &error);
  if (!image) {
    logWarning(kTag, "%s: texture \"%s\" cannot be used (%s); drawn from textureImageData", file.c_str(),
               named.c_str(), error.c_str());
    return false;
  }
  cache.add(named, *image);
  return true;
}

// Fills `description` from `dict`; returns "" or the first fault. A value the loader had to
// change to draw the file goes into *note, for the one line logged once the file is loaded.
std::string readValues(PlistDict& dict, ParticleDescription& d, std::string* note) {
  const double type = dict.whole("emitterType");
  if (!dict.fault().empty()) return dict.fault();
  if (type == 0.0) {
    d.type = EmitterType::Gravity;
  } else if (type == 1.0) {
    d.type = EmitterType::Radius;
  } else {
    return "emitterType " + numberText(type) + " is unknown (0 gravity, 1 radius)";
  }

  const double maxParticles = dict.whole("maxParticles");
  if (!dict.fault().empty()) return dict.fault();
  if (maxParticles < 1.0) return "maxParticles must be at least 1";
  d.maxParticles = static_cast<int>(std::min(maxParticles, static_cast<double>(kMaxParticlePool)));

  // Designer tools leave the key out for an effect that never stops.
  d.duration = dict.has("duration") ? dict.real("duration") : -1.0f;
  d.lifespan = dict.real("particleLifespan");
  d.lifespanVariance = dict.real("particleLifespanVariance");
  d.angle = dict.real("angle");
  d.angleVariance = dict.real("angleVariance");
  d.sourcePositionVariance = {dict.real("sourcePositionVariancex"), dict.real("sourcePositionVariancey")};

  d.speed = dict.real("speed");
  d.speedVariance = dict.real("speedVariance");
  d.gravity = {dict.real("gravityx"), dict.real("gravityy")};
  d.radialAcceleration = dict.real("radialAcceleration");
  d.radialAccelVariance = dict.real("radialAccelVariance");
  d.tangentialAcceleration = dict.real("tangentialAcceleration");
  d.tangentialAccelVariance = dict.real("tangentialAccelVariance");

  d.maxRadius = dict.real("maxRadius");
  d.maxRadiusVariance = dict.real("maxRadiusVariance");
  d.minRadius = dict.real("minRadius");
  d.minRadiusVariance = dict.real("minRadiusVariance");
  d.rotatePerSecond = dict.real("rotatePerSecond");
  d.rotatePerSecondVariance = dict.real("rotatePerSecondVariance");

  d.startColor = dict.color("startColorRed", "startColorGreen", "startColorBlue", "startColorAlpha");
  d.startColorVariance =
      dict.color("startColorVarianceRed", "startColorVarianceGreen", "startColorVarianceBlue", "startColorVarianceAlpha");
  d.finishColor = dict.color("finishColorRed", "finishColorGreen", "finishColorBlue", "finishColorAlpha");
  d.finishColorVariance = dict.color("finishColorVarianceRed", "finishColorVarianceGreen", "finishColorVarianceBlue",
                                     "finishColorVarianceAlpha");
  d.startSize = dict.real("startParticleSize");
  d.startSizeVariance = dict.real("startParticleSizeVariance");
  d.finishSize = dict.real("finishParticleSize");
  d.finishSizeVariance = dict.real("finishParticleSizeVariance");
  d.rotationStart = dict.real("rotationStart");
  d.rotationStartVariance = dict.real("rotationStartVariance");
  d.rotationEnd = dict.real("rotationEnd");
  d.rotationEndVariance = dict.real("rotationEndVariance");
  if (!dict.fault().empty()) return dict.fault();

  // A file without blend keys gets the usual straight-alpha blending.
  if (dict.has("blendFuncSource") || dict.has("blendFuncDestination")) {
    const double source = dict.whole("blendFuncSource");
    const double destination = dict.whole("blendFuncDestination");
    if (!dict.fault().empty()) return dict.fault();
    // Checked before the casts below: only GL's own factors are small whole numbers.
    if (!isGlBlendFactor(source)) return "blendFuncSource " + numberText(source) + " is not a GL blend factor";
    if (!isGlBlendFactor(destination)) {
      return "blendFuncDestination " + numberText(destination) + " is not a GL blend factor";
    }
    const int sourceFactor = static_cast<int>(source);
    const int destinationFactor = static_cast<int>(destination);
    const std::optional<BlendMode> exact = exactBlendFor(sourceFactor, destinationFactor);
    d.blend = exact ? *exact : nearestBlendFor(destinationFactor);
    if (!exact) {
      *note = "blend function " + std::to_string(sourceFactor) + "/" + std::to_string(destinationFactor) +
              " cannot be drawn exactly; drawn as " + blendName(d.blend);
    }
  }
  return {};
}

// Sets the texture of `d` from the file's texture name or embedded image; "" or the fault.
std::string readTexture(PlistDict& dict, const std::string& file, ParticleDescription& d) {
  const std::string name = dict.text("textureFileName");
  const std::string data = dict.text("textureImageData");
  if (!dict.fault().empty()) return dict.fault();
  fs::path folder = fs::path(file).parent_path();
  if (folder.empty()) folder = ".";

  std::string named;
  if (!name.empty()) {
    const std::string outside = "texture name \"" + name + "\" leaves the assets folder";
    if (escapesLexically(name)) return outside;
    // Absolute, so that the texture cache finds the file by this path alone, whatever folder
    // the description was found through.
    std::error_code noCwd;
    const fs::path absolute = fs::absolute(folder / name, noCwd);
    named = (noCwd ? folder / name : absolute).lexically_normal().string();
    // A link inside the folder may still lead out of it.
    if (!FileUtils::isInsideFolder(named, folder.string())) return outside;
    if (Director::instance().fileUtils().isFileExist(named) && (data.empty() || useTextureFile(named, file))) {
      d.texturePath = named;
      return {};
    }
  }
  if (!data.empty()) {
    std::error_code ignored;
    const std::string key = fs::absolute(file, ignored).lexically_normal().string() + "#textureImageData";
    std::string fault = addEmbeddedTexture(data, key);
    if (!fault.empty()) return fault;
    d.texturePath = key;
    return {};
  }
  // A named file that is missing shows the texture cache's placeholder, like any missing image.
  if (!named.empty()) {
    d.texturePath = named;
    return {};
  }
  return "names no texture (textureFileName or textureImageData)";
}

std::optional<ParticleDescription> fail(const std::string& file, const std::string& fault, std::string* error) {
  logError(kTag, "%s: %s", file.c_str(), fault.c_str());
  if (error != nullptr) *error = file + ": " + fault;
  return std::nullopt;
}

}  // namespace

std::string checkParticleDescription(const ParticleDescription& d) {
  if (d.maxParticles < 1) return "maxParticles must be at least 1";
  if (d.maxParticles > kMaxParticlePool) return "maxParticles is over " + std::to_string(kMaxParticlePool);
  if (!std::isfinite(d.lifespan) || !std::isfinite(d.lifespanVariance)) return "particleLifespan must be a number";
  if (d.lifespan < 0.0f) return "particleLifespan must not be negative";
  // The variance is drawn on both sides, so its sign does not matter; lives spread from 0 to it.
  if (d.lifespan == 0.0f && d.lifespanVariance == 0.0f) {
    return "particleLifespan must be above 0 unless particleLifespanVariance is set";
  }
  if (!std::isfinite(d.duration)) return "duration must be a number";
  return {};
}

std::optional<ParticleDescription> loadParticleDescription(const std::string& path, std::string* error) {
  const FileUtils& files = Director::instance().fileUtils();
  const std::string file = files.isFileExist(path) ? path : files.fullPathForFilename(path);
  if (file.empty()) return fail(path, "file not found", error);
  std::string readError;
  const std::unique_ptr<AssetStream> stream = files.assetReader().open(file, &readError);
  if (!stream) return fail(file, "cannot read: " + readError, error);
  const std::optional<std::vector<std::uint8_t>> bytes = readWholeStream(*stream, kMaxFileBytes, &readError);
  if (!bytes) return fail(file, readError, error);

  pugi::xml_document document;
  const pugi::xml_parse_result parsed = document.load_buffer(bytes->data(), bytes->size());
  if (!parsed) {
    return fail(file, std::string("not XML: ") + parsed.description() + " at offset " + std::to_string(parsed.offset),
                error);
  }
  PlistDict dict;
  if (!dict.read(document)) return fail(file, dict.fault(), error);

  ParticleDescription description;
  description.sourceFile = file;
  std::string note;
  std::string fault = readValues(dict, description, &note);
  if (fault.empty()) fault = checkParticleDescription(description);
  if (fault.empty()) fault = readTexture(dict, file, description);
  if (!fault.empty()) return fail(file, fault, error);
  // The file loads: what had to change is a warning.
  if (!note.empty()) logWarning(kTag, "%s: %s", file.c_str(), note.c_str());

  // readValues has vetted this number, so reading it again cannot fault.
  const double requested = dict.number("maxParticles");
  if (requested > kMaxParticlePool) {
    logWarning(kTag, "%s: maxParticles %.0f is over the limit; the pool holds %d", file.c_str(), requested,
             kMaxParticlePool);
  }
  return description;
}

}  // namespace engine
