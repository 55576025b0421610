#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/geometry.h"

namespace app {

// One line of a replay script: `<seconds> down|move|up <x> <y>`, `<seconds> back`,
// `<seconds> screenshot <file>`; x, y in design units of the 1024 x 768 space, y up.
struct ScriptEvent {
  enum class Kind { Down, Move, Up, Back, Screenshot };
  double time = 0.0;
  Kind kind = Kind::Down;
  engine::Vec2 point;
  std::string file;
};

// The latest time a script may name: a day of game time, far past any play, well inside the
// frame counter of a headless run.
inline constexpr double kMaxScriptSeconds = 24.0 * 60.0 * 60.0;

// Parses a script; `#` starts a comment. Times run from 0 to kMaxScriptSeconds. On a malformed line returns nothing and sets
// `error` to a message naming the line.
std::optional<std::vector<ScriptEvent>> parseScript(std::string_view text, std::string* error);

}  // namespace app
