#pragma once
// The ways the local feed server can misbehave on a path, so tests can see the game survive a bad
// promotion service. Names are what `feedserver --fault PATH=NAME` takes.
#include <optional>
#include <string_view>

namespace feedserver {

enum class FeedFault {
  None,
  Trickle,         // the real body, one byte every 200 ms
  Stall,           // headers, then nothing until released (or the server stops)
  Status500,       // an error page with status 500
  Truncated,       // announces the real length, sends half, closes
  Oversize,        // 9 MiB of filler, chunked (no length announced)
  MalformedJson,   // a document cut off mid-way
  WrongTypes,      // every member the game reads has the wrong JSON type
  DeepNesting,     // 100000 nested arrays
  RedirectToFile,  // 302 to file:///etc/passwd
  CorruptPng,      // a PNG header followed by garbage
  HugePng,         // a PNG header claiming 100000 x 100000 pixels
};

std::optional<FeedFault> faultFromName(std::string_view name);
std::string_view faultName(FeedFault fault);

}  // namespace feedserver
