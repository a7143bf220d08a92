#include "game/grownups/ProgressChart.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "game/grownups/GrownUpsLook.h"

namespace game::grownups {

namespace {

// Columns of the numbers, in the chart's pixels.
constexpr float kColumnPitch = 86;
constexpr float kFirstColumnX = ProgressChart::kWidth / 2 - 4.5f * kColumnPitch;
constexpr float kBarHalfWidth = 22;
constexpr float kBarBottom = 262;  // the bars stand on this line
constexpr float kBarHeight = 100;  // all right the first time
constexpr float kMarkY = kBarBottom + kBarHeight + kBarHalfWidth + 26;
constexpr float kCaptionY = kMarkY + 30;
constexpr float kNumeralY = kBarBottom - kBarHalfWidth - 22;
constexpr float kActivityRowY = kNumeralY - 34;
constexpr float kActivityPitch = ProgressChart::kActivityMarkDiameter + 5;
constexpr size_t kMarksPerRow = 3;  // under each column, the activities' marks in two rows
// Below the columns: the activities' marks by name, then the states.
constexpr float kActivityLegendY = 130;
constexpr float kActivityLegendPitch = 150;
constexpr float kStateLegendTop = 100;
constexpr float kStateLegendPitch = 28;
constexpr float kLegendX = 30;

constexpr engine::Color4B kTrack{236, 232, 240, 255};
constexpr float kSecureShare = 0.8f;

constexpr std::array<Security, 4> kStates = {Security::NotMet, Security::Learning,
                                             Security::Growing, Security::Secure};
constexpr std::array<const char*, 4> kStateNeeds = {
    "not met: has not come up yet", "learning: fewer than half right the first time",
    "growing: half or more right, or too few questions to tell",
    "secure: 4 in 5 right the first time, over 5 questions or more"};

// One colour per activity, in ActivityId order, and its name.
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

constexpr std::array<const char*, kHighestNumber> kNumberWords = {
    "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten"};

engine::Color4F ink() { return engine::Color4F(kPlum); }

// The state's mark centred on at: a dash, one dot, two dots, a tick.
void drawMark(engine::DrawNode& pen, Security security, engine::Vec2 at) {
  constexpr float kStroke = 4;
  switch (security) {
    case Security::NotMet:
      pen.drawSegment({at.x - 10, at.y}, {at.x + 10, at.y}, kStroke, ink());
      break;
    case Security::Learning:
      pen.drawSegment(at, at, 6, ink());
      break;
    case Security::Growing:
      pen.drawSegment({at.x - 9, at.y}, {at.x - 9, at.y}, 6, ink());
      pen.drawSegment({at.x + 9, at.y}, {at.x + 9, at.y}, 6, ink());
      break;
    case Security::Secure:
      pen.drawSegment({at.x - 12, at.y + 1}, {at.x - 4, at.y - 8}, kStroke, ink());
      pen.drawSegment({at.x - 4, at.y - 8}, {at.x + 12, at.y + 10}, kStroke, ink());
      break;
  }
}

// Share of the asked questions right the first time; 0 without any.
float shareRight(const NumberProgress& progress) {
  return progress.asked > 0
             ? static_cast<float>(progress.rightFirstTime) / static_cast<float>(progress.asked)
             : 0.0f;
}

}  // namespace

engine::Color4B ProgressChart::colourOf(Security security) {
  switch (security) {
    case Security::NotMet:
      return {205, 202, 214, 255};  // pale lilac grey
    case Security::Learning:
      return {213, 94, 0, 255};  // vermilion
    case Security::Growing:
      return {86, 180, 233, 255};  // sky blue
    case Security::Secure:
      return {0, 80, 150, 255};  // deep blue
  }
  return {};
}

engine::Vec2 ProgressChart::legendSwatch(Security security) {
  const auto index = static_cast<float>(static_cast<int>(security));
  return {kLegendX, kStateLegendTop - index * kStateLegendPitch};
}

std::vector<int> ProgressChart::numbersToPractise() {
  std::vector<int> weak;
  for (int number = 1; number <= kHighestNumber; ++number) {
    const NumberProgress progress = ProgressRecord::of(number);
    const Security security = ProgressRecord::securityOf(progress);
    // Four in five right but too few questions to be secure yet is not weak.
    if (security != Security::NotMet && security != Security::Secure &&
        shareRight(progress) < kSecureShare)
      weak.push_back(number);
  }
  std::stable_sort(weak.begin(), weak.end(), [](int a, int b) {
    return shareRight(ProgressRecord::of(a)) < shareRight(ProgressRecord::of(b));
  });
  if (weak.size() > kMostToPractise) weak.resize(kMostToPractise);
  return weak;
}

std::string ProgressChart::practiseLine(const std::vector<int>& numbers) {
  if (numbers.empty()) return "Numbers to practise: none yet";
  std::string line = "Numbers to practise: ";
  for (size_t i = 0; i < numbers.size(); ++i) {
    if (i > 0) line += i + 1 == numbers.size() ? " and " : ", ";
    line += kNumberWords[static_cast<size_t>(numbers[i] - 1)];
  }
  return line;
}

bool ProgressChart::init() {
  if (!Node::init()) return false;
  setContentSize({kWidth, kHeight});
  refresh();
  return true;
}

void ProgressChart::refresh() {
  removeAllChildren();
  auto draw = engine::DrawNode::create();
  if (!draw) return;
  engine::DrawNode& pen = *draw;
  addChild(draw);
  // anchorX 0: the text starts at the point (legend entries); 0.5: centred on it.
  auto text = [this](const std::string& words, float size, engine::Vec2 at, float anchorX = 0.5f) {
    if (auto made = label(words, std::max(size, kSmallestText))) {
      made->setAnchorPoint({anchorX, 0.5f});
      made->setPosition(at);
      addChild(made);
    }
  };

  text(practiseLine(numbersToPractise()), 30, {kWidth / 2, kPractiseY});
  text("Each bar: how much was right the first time", kSmallestText, {kWidth / 2, kCaptionY});
  const float lineY = kBarBottom - kBarHalfWidth - 4;
  pen.drawSegment({kFirstColumnX - 40, lineY},
                  {kFirstColumnX + (kHighestNumber - 1) * kColumnPitch + 40, lineY}, 1.5f, ink());
  for (int number = 1; number <= kHighestNumber; ++number) {
    const NumberProgress progress = ProgressRecord::of(number);
    const Security state = ProgressRecord::securityOf(progress);
    const float x = kFirstColumnX + static_cast<float>(number - 1) * kColumnPitch;
    pen.drawSegment({x, kBarBottom}, {x, kBarBottom + kBarHeight}, kBarHalfWidth,
                    engine::Color4F(kTrack));
    if (progress.rightFirstTime > 0) {
      pen.drawSegment({x, kBarBottom}, {x, kBarBottom + kBarHeight * shareRight(progress)},
                      kBarHalfWidth, engine::Color4F(colourOf(state)));
    } else if (state != Security::NotMet) {
      // Met, none right yet: a foot of colour says which state the bar is in.
      pen.drawSegment({x, kBarBottom}, {x, kBarBottom}, kBarHalfWidth,
                      engine::Color4F(colourOf(state)));
    }
    drawMark(pen, state, {x, kMarkY});
    text(std::to_string(number), 32, {x, kNumeralY});
    for (size_t activity = 0; activity < kActivityCount; ++activity) {
      const auto column = static_cast<float>(activity % kMarksPerRow);
      const auto row = static_cast<float>(activity / kMarksPerRow);
      const engine::Vec2 at{x + (column - 1) * kActivityPitch,
                            kActivityRowY - row * kActivityPitch};
      const bool met = progress.metIn(static_cast<ActivityId>(activity));
      pen.drawSegment(at, at, kActivityMarkDiameter / 2,
                      met ? engine::Color4F(kActivityColours[activity]) : engine::Color4F(kTrack));
    }
  }

  // The activities' marks by name, in the marks' order (top row, then bottom row).
  for (size_t activity = 0; activity < kActivityCount; ++activity) {
    const float x = kLegendX + static_cast<float>(activity) * kActivityLegendPitch;
    pen.drawSegment({x, kActivityLegendY}, {x, kActivityLegendY}, kActivityMarkDiameter / 2,
                    engine::Color4F(kActivityColours[activity]));
    text(kActivityNames[activity], kSmallestText, {x + 16, kActivityLegendY}, 0);
  }
  // What each state needs, beside its colour and its mark.
  for (size_t i = 0; i < kStates.size(); ++i) {
    const engine::Vec2 at = legendSwatch(kStates[i]);
    pen.drawSegment({at.x - 6, at.y}, {at.x + 6, at.y}, 12, engine::Color4F(colourOf(kStates[i])));
    drawMark(pen, kStates[i], {at.x + 52, at.y});
    text(kStateNeeds[i], kSmallestText, {at.x + 80, at.y}, 0);
  }
}

}  // namespace game::grownups
