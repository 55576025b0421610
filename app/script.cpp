/*
 * Turns replay script text into a list of timed events, and writes a single event back as a line
 * of such text. parseScript cuts the text into lines, drops comments and hands what is left to
 * parseEvent, which splits it at blanks and checks the words in turn. The first bad line ends the
 * parse with no events at all, so a caller never gets half a script. Times in the list never go
 * backwards.
 */
#include "app/script.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "engine/core/number_text.h"

namespace app {

bool isPlainFileName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string_view::npos;
}

namespace {

// Reads the event of one line, its comment cut off already, into `event`; "" when it holds one,
// else why not. A line of only blanks sets `blank` instead.
std::string parseEvent(const std::string& line, ScriptEvent& event, bool& blank) {
  std::istringstream words(line);
  std::string first;
  blank = !(words >> first);
  if (blank) return {};
  std::istringstream timeText(first);
  // The first word must be a number to its last character: "1.5s" stops at the s, before the end
  // of the stream, and is refused.
  if (!(timeText >> event.time) || !timeText.eof() || !std::isfinite(event.time) || event.time < 0)
    return "expected a time in seconds";
  if (event.time > kMaxScriptSeconds) return "time is past 24 hours (86400 s)";
  std::string verb;
  if (!(words >> verb)) return "expected down, move, up, cancel, back or screenshot";
  if (verb == "down" || verb == "move" || verb == "up" || verb == "cancel") {
    event.kind = verb == "down"   ? ScriptEvent::Kind::Down
                 : verb == "move" ? ScriptEvent::Kind::Move
                 : verb == "up"   ? ScriptEvent::Kind::Up
                                  : ScriptEvent::Kind::Cancel;
    if (!(words >> event.point.x >> event.point.y)) return "expected x and y";
  } else if (verb == "back") {
    event.kind = ScriptEvent::Kind::Back;
  } else if (verb == "screenshot") {
    event.kind = ScriptEvent::Kind::Screenshot;
    if (!(words >> event.file)) return "expected a file name";
    if (!isPlainFileName(event.file)) return "a screenshot is a plain file name, without a folder";
  } else {
    return "unknown event " + verb;
  }
  std::string extra;
  // Also catches a file name with a blank in it: "a b.png" reads as the file "a" and leaves
  // "b.png" here.
  if (words >> extra) return "unexpected " + extra;
  return {};
}

}  // namespace

std::optional<std::vector<ScriptEvent>> parseScript(std::string_view text, std::string* error) {
  const auto fail = [error](const std::string& why) -> std::optional<std::vector<ScriptEvent>> {
    if (error != nullptr) *error = why;
    return std::nullopt;
  };
  if (text.size() > kMaxScriptBytes) {
    return fail("the script is over " + std::to_string(kMaxScriptBytes / (1024 * 1024)) + " MiB");
  }
  std::vector<ScriptEvent> events;
  int lineNumber = 0;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view original = text.substr(start, end - start);
    // After a last line without a line break, end is text.size() and start lands one past it,
    // which still ends the loop.
    start = end + 1;
    ++lineNumber;
    const auto at = [lineNumber] { return "line " + std::to_string(lineNumber) + ": "; };
    if (original.size() > kMaxScriptLineBytes) {
      return fail(at() + "longer than " + std::to_string(kMaxScriptLineBytes) + " bytes");
    }
    const std::string_view content = original.substr(0, original.find('#'));
    if (content.find_first_not_of(" \t\r\v\f") == std::string_view::npos) continue;  // blank or comment
    ScriptEvent event;
    bool blank = false;
    std::string why = parseEvent(std::string(content), event, blank);
    // Equal times pass, so several events may share a moment; 2.0 followed by 1.5 is refused.
    if (why.empty() && !blank && !events.empty() && event.time < events.back().time) why = "time goes backwards";
    if (!why.empty()) return fail(at() + why + ": " + std::string(original));
    if (!blank) events.push_back(event);
  }
  return events;
}

std::string formatScriptEvent(const ScriptEvent& event) {
  // k / 1000.0 is the very double that reading the decimal text gives.
  auto milliseconds = std::llround(event.time * 1000.0);
  // The nearest millisecond may lie after the frame: 1/60 s rounds to 17, and 0.017 would wait for
  // the next frame, so 16 is written. A time a hair under 0.05 keeps 50, as the slack covers the
  // gap; flooring it would give 49.
  if (static_cast<double>(milliseconds) / 1000.0 > event.time + kScriptTimeSlack)
    milliseconds = static_cast<long long>(std::floor(event.time * 1000.0));
  char time[32];
  // Padding keeps the place value of the fraction: 1050 ms becomes "1.050", not "1.50".
  std::snprintf(time, sizeof time, "%lld.%03lld", milliseconds / 1000, milliseconds % 1000);
  auto number = [](float value) { return engine::shortestText(value); };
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
