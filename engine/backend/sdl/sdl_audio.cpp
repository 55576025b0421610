#include "engine/backend/sdl/sdl_audio.h"

#if defined(__linux__)
#include <dlfcn.h>
#endif
#ifdef GLIMMORA_MPG123_QUIET
#include <mpg123.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include "engine/backend/sdl/asset_rwops.h"
#include "engine/core/log.h"
#include "engine/director.h"
#include "engine/sound_file.h"

namespace engine {
namespace {

// An SDL stream over the sound file, read through the game's asset reader; null when it cannot be
// opened, with the reason as SDL's error (which Mix_GetError() reads).
SDL_RWops* openSound(const std::string& path) {
  std::string error;
  std::unique_ptr<AssetStream> file = Director::instance().fileUtils().assetReader().open(path, &error);
  // Music streams as it plays, so only its size is bounded; "" is a sound not among the assets.
  if (file && file->size() > kMaxMusicBytes) {
    error = "the music file is " + std::to_string(file->size()) + " bytes, over the limit of " +
            std::to_string(kMaxMusicBytes);
    file.reset();
  }
  if (path.empty()) error = "not among the assets";
  if (!file) {
    SDL_SetError("%s", error.c_str());
    return nullptr;
  }
  return sdl::rwopsOwning(std::move(file));
}

// The music in `path`, streamed from its file as it plays; null when it cannot be (Mix_GetError()
// says why).
Mix_Music* loadMusic(const std::string& path) {
  SDL_RWops* file = openSound(path);
  // The music owns the stream from here, also when it fails to load.
  return file != nullptr ? Mix_LoadMUS_RW(file, 1) : nullptr;
}

int mixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// Copies a symbol that dlsym found into a function pointer of its type (no cast between the two
// kinds of pointer is portable C++).
template <class Function>
Function functionAt(void* symbol) {
  Function function = nullptr;
  static_assert(sizeof function == sizeof symbol);
  if (symbol != nullptr) std::memcpy(&function, &symbol, sizeof function);
  return function;
}

// ALSA writes its own complaints ("ALSA lib ... cannot find card '0'") straight to stderr when no
// sound card answers; our one warning says it all. ALSA lets a program install a handler for
// those messages, so we install one that drops them. SDL loads ALSA at run time, and so do we,
// only to set the handler: the library stays loaded and SDL gets the same copy.
#if defined(__linux__)
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);
void dropAlsaMessage(const char*, int, const char*, int, const char*, ...) {}
#endif

void keepAlsaQuiet() {
#if defined(__linux__)  // ALSA is Linux's: elsewhere (a browser) there is nothing to quieten
  static const bool installed = [] {
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (alsa == nullptr) return false;  // no ALSA, no noise
    void* symbol = dlsym(alsa, "snd_lib_error_set_handler");
    if (symbol == nullptr) return false;
    const auto setHandler = functionAt<int (*)(AlsaErrorHandler)>(symbol);
    return setHandler(&dropAlsaMessage) == 0;
  }();
  (void)installed;
#endif
}

// Starts SDL audio and opens the mixer as the game plays; null, with the reason in `why`, when
// no device opens.
std::unique_ptr<sdl::Subsystem> openMixer(std::string& why) {
  keepAlsaQuiet();
  auto audio = std::make_unique<sdl::Subsystem>(SDL_INIT_AUDIO);
  if (!audio->ok()) {
    why = SDL_GetError();
    return nullptr;
  }
  // MP3 support may be built in without a loadable module; a failure here is not fatal, a
  // failed load later says more.
  Mix_Init(MIX_INIT_MP3);
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    why = Mix_GetError();
    Mix_Quit();
    return nullptr;
  }
  Mix_AllocateChannels(SdlAudioBackend::kChannels);
  return audio;
}

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open() {
  std::string why;
  std::unique_ptr<SdlAudioBackend> mixer = openQuietly(&why);
  if (!mixer) logWarning("audio", "no audio device (%s); the game plays on silent", why.c_str());
  return mixer;
}

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::openQuietly(std::string* why) {
  std::string reason;
  std::unique_ptr<sdl::Subsystem> audio = openMixer(reason);
  if (!audio) {
    if (why != nullptr) *why = reason;
    return nullptr;
  }
  return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(std::move(audio)));
}

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::openForDecoding(std::string* error) {
  std::string why;
  std::unique_ptr<sdl::Subsystem> audio = openMixer(why);
  if (!audio) {
    // Decoding needs an open mixer but no sound card: SDL's dummy driver gives one anywhere.
    // Set over any SDL_AUDIODRIVER of the caller, then given back.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    audio = openMixer(why);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  }
  if (!audio) {
    if (error != nullptr) *error = why;
    return nullptr;
  }
  return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(std::move(audio)));
}

SdlAudioBackend::SdlAudioBackend(std::unique_ptr<sdl::Subsystem> audio)
    : audio_(std::move(audio)), channelIds_(kChannels, 0), channelGains_(kChannels, 1.0f) {}

SdlAudioBackend::~SdlAudioBackend() {
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  // Chunks and music must go while the mixer is still open.
  chunks_.clear();
  music_.reset();
  Mix_CloseAudio();
  Mix_Quit();
}

void SdlAudioBackend::playMusic(const SoundFile& file, bool loop) {
  const std::string& path = file.path;
  // Each scene asks for the game's music as it opens; starting it again would replay its intro.
  if (music_ && path == musicPath_ && loop == musicLoops_ && Mix_PlayingMusic() != 0) return;
  Mix_HaltMusic();
  music_.reset(loadMusic(path));
  ++musicLoadCount_;
  musicPath_ = path;
  musicLoops_ = loop;
  if (!music_) {
    logError("audio", "cannot play music \"%s\": %s", (path.empty() ? file.name : path).c_str(), Mix_GetError());
    return;
  }
  if (Mix_PlayMusic(music_.get(), loop ? -1 : 1) != 0) {
    logError("audio", "cannot play music \"%s\": %s", path.c_str(), Mix_GetError());
  }
}

void SdlAudioBackend::stopMusic() {
  Mix_HaltMusic();
  music_.reset();
  musicPath_.clear();
}

void SdlAudioBackend::setMusicVolume(float volume) { Mix_VolumeMusic(mixerVolume(volume)); }

bool SdlAudioBackend::isMusicPlaying() const { return Mix_PlayingMusic() != 0; }

namespace {

// Decodes the whole file as an effect once it has passed the checks of size, length and kind;
// null when it cannot (Mix_GetError() says why).
sdl::ChunkPtr decodeEffect(const std::string& path) {
  std::string refused;
  const std::optional<std::vector<std::uint8_t>> bytes =
      readSoundFile(path, kMaxEffectBytes, kMaxEffectSeconds, &refused);
  if (!bytes) {
    SDL_SetError("%s", refused.c_str());
    return nullptr;
  }
  SDL_RWops* memory = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
  if (memory == nullptr) return nullptr;
  // The decoder copies what it decodes: the bytes may go once it returns. The stream is closed
  // here, as some of the mixer's refusals leave it open when asked to close it.
  sdl::ChunkPtr chunk(Mix_LoadWAV_RW(memory, 0));
  SDL_RWclose(memory);
  return chunk;
}

}  // namespace

std::string SdlAudioBackend::checkSoundFile(const std::string& path) {
  const sdl::ChunkPtr decoded = decodeEffect(path);
  if (!decoded) return Mix_GetError();
  if (decoded->alen == 0) return "holds no sound";
  return {};
}

Mix_Chunk* SdlAudioBackend::chunk(const std::string& path) {
  const auto it = chunks_.find(path);
  if (it != chunks_.end()) return it->second.get();
  sdl::ChunkPtr loaded = decodeEffect(path);
  ++decodeCount_;
  if (!loaded) logError("audio", "cannot load effect \"%s\": %s", path.c_str(), Mix_GetError());
  Mix_Chunk* raw = loaded.get();
  // A failure is kept too, so the error is reported once.
  chunks_.emplace(path, std::move(loaded));
  return raw;
}

unsigned SdlAudioBackend::playEffect(const SoundFile& file, bool loop, float pitch, float pan, float gain) {
  // A sound not among the assets is known by its name, and never looked for elsewhere.
  const std::string& path = file.path.empty() ? file.name : file.path;
  if (file.path.empty()) {
    if (missing_.insert(file.name).second) {
      logError("audio", "cannot load effect \"%s\": not among the assets", file.name.c_str());
    }
    return 0;
  }
  Mix_Chunk* sound = chunk(path);
  if (sound == nullptr) return 0;
  if (pitch != 1.0f && !pitchNoted_) {
    // Once: the game may ask for pitch on every effect.
    logDebug("audio", "pitch %g of \"%s\" ignored: the mixer plays every effect at 1", static_cast<double>(pitch),
             path.c_str());
    pitchNoted_ = true;
  }
  const int channel = Mix_PlayChannel(-1, sound, loop ? -1 : 0);
  if (channel < 0 || channel >= kChannels) {
    logDebug("audio", "no free channel for \"%s\"", path.c_str());
    return 0;
  }
  // Ids only grow, skipping 0 when they wrap, so an old id never names a later effect.
  if (++lastId_ == 0) ++lastId_;
  channelIds_[channel] = lastId_;
  channelGains_[channel] = std::clamp(gain, 0.0f, 1.0f);
  applyChannelVolume(channel);
  // Linear pan: the far side fades, the near side stays full.
  const float p = std::clamp(pan, -1.0f, 1.0f);
  const auto left = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f - p)));
  const auto right = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f + p)));
  // Always set: the channel may still carry the pan of the effect that played there before.
  Mix_SetPanning(channel, left, right);
  return lastId_;
}

int SdlAudioBackend::channelOf(unsigned id) const {
  if (id == 0) return -1;
  const auto it = std::find(channelIds_.begin(), channelIds_.end(), id);
  return it == channelIds_.end() ? -1 : static_cast<int>(it - channelIds_.begin());
}

void SdlAudioBackend::applyChannelVolume(int channel) {
  Mix_Volume(channel, mixerVolume(channelGains_[channel] * effectsVolume_));
}

void SdlAudioBackend::fadeOutChannel(int channel) {
  channelIds_[channel] = 0;
  // The mixer fades only a channel that sounds at a volume above 0; one at 0 is halted.
  if (Mix_FadeOutChannel(channel, kStopFadeMilliseconds) == 0) Mix_HaltChannel(channel);
}

void SdlAudioBackend::stopEffect(unsigned id) {
  const int channel = channelOf(id);
  if (channel >= 0) fadeOutChannel(channel);
}

void SdlAudioBackend::stopAllEffects() {
  for (int channel = 0; channel < kChannels; ++channel) {
    if (channelIds_[channel] != 0) fadeOutChannel(channel);
  }
}

void SdlAudioBackend::reset() {
  Mix_HaltChannel(-1);
  std::fill(channelIds_.begin(), channelIds_.end(), 0u);
  stopMusic();
}

int SdlAudioBackend::fadingEffectCount() const {
  int count = 0;
  for (int channel = 0; channel < kChannels; ++channel) {
    count += Mix_Playing(channel) != 0 && Mix_FadingChannel(channel) == MIX_FADING_OUT ? 1 : 0;
  }
  return count;
}

void SdlAudioBackend::setEffectsVolume(float volume) {
  effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
  for (int channel = 0; channel < kChannels; ++channel) applyChannelVolume(channel);
}

bool SdlAudioBackend::isEffectPlaying(unsigned id) const {
  const int channel = channelOf(id);
  return channel >= 0 && Mix_Playing(channel) != 0;
}

void detectCpuFeatures() {
  // Each of these reads the features, which the first one fills in.
  (void)SDL_HasSSE2();
  (void)SDL_GetCPUCount();
  (void)SDL_SIMDGetAlignment();
}

std::unique_ptr<AudioBackend> openMixerAudio(std::string* why) {
  std::unique_ptr<AudioBackend> mixer = SdlAudioBackend::openQuietly(why);
  // Called on a thread of its own, which ends here: SDL's state for that thread (its error text,
  // already copied into `why`) would otherwise outlive it.
  SDL_TLSCleanup();
  return mixer;
}

std::unique_ptr<AudioBackend> createMixerAudio(bool mute, AudioOpener open) {
  if (mute) return std::make_unique<SilentAudioBackend>();
  return std::make_unique<OpeningAudioBackend>(std::move(open));
}

}  // namespace engine

#ifdef GLIMMORA_MPG123_QUIET
// libmpg123, SDL_mixer's MP3 decoder, prints a note on every damaged frame ("Note: Illegal
// Audio-MPEG-Header ... Trying to resync...") straight to stderr, from whichever thread decodes,
// outside the game's one-line format; SDL_mixer never asks it to be quiet, and quiet can be asked
// of each decoder handle only. So the program stands in front of the library's mpg123_new (a
// program's own definition is the one its libraries' calls reach) and makes each new handle
// quiet. What a decoder refuses still reaches the player in the game's own line, from
// SDL_mixer's error text; frames it skips in a damaged file are skipped without a word.
extern "C" mpg123_handle* mpg123_new(const char* decoder, int* error) {
  using New = mpg123_handle* (*)(const char*, int*);
  using Param = int (*)(mpg123_handle*, int, long, double);
  static const New original = engine::functionAt<New>(dlsym(RTLD_NEXT, "mpg123_new"));
  static const Param param = [] {
    // The integer form where the library has it (1.31 on); the older one takes the same values.
    const auto current = engine::functionAt<Param>(dlsym(RTLD_NEXT, "mpg123_param2"));
    return current != nullptr ? current : engine::functionAt<Param>(dlsym(RTLD_NEXT, "mpg123_param"));
  }();
  if (original == nullptr) {
    if (error != nullptr) *error = MPG123_ERR;
    return nullptr;
  }
  mpg123_handle* handle = original(decoder, error);
  if (handle != nullptr && param != nullptr) param(handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
  return handle;
}
#endif
