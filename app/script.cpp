#include "app/script.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace app {

std::optional<std::vector<ScriptEvent>> parseScript(std::string_view text, std::string* error) {
  std::vector<ScriptEvent> events;
  std::istringstream input{std::string(text)};
  std::string line;
  int lineNumber = 0;
  while (std::getline(input, line)) {
    ++lineNumber;
    const std::string original = line;
    if (const std::size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string first;
    if (!(words >> first)) continue;  // blank or comment

    auto fail = [&](const std::string& why) -> std::optional<std::vector<ScriptEvent>> {
      if (error != nullptr) *error = "line " + std::to_string(lineNumber) + ": " + why + ": " + original;
      return std::nullopt;
    };
    ScriptEvent event;
    std::istringstream timeText(first);
    if (!(timeText >> event.time) || !timeText.eof() || !std::isfinite(event.time) || event.time < 0)
      return fail("expected a time in seconds");
    if (event.time > kMaxScriptSeconds) return fail("time is past 24 hours (86400 s)");
    std::string verb;
    if (!(words >> verb)) return fail("expected down, move, up, cancel, back or screenshot");
    if (verb == "down" || verb == "move" || verb == "up" || verb == "cancel") {
      event.kind = verb == "down"   ? ScriptEvent::Kind::Down
                   : verb == "move" ? ScriptEvent::Kind::Move
                   : verb == "up"   ? ScriptEvent::Kind::Up
                                    : ScriptEvent::Kind::Cancel;
      if (!(words >> event.point.x >> event.point.y)) return fail("expected x and y");
    } else if (verb == "back") {
      event.kind = ScriptEvent::Kind::Back;
    } else if (verb == "screenshot") {
      event.kind = ScriptEvent::Kind::Screenshot;
      if (!(words >> event.file)) return fail("expected a file name");
    } else {
      return fail("unknown event " + verb);
    }
    std::string extra;
    if (words >> extra) return fail("unexpected " + extra);
    if (!events.empty() && event.time < events.back().time) return fail("time goes backwards");
    events.push_back(event);
  }
  return events;
}

std::string formatScriptEvent(const ScriptEvent& event) {
  // k / 1000.0 is the very double that reading the decimal text gives.
  auto milliseconds = std::llround(event.time * 1000.0);
  if (static_cast<double>(milliseconds) / 1000.0 > event.time + kScriptTimeSlack)
    milliseconds = static_cast<long long>(std::floor(event.time * 1000.0));
  char time[32];
  std::snprintf(time, sizeof time, "%lld.%03lld", milliseconds / 1000, milliseconds % 1000);
  auto number = [](float value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
  };
  std::string line = time;
  switch (event.kind) {
    case ScriptEvent::Kind::Down: line += " down "; break;
    case ScriptEvent::Kind::Move: line += " move "; break;
    case ScriptEvent::Kind::Up: line += " up "; break;
    case ScriptEvent::Kind::Cancel: line += " cancel "; break;
    case ScriptEvent::Kind::Back: return line + " back";
    case ScriptEvent::Kind::Screenshot: return line + " screenshot " + event.file;
  }
  return line + number(event.point.x) + " " + number(event.point.y);
}

}  // namespace app
