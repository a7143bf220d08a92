/*
 * Turns atlas text into an Atlas in one pass, splitting each line into words and choosing by the
 * first. The page line has to come before any region, because regions are checked against the page
 * size as they are read. The first bad line ends the parse with nothing returned, so a caller gets
 * a fully checked atlas or none.
 */
#include "engine/assets/AtlasLoader.h"

#include <charconv>
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace engine {

namespace {

constexpr int kMaxPageSide = 16384;

// The views point into the line, so they last only as long as the text passed to parse. Runs of
// blanks yield no empty words, and '\r' counts as blank, so files with CRLF line ends parse alike.
std::vector<std::string_view> words(std::string_view line) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    const size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    if (i > start) out.push_back(line.substr(start, i - start));
  }
  return out;
}

// The whole word must be a number: "12px" stops from_chars early and is refused, as is a value too
// large for int.
bool toInt(std::string_view text, int& out) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::optional<Atlas> AtlasLoader::parse(std::string_view text, std::string_view source) {
  Atlas atlas;
  bool hasPage = false;
  int lineNumber = 0;
  auto fail = [&](const char* what) {
    Log::warning("atlas %.*s line %d: %s", static_cast<int>(source.size()), source.data(),
                 lineNumber, what);
    return std::nullopt;
  };
  size_t pos = 0;
  // The <= gives a last line without '\n' its turn; after a final '\n' it yields one empty line,
  // which is skipped.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNumber;
    const std::vector<std::string_view> w = words(line);
    if (w.empty() || w[0][0] == '#') continue;
    if (w[0] == "page") {
      if (hasPage) return fail("a second page line");
      if (w.size() != 4 || !toInt(w[2], atlas.pageWidth) || !toInt(w[3], atlas.pageHeight) ||
          atlas.pageWidth <= 0 || atlas.pageHeight <= 0 || atlas.pageWidth > kMaxPageSide ||
          atlas.pageHeight > kMaxPageSide) {
        return fail("expected: page FILE WIDTH HEIGHT");
      }
      atlas.page = std::string(w[1]);
      hasPage = true;
    } else if (w[0] == "region") {
      if (!hasPage) return fail("region before the page line");
      AtlasRegion region;
      if (w.size() != 6 || !toInt(w[2], region.x) || !toInt(w[3], region.y) ||
          !toInt(w[4], region.width) || !toInt(w[5], region.height)) {
        return fail("expected: region NAME X Y WIDTH HEIGHT");
      }
      // Subtracting avoids the overflow that x + width could hit with huge numbers. On a 512 wide
      // page a region 180 wide may start at x 332 at most.
      if (region.x < 0 || region.y < 0 || region.width <= 0 || region.height <= 0 ||
          region.x > atlas.pageWidth - region.width ||
          region.y > atlas.pageHeight - region.height) {
        return fail("region outside the page");
      }
      region.name = std::string(w[1]);
      if (atlas.find(region.name)) return fail("duplicate region name");
      atlas.regions.push_back(std::move(region));
    } else {
      return fail("unknown line");
    }
  }
  if (!hasPage) {
    Log::warning("atlas %.*s: no page line", static_cast<int>(source.size()), source.data());
    return std::nullopt;
  }
  return atlas;
}

}  // namespace engine
