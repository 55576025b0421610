#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/script.h"

namespace app {

// Reads and parses the script file at `path`. A pipe will do (a script made on the fly); a
// folder will not. No more than kMaxScriptBytes and one byte are ever read, so an endless
// source is refused as soon as it is too long. On failure returns nothing and sets `error` to
// one sentence naming the file.
std::optional<std::vector<ScriptEvent>> loadScriptFile(const std::string& path, std::string* error);

}  // namespace app
