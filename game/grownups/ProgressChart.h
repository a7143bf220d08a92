#pragma once
// The progress page of the grown-ups' corner, drawn by the game, to be read at a glance:
//
//   - "Numbers to practise": the few weakest numbers met so far, in words;
//   - one column per number 1-10: a bar filled as far as its questions were right the first time
//     (how well, not how often; practice fills nothing), coloured by its state, with the state's
//     mark above it (a dash not met, one dot learning, two dots growing, a tick secure), so that
//     the state reads without the colour; the numeral under it, and under that six activity
//     marks, filled where the number came up in that activity;
//   - what each state needs, each beside its colour and mark, and the activities' marks by name.
//
// Colours are told apart under protanopia, deuteranopia and tritanopia (blue against orange, and
// each a different lightness). Every text is at least kSmallestText high and every activity mark
// kActivityMarkDiameter across, in the card's pixels.
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/core/Node.h"
#include "game/grownups/ProgressRecord.h"

namespace game::grownups {

class ProgressChart : public engine::Node {
 public:
  static constexpr float kWidth = 940;  // in the parent's pixels
  static constexpr float kHeight = 520;
  // The first two lines: the numbers to practise, and the time played (the corner's label).
  static constexpr float kPractiseY = kHeight - 15;
  static constexpr float kPlayTimeY = kHeight - 48;
  static constexpr float kSmallestText = 24;
  static constexpr float kActivityMarkDiameter = 18;
  static constexpr size_t kMostToPractise = 3;

  bool init() override;
  std::string className() const override { return "ProgressChart"; }

  // Draws the stored progress again (after it was forgotten).
  void refresh();

  static engine::Color4B colourOf(Security security);
  // Where the legend's colour sample of a state is, in the chart's own pixels.
  static engine::Vec2 legendSwatch(Security security);
  // The weakest numbers met and not secure, fewest right the first time first (share of the
  // asked questions; practice only counts as none right), at most kMostToPractise. A number
  // right 4 times in 5 or more, only asked too few times to be secure, is not among them.
  static std::vector<int> numbersToPractise();
  // "Numbers to practise: three, seven and nine", or what to say when there are none.
  static std::string practiseLine(const std::vector<int>& numbers);
};

}  // namespace game::grownups
