#pragma once

#include <cstdio>
#include <string>

namespace engine {

// Starts writing one line per game event to `out`: scene changes, music and effects, host
// calls, saved files and debug log lines, each prefixed with the game time (3 decimals).
void enableTrace(std::FILE* out);
void disableTrace();
bool isTraceEnabled();
// Writes "<time> <line>" when the trace is on.
void traceLine(const std::string& line);

}  // namespace engine
