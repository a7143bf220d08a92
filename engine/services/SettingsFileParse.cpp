#include "engine/services/SettingsFileParse.h"

#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <climits>
#include <cstdint>

namespace engine {
namespace {

constexpr const char* kLargeInteger = "an integer beyond int's range";

// Sees the text as a stream of events, as deep as it goes, and keeps the root object's members of
// the three stored kinds. Level 0 is outside the root, 1 inside it.
class ContentReader : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, ContentReader> {
 public:
  bool Null() { return skip("null"); }
  bool Bool(bool value) { return keep(value); }
  bool Int(int value) { return keep(value); }
  bool Uint(unsigned value) {
    return value <= INT_MAX ? keep(static_cast<int>(value)) : skip(kLargeInteger);
  }
  bool Int64(int64_t) { return skip(kLargeInteger); }
  bool Uint64(uint64_t) { return skip(kLargeInteger); }
  bool Double(double) { return skip("a fraction"); }  // and integers beyond 64 bits
  bool String(const char* text, rapidjson::SizeType length, bool) {
    return keep(std::string(text, length));
  }
  bool Key(const char* text, rapidjson::SizeType length, bool) {
    if (depth_ == 1) key_.assign(text, length);
    return true;
  }
  bool StartObject() { return open("an object"); }
  bool StartArray() { return open("an array"); }
  bool EndObject(rapidjson::SizeType) { return close(); }
  bool EndArray(rapidjson::SizeType) { return close(); }

  SettingsFileContent& content() { return content_; }
  // Why the reader stopped the parse, or empty.
  const std::string& problem() const { return problem_; }

 private:
  bool keep(SettingValue value) {
    if (depth_ == 0) return notAnObject();
    if (depth_ == 1) content_.values.insert_or_assign(key_, std::move(value));
    return true;  // deeper: inside a member already left out
  }
  bool skip(const char* kind) {
    if (depth_ == 0) return notAnObject();
    if (depth_ == 1) {
      content_.values.erase(key_);  // the last of two same keys wins, as for kept ones
      content_.skipped.emplace_back(key_, kind);
    }
    return true;
  }
  bool open(const char* kind) {
    if (depth_ == 0 && kind != std::string_view("an object")) return notAnObject();
    if (depth_ == 1) skip(kind);
    if (++depth_ > kMaxSettingsDepth) {
      problem_ = "nested deeper than " + std::to_string(kMaxSettingsDepth) + " levels";
      return false;
    }
    return true;
  }
  bool close() {
    --depth_;
    return true;
  }
  bool notAnObject() {
    problem_ = "not a JSON object";
    return false;
  }

  SettingsFileContent content_;
  std::string key_;
  int depth_ = 0;
  std::string problem_;
};

}  // namespace

std::optional<SettingsFileContent> parseSettingsFile(std::string_view text, std::string* problem) {
  // A truncated-to-nothing file; also keeps the empty input away from the parser, whose stack
  // does pointer arithmetic on null for it.
  if (text.empty()) {
    *problem = "empty file";
    return std::nullopt;
  }
  rapidjson::MemoryStream bytes(text.data(), text.size());
  ContentReader content;
  rapidjson::Reader reader;
  const rapidjson::ParseResult result =
      reader.Parse<rapidjson::kParseIterativeFlag>(bytes, content);
  if (result.IsError()) {
    *problem = !content.problem().empty()
                   ? content.problem()
                   : std::string(rapidjson::GetParseError_En(result.Code())) + " at byte " +
                         std::to_string(result.Offset());
    return std::nullopt;
  }
  return std::move(content.content());
}

}  // namespace engine
