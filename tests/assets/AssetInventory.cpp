/*
 * Turns the inventory text into a flat list of file names, line by line. A heading sets the block
 * for the entries after it; any other line that is not a comment is cut into a name and words, the
 * words are read as flag, range or size, and expand forms one entry for each combination of range
 * values. A line that breaks the format adds an error and parsing goes on with the next.
 */
#include "AssetInventory.h"

#include <charconv>
#include <optional>
#include <set>
#include <sstream>

namespace assets {
namespace {

constexpr std::string_view kExtensions[] = {".png",  ".mp3",   ".ttf",  ".otf",
                                            ".json", ".atlas", ".plist"};

std::string_view trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

std::optional<int> number(std::string_view s) {
  int value = 0;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  // from_chars stops at the first character that does not fit, so the whole word must be used up:
  // "12" gives 12, while "12a", an empty word and a value too large for int give nothing.
  if (error != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
  return value;
}

// The name runs up to the first known extension that ends the name (end of line or a space).
size_t nameLength(std::string_view line) {
  size_t best = std::string_view::npos;
  for (std::string_view ext : kExtensions) {
    // A match in the middle of a name is passed over: in "a.png.mp3 1-2" the ".png" is followed by
    // a dot, so the name ends after ".mp3". This also lets names hold spaces.
    for (size_t at = line.find(ext); at != std::string_view::npos; at = line.find(ext, at + 1)) {
      const size_t end = at + ext.size();
      if (end == line.size() || line[end] == ' ') {
        best = std::min(best, end);
        break;
      }
    }
  }
  return best;
}

// "1-10" (both ends inclusive) or "1,2,5".
std::optional<std::vector<int>> range(std::string_view word) {
  std::vector<int> values;
  if (const auto dash = word.find('-'); dash != std::string_view::npos) {
    const auto low = number(word.substr(0, dash)), high = number(word.substr(dash + 1));
    if (!low || !high || *low > *high) return std::nullopt;
    for (int v = *low; v <= *high; ++v) values.push_back(v);
    return values;
  }
  std::string_view rest = word;
  // Every piece between commas must be a number, so the empty one in "1,,2" rejects the whole
  // word. A word without a comma is a range of one value.
  while (true) {
    const auto comma = rest.find(',');
    const auto value = number(rest.substr(0, comma));
    if (!value) return std::nullopt;
    values.push_back(*value);
    if (comma == std::string_view::npos) return values;
    rest = rest.substr(comma + 1);
  }
}

bool size(std::string_view word, InventoryEntry& entry) {
  const auto x = word.find('x');
  if (x == std::string_view::npos) return false;
  const auto w = number(word.substr(0, x)), h = number(word.substr(x + 1));
  // Checked before entry is touched, so a rejected word leaves its size as it was.
  if (!w || !h || *w <= 0 || *h <= 0) return false;
  entry.width = *w;
  entry.height = *h;
  return true;
}

// Replaces the first %d with each value of ranges[index] and recurses on the rest of the pattern,
// collecting the finished part in formed; the last range therefore varies fastest. ranges[index]
// is not checked, so the caller must supply one range for each %d.
void expand(const std::string& pattern, const std::vector<std::vector<int>>& ranges, size_t index,
            std::string formed, const InventoryEntry& shape, std::vector<InventoryEntry>& out) {
  const auto at = pattern.find("%d");
  if (at == std::string::npos) {
    InventoryEntry entry = shape;
    entry.name = formed + pattern;
    out.push_back(std::move(entry));
    return;
  }
  for (int value : ranges[index]) {
    expand(pattern.substr(at + 2), ranges, index + 1,
           formed + pattern.substr(0, at) + std::to_string(value), shape, out);
  }
}

size_t placeholders(std::string_view name) {
  size_t count = 0;
  for (size_t at = name.find("%d"); at != std::string_view::npos; at = name.find("%d", at + 2))
    ++count;
  return count;
}

}  // namespace

Inventory parseInventory(std::string_view text) {
  Inventory inventory;
  std::set<std::string> seen;
  std::string block;
  std::istringstream lines{std::string(text)};
  std::string raw;
  for (int lineNumber = 1; std::getline(lines, raw); ++lineNumber) {
    const std::string_view line = trim(raw);
    const auto fail = [&](const std::string& reason) {
      inventory.errors.push_back("line " + std::to_string(lineNumber) + ": " + reason);
    };
    if (line.starts_with("# ---")) {
      // Position 5 is just past "# ---", and the title ends at the next " ---" or, without one, at
      // the end of the line: "# --- runtime files ---" gives "runtime files".
      block = std::string(trim(line.substr(5, line.find(" ---", 5) - 5)));
      continue;
    }
    if (line.empty() || line.starts_with('#')) continue;
    const size_t length = nameLength(line);
    if (length == std::string_view::npos) {
      fail("no known extension in \"" + std::string(line) + "\"");
      continue;
    }
    const std::string name(line.substr(0, length));
    InventoryEntry shape;
    shape.block = block;
    std::vector<std::vector<int>> ranges;
    bool ok = true;
    std::istringstream words{std::string(line.substr(length))};
    for (std::string word; ok && words >> word;) {
      if (word == "runtime") {
        shape.runtime = true;
      } else if (auto values = range(word)) {
        // A range is tried before a size. "266x170" has neither dash nor comma and is no number,
        // so it falls through to size.
        ranges.push_back(std::move(*values));
      } else if (!size(word, shape)) {
        ok = false;
        const bool sizeLike =
            word.find('x') != std::string::npos && word.find_first_of("-,") == std::string::npos;
        fail(std::string(sizeLike ? "bad size" : "bad range") + " \"" + word + "\"");
      }
    }
    if (!ok) continue;
    if (ranges.size() != placeholders(name)) {
      fail(name + " has " + std::to_string(placeholders(name)) + " %d but " +
           std::to_string(ranges.size()) + " ranges");
      continue;
    }
    std::vector<InventoryEntry> expanded;
    expand(name, ranges, 0, "", shape, expanded);
    for (auto& entry : expanded) {
      // Names are compared after expansion, so "a2.png" clashes with an earlier "a%d.png 1-2". The
      // first entry stays, and the line's other names are still added.
      if (!seen.insert(entry.name).second) {
        fail(entry.name + " is named twice");
        continue;
      }
      inventory.entries.push_back(std::move(entry));
    }
  }
  return inventory;
}

}  // namespace assets
