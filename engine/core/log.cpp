/*
 * Formats printf-style messages and hands each one to stderr and to the registered sinks. The
 * three log calls differ only in their prefix and in whether the echo switch applies; all of them
 * end in emit. The sink list and the switch are process-wide and have no lock.
 */
#include "engine/core/log.h"

#include <cstdarg>
#include <cstdio>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct SinkEntry {
  int id;
  LogSink sink;
};

// A function-local static is built on first use, so logging also works from the constructors of
// other globals.
std::vector<SinkEntry>& sinks() {
  static std::vector<SinkEntry> entries;
  return entries;
}

bool& echo() {
  static bool value = true;
  return value;
}

std::string format(const char* fmt, std::va_list args) {
  // The measuring pass uses up its argument list, so it runs on a copy and leaves `args` for the
  // writing pass.
  std::va_list copy;
  va_copy(copy, args);
  const int length = std::vsnprintf(nullptr, 0, fmt, copy);
  va_end(copy);
  if (length <= 0) return {};
  std::string text(static_cast<std::size_t>(length), '\0');
  std::vsnprintf(text.data(), text.size() + 1, fmt, args);
  return text;
}

void emit(std::string_view tag, const std::string& message, bool toStderr) {
  // The tag is a string_view that need not end in a null, hence the explicit length.
  if (toStderr) std::fprintf(stderr, "[%.*s] %s\n", static_cast<int>(tag.size()), tag.data(), message.c_str());
  // Copy first: a sink may add or remove sinks.
  const std::vector<SinkEntry> current = sinks();
  // A sink removed by an earlier one during this loop still gets this line.
  for (const SinkEntry& entry : current) entry.sink(tag, message);
}

}  // namespace

void logDebug(std::string_view tag, const char* fmt, ...) {
  std::va_list args;
  va_start(args, fmt);
  const std::string message = format(fmt, args);
  va_end(args);
  emit(tag, message, echo());
}

void logWarning(std::string_view tag, const char* fmt, ...) {
  std::va_list args;
  va_start(args, fmt);
  const std::string message = format(fmt, args);
  va_end(args);
  emit(tag, "warning: " + message, true);
}

void logError(std::string_view tag, const char* fmt, ...) {
  std::va_list args;
  va_start(args, fmt);
  const std::string message = format(fmt, args);
  va_end(args);
  emit(tag, "error: " + message, true);
}

int addLogSink(LogSink sink) {
  static int nextId = 1;
  sinks().push_back({nextId, std::move(sink)});
  // Returns the id just stored, then advances, so a removed sink's id is not handed out again.
  return nextId++;
}

void removeLogSink(int id) {
  std::erase_if(sinks(), [id](const SinkEntry& entry) { return entry.id == id; });
}

void setLogEcho(bool value) { echo() = value; }

}  // namespace engine
