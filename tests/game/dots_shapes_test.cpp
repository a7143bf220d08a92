// The game's dot table and the asset generator's are one table: a drift would put the hit dots
// off the drawn outline.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "game/games/DotShapes.h"

namespace {

namespace shapes = game::dot_shapes;

// numeral -> dots, read from the generator's DOTS dictionary.
std::map<int, std::vector<engine::Vec2>> generatorDots() {
  std::ifstream file(std::string(NUMBERS_SOURCE_DIR) + "/tools/assetgen/lib/dot_shapes.py");
  std::stringstream text;
  text << file.rdbuf();
  const std::string source = text.str();
  constexpr std::string_view kOpening = "DOTS = {";
  const size_t begin = source.find(kOpening);
  // With begin at npos this search also gives npos, so an unreadable file or a missing opening
  // returns an empty map, which the size check in the test turns into a failure.
  const size_t end = source.find("\n}", begin);
  if (begin == std::string::npos || end == std::string::npos) return {};
  // Tokens "N:" start a numeral; the numbers after it pair up into dots.
  std::string table = source.substr(begin + kOpening.size(), end - begin - kOpening.size());
  // Brackets and commas become spaces, so "1: [(10, 20)]," reads as the tokens "1:", "10" and
  // "20".
  for (char& c : table) {
    if (c == '(' || c == ')' || c == '[' || c == ']' || c == ',') c = ' ';
  }
  std::map<int, std::vector<engine::Vec2>> dots;
  std::istringstream tokens(table);
  std::vector<float> values;
  int numeral = 0;
  for (std::string token; tokens >> token;) {
    if (token.back() == ':') {
      // stoi stops at the colon, so "3:" gives 3.
      numeral = std::stoi(token);
      continue;
    }
    values.push_back(std::stof(token));
    // An x waits here for its y, and the pair then goes to the numeral read last.
    if (values.size() == 2) {
      dots[numeral].push_back({values[0], values[1]});
      values.clear();
    }
  }
  return dots;
}

TEST(DotShapes, MatchTheGeneratorsTable) {
  const auto generator = generatorDots();
  ASSERT_EQ(generator.size(), 9u);
  for (int numeral = shapes::kFirstNumeral; numeral <= shapes::kLastNumeral; ++numeral) {
    SCOPED_TRACE("numeral " + std::to_string(numeral));
    const shapes::DotShape& shape = shapes::shapeOf(numeral);
    const std::vector<engine::Vec2>& drawn = generator.at(numeral);
    // A fatal check, because the loop below indexes both lists by the generator's length.
    ASSERT_EQ(shape.dots.size(), drawn.size());
    EXPECT_EQ(shape.segmentCount + 1, static_cast<int>(shape.dots.size()));
    // Numeral 6 must hold 8 here whatever its segment count; the others repeat the count.
    EXPECT_EQ(shape.DotedLineNo, numeral == 6 ? 8 : shape.segmentCount);
    for (size_t i = 0; i < drawn.size(); ++i) {
      EXPECT_NEAR(shape.dots[i].x, drawn[i].x, 0.01) << "dot " << i;
      EXPECT_NEAR(shape.dots[i].y, drawn[i].y, 0.01) << "dot " << i;
    }
  }
}

TEST(DotShapes, UnknownNumeralFallsBackToOne) {
  // Addresses are compared, so the fallback has to be the very shape of 1 and not an equal copy.
  EXPECT_EQ(&shapes::shapeOf(0), &shapes::shapeOf(1));
  EXPECT_EQ(&shapes::shapeOf(10), &shapes::shapeOf(1));
}

}  // namespace
