#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/geometry.h"

namespace app {

// One line of a replay script: `<seconds> down|move|up|cancel <x> <y>`, `<seconds> back`,
// `<seconds> screenshot <file>`; x, y in design units of the 1024 x 768 space, y up.
struct ScriptEvent {
  enum class Kind { Down, Move, Up, Cancel, Back, Screenshot };
  double time = 0.0;
  Kind kind = Kind::Down;
  engine::Vec2 point;
  std::string file;
};

// An event applies at the first frame whose game time reaches its time less this slack, so a
// time written in decimals still lands in the frame it was meant for.
inline constexpr double kScriptTimeSlack = 1e-9;

// The latest time a script may name: a day of game time, far past any play, well inside the
// frame counter of a headless run.
inline constexpr double kMaxScriptSeconds = 24.0 * 60.0 * 60.0;

// The largest script read, and its longest line: a recorded play of an hour is about 1 MiB of
// lines of some 30 bytes, so anything near these is not a script.
inline constexpr std::size_t kMaxScriptBytes = 4u * 1024u * 1024u;
inline constexpr std::size_t kMaxScriptLineBytes = 4096;

// Parses a script; `#` starts a comment. Times run from 0 to kMaxScriptSeconds. A screenshot
// names a plain file name (no folder, no "..": where it goes is the player's choice, not the
// script's). On a malformed line, a line over kMaxScriptLineBytes or a text over
// kMaxScriptBytes returns nothing and sets `error` to a message naming the line.
std::optional<std::vector<ScriptEvent>> parseScript(std::string_view text, std::string* error);

// True for a name that stays in the folder it is written to: not empty, not "." or "..", and
// without '/' or '\\'.
bool isPlainFileName(std::string_view name);

// One script line for `event`, without the line break, that parseScript reads back. The time
// is written in whole milliseconds: the nearest one when that still reaches no later than the
// event's time give or take kScriptTimeSlack, else the one below; so an event recorded at a
// frame's game time replays in that same frame (frames are 1/60 s apart). Points are written
// in the shortest form that reads back to the same float.
std::string formatScriptEvent(const ScriptEvent& event);

}  // namespace app
