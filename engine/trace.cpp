/*
 * Writes a running text log of game events to a file the caller supplies. Enabling installs
 * observers on the director, its audio and its host bridge, plus a log sink; each turns its event
 * into one text and passes it to traceLine, which adds the game time. A null traceOut means the
 * trace is off, and lines are then dropped.
 */
#include "engine/trace.h"

#include <variant>

#include "engine/core/log.h"
#include "engine/director.h"

namespace engine {
namespace {

// Never closed here: the caller keeps the file open until disableTrace.
std::FILE* traceOut = nullptr;
// 0 means no sink is registered.
int logSinkId = 0;

// %g leaves off trailing zeros: 0.5 gives "0.5" and 1 gives "1", not "1.000000".
std::string volumeText(float volume) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(volume));
  return text;
}

void traceAudio(const AudioCall& call) {
  switch (call.kind) {
    case AudioCall::Kind::PlayMusic:
      traceLine("music " + call.file + (call.loop ? " loop" : " once"));
      break;
    case AudioCall::Kind::StopMusic:
      traceLine("stop-music");
      break;
    case AudioCall::Kind::MusicVolume:
      traceLine("music-volume " + volumeText(call.value));
      break;
    case AudioCall::Kind::PlayEffect:
      traceLine("effect " + call.file + (call.loop ? " loop" : " once") + " id=" + std::to_string(call.id));
      break;
    case AudioCall::Kind::StopEffect:
      traceLine("stop-effect " + std::to_string(call.id));
      break;
    case AudioCall::Kind::StopAllEffects:
      traceLine("stop-all-effects");
      break;
    case AudioCall::Kind::EffectsVolume:
      traceLine("effects-volume " + volumeText(call.value));
      break;
  }
}

void traceHost(const std::string& method, const std::vector<HostArg>& args) {
  std::string line = "host " + method;
  for (const HostArg& arg : args) {
    line += ' ';
    if (const int* number = std::get_if<int>(&arg)) {
      line += std::to_string(*number);
    } else {
      const std::string& text = std::get<std::string>(arg);
      // An empty string is written as a pair of quotes, so the argument still shows in the line.
      line += text.empty() ? "\"\"" : text;
    }
  }
  traceLine(line);
}

}  // namespace

void enableTrace(std::FILE* out) {
  traceOut = out;
  Director& director = Director::instance();
  director.setSceneObserver([](const std::string& name) { traceLine("scene " + name); });
  director.setFadeObserver([](const std::string& name, float seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(seconds));
    traceLine("fade " + name + " " + text + "s");
  });
  director.audio().setObserver(traceAudio);
  director.hostBridge().setObserver(traceHost);
  // Enabling again only switches the output; a second sink would write each log line twice.
  if (logSinkId == 0) {
    logSinkId = addLogSink([](std::string_view tag, std::string_view message) {
      traceLine("log " + std::string(tag) + ": " + std::string(message));
    });
  }
}

void disableTrace() {
  traceOut = nullptr;
  Director& director = Director::instance();
  director.setSceneObserver(nullptr);
  director.setFadeObserver(nullptr);
  director.audio().setObserver(nullptr);
  director.hostBridge().setObserver(nullptr);
  if (logSinkId != 0) removeLogSink(logSinkId);
  logSinkId = 0;
}

bool isTraceEnabled() { return traceOut != nullptr; }

void traceLine(const std::string& line) {
  if (traceOut == nullptr) return;
  std::fprintf(traceOut, "%.3f %s\n", Director::instance().gameTime(), line.c_str());
  // Flushed line by line, so the trace is complete up to the last event even if the game crashes.
  std::fflush(traceOut);
}

}  // namespace engine
