// libFuzzer target: any bytes, parsed as a replay script. Beyond crashes, sanitizer reports and
// hangs, a fault is a script that parses into what the game must never act on (times out of
// order or out of range, a screenshot name that leaves its folder), or an event that does not
// read back as itself once written out as a recording writes it.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/script.h"

namespace {

void checkEvent(const app::ScriptEvent& event) {
  if (!(event.time >= 0.0 && event.time <= app::kMaxScriptSeconds)) std::abort();
  if (event.kind == app::ScriptEvent::Kind::Screenshot && !app::isPlainFileName(event.file)) std::abort();
}

// Written out and read back, an event keeps its kind, point and file; its time moves to a whole
// millisecond no later than it, give or take the slack.
void checkReadsBack(const app::ScriptEvent& event) {
  const auto again = app::parseScript(app::formatScriptEvent(event), nullptr);
  if (!again || again->size() != 1) std::abort();
  const app::ScriptEvent& back = again->front();
  if (back.kind != event.kind || back.file != event.file) std::abort();
  const bool hasPoint = event.kind != app::ScriptEvent::Kind::Back && event.kind != app::ScriptEvent::Kind::Screenshot;
  if (hasPoint && !(back.point == event.point)) std::abort();
  if (back.time > event.time + app::kScriptTimeSlack || event.time - back.time > 0.001 + app::kScriptTimeSlack) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto events = app::parseScript(text, nullptr);
  if (!events) return 0;
  for (std::size_t i = 0; i < events->size(); ++i) {
    checkEvent((*events)[i]);
    if (i > 0 && (*events)[i].time < (*events)[i - 1].time) std::abort();
    checkReadsBack((*events)[i]);
  }
  return 0;
}
