#pragma once
// A value read from an XML property list (the ".plist" files of particle definitions): a tree of
// dicts, arrays, strings, reals, integers and booleans. <data> and <date> are skipped (their keys
// read as absent). Lookups with a fallback log one line when a key holds the wrong type, so a
// damaged file still yields a usable definition.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class PropertyList {
 public:
  using Dict = std::map<std::string, PropertyList, std::less<>>;
  using Array = std::vector<PropertyList>;
  enum class Type { Dict, Array, String, Real, Integer, Boolean };

  PropertyList() : value_(Dict{}) {}
  explicit PropertyList(std::string text) : value_(std::move(text)) {}
  explicit PropertyList(double real) : value_(real) {}
  explicit PropertyList(int64_t integer) : value_(integer) {}
  explicit PropertyList(bool flag) : value_(flag) {}
  explicit PropertyList(Array array) : value_(std::move(array)) {}
  explicit PropertyList(Dict dict) : value_(std::move(dict)) {}

  // Parses a whole document (<plist> root with one value). `source` names it in log lines.
  // Broken XML, an unknown element or nesting deeper than 64 levels: one log line and nullopt.
  static std::optional<PropertyList> parse(std::string_view xml, std::string_view source);

  Type type() const { return static_cast<Type>(value_.index()); }
  bool isDict() const { return type() == Type::Dict; }

  // Member of a dict, or nullptr when absent or when this is not a dict.
  const PropertyList* find(std::string_view key) const;
  const Dict* dict() const { return std::get_if<Dict>(&value_); }
  const Array* array() const { return std::get_if<Array>(&value_); }

  // Typed member lookups for dicts. Absent: the fallback, silently. Wrong type: log, fallback.
  // Numbers accept both <real> and <integer>.
  double number(std::string_view key, double fallback) const;
  std::string string(std::string_view key, std::string_view fallback) const;
  bool boolean(std::string_view key, bool fallback) const;

 private:
  std::variant<Dict, Array, std::string, double, int64_t, bool> value_;
};

const char* propertyTypeName(PropertyList::Type type);

}  // namespace engine
