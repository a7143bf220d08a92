/*
 * Converts XML property list text into a tree of PropertyList values and answers typed lookups on
 * it. parse() lets pugixml build a document, picks the first element under <plist> and gives it to
 * a Reader, which descends through value(), dict() and number(). An empty optional from the Reader
 * means either a skipped value or an error, and its failed flag tells them apart, so callers test
 * the flag first. The lookups share find() and differ in the types they accept.
 */
#include "engine/assets/PropertyList.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <pugixml.hpp>

#include "engine/base/Log.h"

namespace engine {

namespace {

// Bounds the recursion of value() so that a deeply nested file cannot exhaust the stack. The top
// value has depth 0, so depth 64 is still read and depth 65 fails.
constexpr int kMaxDepth = 64;

// State for reading one document. Once failed is set, the containers being built are abandoned at
// each level on the way up.
struct Reader {
  std::string_view source;
  bool failed = false;

  // Logs the first failure and stays quiet after it, so one bad document gives one line from here.
  void fail(const char* what, const pugi::xml_node& node) {
    if (!failed) {
      Log::warning("plist %.*s: %s <%s>", static_cast<int>(source.size()), source.data(), what,
                   node.name());
    }
    failed = true;
  }

  // nullopt for skipped values (<data>, <date>) and on failure (then `failed` is set).
  std::optional<PropertyList> value(const pugi::xml_node& node, int depth) {
    if (depth > kMaxDepth) {
      fail("nested too deeply at", node);
      return std::nullopt;
    }
    const char* name = node.name();
    if (std::strcmp(name, "dict") == 0) return dict(node, depth);
    if (std::strcmp(name, "array") == 0) {
      PropertyList::Array items;
      for (const pugi::xml_node& child : node.children()) {
        // Comments and stray text between the elements are nodes too and carry no value.
        if (child.type() != pugi::node_element) continue;
        std::optional<PropertyList> item = value(child, depth + 1);
        // Must come before the test of item: an empty item without failure is a skipped value, not
        // an error.
        if (failed) return std::nullopt;
        // Skipped values leave no gap: an integer, a <data> and another integer give an array of
        // two.
        if (item) items.push_back(std::move(*item));
      }
      return std::optional<PropertyList>(std::in_place, std::move(items));
    }
    if (std::strcmp(name, "string") == 0) return PropertyList(std::string(node.text().get()));
    if (std::strcmp(name, "real") == 0 || std::strcmp(name, "integer") == 0) {
      return number(node, name[0] == 'i');
    }
    if (std::strcmp(name, "true") == 0) return PropertyList(true);
    if (std::strcmp(name, "false") == 0) return PropertyList(false);
    if (std::strcmp(name, "data") == 0 || std::strcmp(name, "date") == 0) return std::nullopt;
    fail("unknown element", node);
    return std::nullopt;
  }

  // Takes the whole element text as one number, allowing trailing whitespace: "12 " is 12, while
  // "12px" and an empty element fail.
  std::optional<PropertyList> number(const pugi::xml_node& node, bool integer) {
    const char* text = node.text().get();
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
    // reject a good number.
    errno = 0;
    const double parsed = std::strtod(text, &end);
    while (end && (*end == ' ' || *end == '\n' || *end == '\t' || *end == '\r')) ++end;
    // end == text means no digits were found. The isfinite test is needed besides ERANGE because
    // strtod accepts the written words "inf" and "nan" without an error.
    if (end == text || (end && *end != '\0') || errno == ERANGE || !std::isfinite(parsed)) {
      fail("not a number in", node);
      return std::nullopt;
    }
    if (integer) {
      // The bounds lie just inside the int64_t range, about 9.22e18, which keeps the cast below
      // defined. A fraction is cut off: 3.7 is stored as 3.
      if (parsed < -9.2e18 || parsed > 9.2e18) {
        fail("integer out of range in", node);
        return std::nullopt;
      }
      return PropertyList(static_cast<int64_t>(parsed));
    }
    return PropertyList(parsed);
  }

  // Walks the children as alternating keys and values, with key holding the name that still waits
  // for its value. Two keys in a row, a value without a key and a key left at the end all fail the
  // document.
  std::optional<PropertyList> dict(const pugi::xml_node& node, int depth) {
    PropertyList::Dict members;
    std::optional<std::string> key;
    for (const pugi::xml_node& child : node.children()) {
      if (child.type() != pugi::node_element) continue;
      if (std::strcmp(child.name(), "key") == 0) {
        if (key) {
          fail("key without value before", child);
          return std::nullopt;
        }
        key = child.text().get();
        continue;
      }
      if (!key) {
        fail("value without key:", child);
        return std::nullopt;
      }
      std::optional<PropertyList> item = value(child, depth + 1);
      if (failed) return std::nullopt;
      // A repeated key takes the later value. A skipped value stores nothing, so its key reads as
      // absent unless it was set before.
      if (item) members.insert_or_assign(std::move(*key), std::move(*item));
      // Needed even after the move: a moved-from optional still counts as filled, and the next
      // <key> would be reported as lacking a value.
      key.reset();
    }
    if (key) {
      fail("key without value in", node);
      return std::nullopt;
    }
    // Built in place: moving the recursive variant into the optional trips a false
    // maybe-uninitialized warning of GCC 12 at -O3.
    return std::optional<PropertyList>(std::in_place, std::move(members));
  }
};

void logWrongType(std::string_view key, PropertyList::Type found, const char* wanted) {
  Log::warning("plist: key %.*s holds %s, expected %s; using the default",
               static_cast<int>(key.size()), key.data(), propertyTypeName(found), wanted);
}

}  // namespace

const char* propertyTypeName(PropertyList::Type type) {
  switch (type) {
    case PropertyList::Type::Dict:
      return "a dict";
    case PropertyList::Type::Array:
      return "an array";
    case PropertyList::Type::String:
      return "a string";
    case PropertyList::Type::Real:
      return "a real";
    case PropertyList::Type::Integer:
      return "an integer";
    case PropertyList::Type::Boolean:
      return "a boolean";
  }
  // Reached only for a number outside the enumerators; it keeps the result a printable string for
  // the log calls.
  return "a value";
}

std::optional<PropertyList> PropertyList::parse(std::string_view xml, std::string_view source) {
  pugi::xml_document document;
  // load_buffer works on its own copy, so xml needs no terminating zero.
  const pugi::xml_parse_result result = document.load_buffer(xml.data(), xml.size());
  if (!result) {
    Log::warning("plist %.*s: broken XML at offset %td: %s", static_cast<int>(source.size()),
                 source.data(), result.offset, result.description());
    return std::nullopt;
  }
  // A missing <plist> gives a null node whose children() is empty, so a missing root and an empty
  // one both end at the !top test. Elements after the first are ignored.
  const pugi::xml_node root = document.child("plist");
  pugi::xml_node top;
  for (const pugi::xml_node& child : root.children()) {
    if (child.type() == pugi::node_element) {
      top = child;
      break;
    }
  }
  if (!top) {
    Log::warning("plist %.*s: no <plist> element with a value", static_cast<int>(source.size()),
                 source.data());
    return std::nullopt;
  }
  Reader reader{source};
  std::optional<PropertyList> value = reader.value(top, 0);
  if (reader.failed) return std::nullopt;
  // No failure and still no value: the top element is a <data> or <date>, which the Reader skips
  // without logging.
  if (!value) {
    Log::warning("plist %.*s: the top value is not readable", static_cast<int>(source.size()),
                 source.data());
  }
  return value;
}

// The pointer refers into this tree and lasts no longer than the dict entry does.
const PropertyList* PropertyList::find(std::string_view key) const {
  const Dict* members = dict();
  if (!members) return nullptr;
  auto it = members->find(key);
  return it == members->end() ? nullptr : &it->second;
}

// An integer is widened to double, so callers need not care whether the file wrote 5 as <integer>
// or <real>.
double PropertyList::number(std::string_view key, double fallback) const {
  const PropertyList* member = find(key);
  if (!member) return fallback;
  if (const double* real = std::get_if<double>(&member->value_)) return *real;
  if (const int64_t* integer = std::get_if<int64_t>(&member->value_)) {
    return static_cast<double>(*integer);
  }
  logWrongType(key, member->type(), "a number");
  return fallback;
}

std::string PropertyList::string(std::string_view key, std::string_view fallback) const {
  const PropertyList* member = find(key);
  if (!member) return std::string(fallback);
  if (const std::string* text = std::get_if<std::string>(&member->value_)) return *text;
  logWrongType(key, member->type(), "a string");
  return std::string(fallback);
}

bool PropertyList::boolean(std::string_view key, bool fallback) const {
  const PropertyList* member = find(key);
  if (!member) return fallback;
  if (const bool* flag = std::get_if<bool>(&member->value_)) return *flag;
  logWrongType(key, member->type(), "a boolean");
  return fallback;
}

}  // namespace engine
