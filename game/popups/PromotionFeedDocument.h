#pragma once
// Reading the three promotion feed documents. Each is a JSON object whose member is an array of
// objects with string fields. Outside input, so nothing is assumed: a document that does not
// parse, a member that is not an array, an element that is not an object count as no entries,
// and a field that is not a string counts as empty text. Parsing is iterative, so deep nesting
// costs heap, not stack.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace game::feed {

struct BannerEntry {
  std::string posterUrl;  // "bannerlandscape" or "bannerportrait"
  std::string gameLink;   // "ituneslink"
};

struct MoreGameEntry {
  std::string icon;
  std::string link;
  std::string name;
};

struct SingleGameEntry {
  std::string icon;
  std::string link;
};

// True when bytes are one whole JSON object (what a document must be before it may replace the
// cache file).
bool isJsonObject(std::span<const uint8_t> bytes);

// The last element of "banner<turn>" (turn 1 to 5; any other turn names no member), or nothing
// when the member is missing, not an array or empty.
std::optional<BannerEntry> parseBanner(std::span<const uint8_t> bytes, int turn, bool landscape);

// The elements of "moregame", in order, at most maxEntries.
std::vector<MoreGameEntry> parseMoreGames(std::span<const uint8_t> bytes, size_t maxEntries);

// The elements of "singlegame", in order (the game uses the last), at most maxEntries.
std::vector<SingleGameEntry> parseSingleGame(std::span<const uint8_t> bytes, size_t maxEntries);

}  // namespace game::feed
