/*
 * Turns the stored progress of each number into shapes on a single draw node, with labels as
 * separate children. refresh() throws the old children away, reads all the numbers once to find
 * the scale, then draws the bars, the activity dots and the legend in fixed positions. init()
 * calls it once, and a caller repeats it when the record has changed, since the picture does not
 * follow the store by itself. Bar colours come from ProgressRecord::securityOf, and the dots from
 * the activity bits.
 */
#include "game/grownups/ProgressChart.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "game/grownups/GrownUpsLook.h"
#include "game/grownups/ProgressRecord.h"

namespace game::grownups {

namespace {

constexpr float kBarPitch = 58;
constexpr float kFirstBarX = 38;
constexpr float kBarRadius = 17;
constexpr float kBaseY = 140;    // the bars stand on this line
constexpr float kTallest = 205;  // the most-met number's bar
constexpr float kDotRadius = 4.5f;
constexpr float kDotPitch = 11;

// The switch covers every Security value; the empty colour after it is for a value outside the
// enum.
engine::Color4F colourOf(Security security) {
  switch (security) {
    case Security::NotMet:
      return engine::Color4F(engine::Color4B{200, 196, 210, 255});
    case Security::Learning:
      return engine::Color4F(engine::Color4B{255, 107, 107, 255});
    case Security::Growing:
      return engine::Color4F(engine::Color4B{255, 159, 67, 255});
    case Security::Secure:
      return engine::Color4F(engine::Color4B{94, 190, 60, 255});
  }
  return {};
}

// Moves each channel 60% of the way to white and makes the result opaque: 0.5 becomes 0.5 + 0.5 *
// 0.6 = 0.8.
engine::Color4F pale(engine::Color4F colour) {
  return {colour.r + (1 - colour.r) * 0.6f, colour.g + (1 - colour.g) * 0.6f,
          colour.b + (1 - colour.b) * 0.6f, 1};
}

// One colour per activity, in ActivityId order.
constexpr std::array<engine::Color4B, kActivityCount> kActivityColours = {
    engine::Color4B{110, 198, 255, 255},  // counting: sky
    engine::Color4B{77, 124, 254, 255},   // count and pair: blue
    engine::Color4B{166, 108, 255, 255},  // pattern: purple
    engine::Color4B{255, 126, 182, 255},  // join the dots: pink
    engine::Color4B{46, 196, 182, 255},   // memory match: teal
    engine::Color4B{198, 139, 89, 255},   // find the difference: wood
};
// Shares its index with kActivityColours and the bits of NumberProgress, so a new activity needs
// its entry at the same place in both tables.
constexpr std::array<const char*, kActivityCount> kActivityNames = {
    "counting", "pairs", "patterns", "dots", "memory", "differences"};

}  // namespace

bool ProgressChart::init() {
  if (!Node::init()) return false;
  setContentSize({kWidth, kHeight});
  refresh();
  return true;
}

void ProgressChart::refresh() {
  // Clears the previous picture first; otherwise a second refresh would stack new bars and labels
  // on the old ones.
  removeAllChildren();
  auto draw = engine::DrawNode::create();
  if (!draw) return;
  engine::DrawNode& pen = *draw;
  addChild(draw);
  // anchorX 0: the text starts at the point (legend entries); 0.5: centred on it.
  auto text = [this](const std::string& s, float size, engine::Vec2 at, float anchorX = 0.5f) {
    if (auto made = label(s, size)) {
      made->setAnchorPoint({anchorX, 0.5f});
      made->setPosition(at);
      addChild(made);
    }
  };

  std::array<NumberProgress, kHighestNumber> all{};
  // Starts at 1 rather than 0, so that the division below also holds when no number has been met
  // yet.
  int mostMet = 1;
  for (int n = 1; n <= kHighestNumber; ++n) {
    all[static_cast<size_t>(n - 1)] = ProgressRecord::of(n);
    mostMet = std::max(mostMet, all[static_cast<size_t>(n - 1)].met);
  }
  // The ground line runs 4 below the bars' round ends, at y 140 - 17 - 4 = 119. The 9 is the count
  // of gaps between ten bars and goes with kHighestNumber.
  pen.drawSegment({kFirstBarX - 28, kBaseY - kBarRadius - 4},
                  {kFirstBarX + 9 * kBarPitch + 28, kBaseY - kBarRadius - 4}, 1.5f,
                  engine::Color4F(kPlum));
  for (int n = 1; n <= kHighestNumber; ++n) {
    const NumberProgress& p = all[static_cast<size_t>(n - 1)];
    const float x = kFirstBarX + static_cast<float>(n - 1) * kBarPitch;
    const engine::Color4F colour = colourOf(ProgressRecord::securityOf(p));
    // Met 8 times with a most-met count of 16 gives 140 + 205 * 8 / 16 = 242.5. The segment's
    // radius adds another 17 above that point.
    const float metTop = kBaseY + kTallest * static_cast<float>(p.met) / mostMet;
    const float rightTop = kBaseY + kTallest * static_cast<float>(p.rightFirstTime) / mostMet;
    // A number never met has metTop equal to kBaseY, so the segment shrinks to a round spot, in
    // the plain grey instead of its pale form. The pale bar has to come before the full-colour one
    // that covers its lower part.
    pen.drawSegment({x, kBaseY}, {x, metTop}, kBarRadius, p.met ? pale(colour) : colour);
    // Skipped at zero, because even a segment without length would leave a full-colour spot at the
    // foot of the bar.
    if (p.rightFirstTime > 0) pen.drawSegment({x, kBaseY}, {x, rightTop}, kBarRadius, colour);
    if (p.met > 0) {
      text(std::to_string(p.rightFirstTime) + "/" + std::to_string(p.met), 17,
           {x, metTop + kBarRadius + 14});
    }
    text(std::to_string(n), 30, {x, kBaseY - kBarRadius - 26});
    for (size_t a = 0; a < kActivityCount; ++a) {
      // Three dots to a row, centred under the bar: activity 4 falls in column 1 of row 1, at x
      // and y 140 - 78 - 11 = 51.
      const engine::Vec2 at{x - kDotPitch + static_cast<float>(a % 3) * kDotPitch,
                            kBaseY - 78 - static_cast<float>(a / 3) * kDotPitch};
      const bool met = p.metIn(static_cast<ActivityId>(a));
      pen.drawSegment(at, at, kDotRadius,
                      met ? engine::Color4F(kActivityColours[a])
                          : engine::Color4F(engine::Color4B{225, 222, 232, 255}));
    }
  }

  // Legend: what the colours say, then the activities' dots (in the dots' order, row by row).
  constexpr std::array<Security, 4> kLegend = {Security::NotMet, Security::Learning,
                                               Security::Growing, Security::Secure};
  constexpr std::array<const char*, 4> kLegendWords = {"not met", "learning", "growing", "secure"};
  for (size_t i = 0; i < kLegend.size(); ++i) {
    const float x = 20 + static_cast<float>(i) * 150;
    pen.drawSegment({x, 26}, {x + 14, 26}, 8, colourOf(kLegend[i]));
    text(kLegendWords[i], 18, {x + 30, 26}, 0);
  }
  for (size_t a = 0; a < kActivityCount; ++a) {
    const float x = 14 + static_cast<float>(a % 3) * 200;
    // Negative y puts both rows of activity names below the node's own bottom edge, so the parent
    // has to leave room there.
    const float y = a < 3 ? -8.0f : -36.0f;
    pen.drawSegment({x, y}, {x, y}, 7, engine::Color4F(kActivityColours[a]));
    text(kActivityNames[a], 18, {x + 14, y}, 0);
  }
  // Stands at y 411, clear of the count over the tallest bar at 140 + 205 + 17 + 14 = 376.
  text("right the first time / times met", 18, {kWidth / 2 - 10, kBaseY + kTallest + 66});
}

}  // namespace game::grownups
