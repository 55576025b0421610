#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Decodes standard base64 (A-Z a-z 0-9 + /, '=' padding, which may be left off). Whitespace is
// skipped because property lists wrap long data over lines. On a stray character or a bad
// length returns nothing and sets `error` (if given).
std::optional<std::vector<std::uint8_t>> decodeBase64(std::string_view text, std::string* error);

}  // namespace engine
