#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Inflates a gzip or zlib stream (told apart by its header) into at most `maxSize` bytes.
// Returns nothing and sets `error` (if given) when the data is neither, is corrupt or cut
// short, or would inflate past `maxSize`; never holds more than `maxSize` plus one chunk.
std::optional<std::vector<std::uint8_t>> inflateData(const std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                                     std::string* error);

}  // namespace engine
