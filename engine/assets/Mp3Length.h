#pragma once
// How long an MP3 clip plays, read from its frame headers without decoding: the headless audio
// device uses it to know when an effect would have fallen silent. MPEG-1, 2 and 2.5 Layer III;
// a leading ID3v2 tag and a LAME/Xing information frame (no audio) are skipped, and bytes that are
// not a frame (a trailing ID3v1 tag, damage) are stepped over.
#include <cstdint>
#include <optional>
#include <span>

namespace engine {

// Seconds of audio in the frames of bytes; nullopt when no Layer III frame is found.
std::optional<double> mp3Seconds(std::span<const uint8_t> bytes);

}  // namespace engine
