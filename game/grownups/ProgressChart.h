#pragma once
// The progress picture of the grown-ups' corner, drawn by the game: one bar per number 1-10,
// as tall as the number was met (scaled to the most-met number), the part right the first time
// in full colour over a pale bar for the rest, coloured by how secure the number is (grey not met,
// coral learning, orange growing, green secure); "right/met" above each bar, the number under it,
// and under that one dot per activity, filled where the number came up in that activity.
// A legend of the colours and the activities' dots sits below the bars.
#include "engine/core/Node.h"

namespace game::grownups {

class ProgressChart : public engine::Node {
 public:
  static constexpr float kWidth = 600;   // in the parent's pixels
  static constexpr float kHeight = 430;  // from the legend's bottom to the tallest bar's label

  bool init() override;
  std::string className() const override { return "ProgressChart"; }

  // Draws the stored progress again (after it was forgotten).
  void refresh();
};

}  // namespace game::grownups
