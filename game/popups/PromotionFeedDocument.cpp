/*
 * Reads the feed's JSON into plain entry structs with RapidJSON. Every public function parses the
 * bytes afresh, looks up one array by name and copies the wanted strings out, so nothing returned
 * refers to the parsed document. Wrong shapes are not reported as errors: a missing array gives no
 * entries, and a missing or non-string field gives an empty string. Callers therefore have to look
 * at the fields before they use them.
 */
#include "game/popups/PromotionFeedDocument.h"

#include <rapidjson/document.h>

#include <string_view>

namespace game::feed {
namespace {

// The iterative parser keeps its nesting on the heap instead of the call stack, so a deeply nested
// document cannot overflow the stack.
constexpr unsigned kParseFlags = rapidjson::kParseIterativeFlag;

// Owns the memory behind every rapidjson::Value taken from it, so such pointers last only as long
// as this object.
struct Parsed {
  rapidjson::Document document;
  bool isObject = false;
};

Parsed parse(std::span<const uint8_t> bytes) {
  Parsed parsed;
  // The length is passed along, so the bytes need no terminating zero. Text after the root value
  // counts as a parse error.
  parsed.document.Parse<kParseFlags>(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  parsed.isObject = !parsed.document.HasParseError() && parsed.document.IsObject();
  return parsed;
}

// The array member, or null when the document has no such array.
const rapidjson::Value* arrayMember(const Parsed& parsed, std::string_view name) {
  // FindMember may only be called on an object, so this test has to come first. The empty name is
  // what bannerMemberName() gives for a turn out of range.
  if (!parsed.isObject || name.empty()) return nullptr;
  // The key refers to name's characters without copying them, and needs the explicit length
  // because a string_view may lack a terminating zero.
  const auto it = parsed.document.FindMember(
      rapidjson::Value(name.data(), static_cast<rapidjson::SizeType>(name.size())));
  if (it == parsed.document.MemberEnd() || !it->value.IsArray()) return nullptr;
  return &it->value;
}

std::string stringField(const rapidjson::Value& element, const char* name) {
  if (!element.IsObject()) return "";
  const auto it = element.FindMember(name);
  if (it == element.MemberEnd() || !it->value.IsString()) return "";
  // Built with the length, so a zero character inside the JSON string does not cut it short.
  return std::string(it->value.GetString(), it->value.GetStringLength());
}

// One entry (read from its element) for each element of the array member, in order, at most
// maxEntries.
template <class Entry, class ReadEntry>
std::vector<Entry> parseEntries(std::span<const uint8_t> bytes, std::string_view member,
                                size_t maxEntries, ReadEntry readEntry) {
  const Parsed parsed = parse(bytes);
  std::vector<Entry> entries;
  const rapidjson::Value* elements = arrayMember(parsed, member);
  if (!elements) return entries;
  for (const rapidjson::Value& element : elements->GetArray()) {
    // Tested before adding, so a maxEntries of 0 gives an empty list. An element that is not an
    // object still takes a place, with empty fields.
    if (entries.size() == maxEntries) break;
    entries.push_back(readEntry(element));
  }
  return entries;
}

// Turn 3 gives "banner3"; the range 1 to 5 goes with kPosterTurns.
std::string bannerMemberName(int turn) {
  return turn >= 1 && turn <= 5 ? "banner" + std::to_string(turn) : "";
}

}  // namespace

bool isJsonObject(std::span<const uint8_t> bytes) { return parse(bytes).isObject; }

std::optional<BannerEntry> parseBanner(std::span<const uint8_t> bytes, int turn, bool landscape) {
  const Parsed parsed = parse(bytes);
  const rapidjson::Value* banners = arrayMember(parsed, bannerMemberName(turn));
  // The emptiness test also guards the next line, where Size() - 1 is unsigned and would wrap
  // around at zero.
  if (!banners || banners->Empty()) return std::nullopt;
  // Of several banners for a turn, the last one in the array is used.
  const rapidjson::Value& last = (*banners)[banners->Size() - 1];
  return BannerEntry{
      .posterUrl = stringField(last, landscape ? "bannerlandscape" : "bannerportrait"),
      .gameLink = stringField(last, "ituneslink")};
}

std::vector<MoreGameEntry> parseMoreGames(std::span<const uint8_t> bytes, size_t maxEntries) {
  return parseEntries<MoreGameEntry>(bytes, "moregame", maxEntries, [](const auto& game) {
    return MoreGameEntry{.icon = stringField(game, "icon"),
                         .link = stringField(game, "ituneslink"),
                         .name = stringField(game, "appname")};
  });
}

std::vector<SingleGameEntry> parseSingleGame(std::span<const uint8_t> bytes, size_t maxEntries) {
  return parseEntries<SingleGameEntry>(bytes, "singlegame", maxEntries, [](const auto& game) {
    return SingleGameEntry{.icon = stringField(game, "icon"),
                           .link = stringField(game, "ituneslink")};
  });
}

}  // namespace game::feed
