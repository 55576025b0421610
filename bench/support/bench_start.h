#pragma once

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/backend/sdl/sdl_image_codec.h"
#include "engine/core/log.h"
#include "engine/director.h"

namespace bench_support {

// A flag of our own, `--name=value`, taken off the command line before Google Benchmark reads it.
struct OwnFlag {
  const char* prefix;  // e.g. "--frame-png="
  std::string* value;
};

// Takes our own flags, starts Google Benchmark with its benchmarks interleaved at random (so a
// busy machine slows every benchmark alike), and readies the engine to decode the real images.
// False when the command line holds a flag nobody knows.
inline bool startBenchmarks(int argc, char** argv, const std::vector<OwnFlag>& ownFlags) {
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) {
    bool own = false;
    for (const OwnFlag& flag : ownFlags) {
      const std::size_t length = std::strlen(flag.prefix);
      if (std::strncmp(argv[i], flag.prefix, length) == 0) {
        *flag.value = argv[i] + length;
        own = true;
      }
    }
    if (!own) args.push_back(argv[i]);
  }
  static std::string interleave = "--benchmark_enable_random_interleaving=true";
  args.insert(args.begin() + 1, interleave.data());
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return false;
  engine::setLogEcho(false);
  engine::Director::instance().setImageCodec(std::make_unique<engine::SdlImageCodec>());
  return true;
}

}  // namespace bench_support
