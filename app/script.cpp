#include "app/script.h"

#include <cmath>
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
    if (!(words >> verb)) return fail("expected down, move, up, back or screenshot");
    if (verb == "down" || verb == "move" || verb == "up") {
      event.kind = verb == "down" ? ScriptEvent::Kind::Down
                   : verb == "move" ? ScriptEvent::Kind::Move
                                    : ScriptEvent::Kind::Up;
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

}  // namespace app
