#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Receives every debug log line: its tag and the formatted message.
using LogSink = std::function<void(std::string_view tag, std::string_view message)>;

// Writes one debug line under `tag`, printf-style. Lines go to stderr when echo is on,
// and to every sink.
void logDebug(std::string_view tag, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Writes one warning line under `tag` ("warning: ..."): something is missing but the game plays
// on. Warnings always reach stderr.
void logWarning(std::string_view tag, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Writes one error line under `tag`; errors always reach stderr.
void logError(std::string_view tag, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Adds a sink; returns its id for removeLogSink.
int addLogSink(LogSink sink);
void removeLogSink(int id);
// Debug lines are echoed to stderr unless turned off (tests and headless runs keep it quiet).
void setLogEcho(bool echo);

}  // namespace engine
