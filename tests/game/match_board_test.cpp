// Memory-match boards: every size on a 4:3 and a wide screen, the faces, the back, the slots and
// the card scale; and the draws of a board on a fixed seed.
#include <set>
#include <utility>

#include "match_Kit.h"

namespace {

using game::MatchCard;
using testing_game::PlayKit;

// cardScale comes on top of the screen's own scale: a card is expected at s * cardScale, so 12
// cards on 1136x640 give 0.8333 * 0.9 = 0.75.
struct BoardCase {
  int cards;
  float cardScale;
};

TEST(MatchBoard, EverySizeDealsEachFaceTwiceOnItsOwnSlotsWithOneBack) {
  const BoardCase cases[] = {{4, 1.0f}, {6, 1.0f}, {8, 1.0f}, {12, 0.9f}, {16, 0.8f}};
  for (const engine::Size size : {engine::Size{1024, 768}, engine::Size{1136, 640}}) {
    for (const BoardCase& c : cases) {
      SCOPED_TRACE(testing::Message() << size.width << "x" << size.height << ", " << c.cards);
      PlayKit kit({.size = size, .seed = 3});
      MatchCard* screen = testing_game::openBoard(kit, c.cards, 11);
      ASSERT_NE(screen, nullptr);
      ASSERT_EQ(screen->cardCount(), c.cards);
      const float scaleX = size.width / 1024.0f, scaleY = size.height / 768.0f;
      const float s = std::min(scaleX, scaleY);
      const std::span<const engine::Vec2> slots = game::match_layout::slots(c.cards);
      const std::string back = "match_board" + std::to_string(screen->cardBackIndex()) + ".png";
      EXPECT_GE(screen->cardBackIndex(), 1);
      EXPECT_LE(screen->cardBackIndex(), 4);

      std::set<int> faces;
      std::set<std::pair<float, float>> used;
      // Both ends start far beyond any screen position, so the first card replaces them.
      float left = 1e9f, right = -1e9f;
      for (int i = 0; i < c.cards; ++i) {
        const engine::Sprite& card = *screen->card(i);
        EXPECT_EQ(driver::pictureOf(card), back);
        EXPECT_EQ(card.getLocalZOrder(), 1);
        EXPECT_FLOAT_EQ(card.getScaleX(), s * c.cardScale);
        const int face = card.getTag();
        EXPECT_GE(face, 1);
        EXPECT_LE(face, 10);
        // The name holds the face picture while the back is showing; the play tests read it to
        // know what a turned card must show.
        EXPECT_EQ(card.getName(), "match_board_open" + std::to_string(face) + ".png");
        if (i % 2 == 1) {
          EXPECT_EQ(face, screen->card(i - 1)->getTag()) << "pair " << i / 2;
        }
        faces.insert(face);
        const engine::Vec2 at = card.getPosition();
        // Undoes the placement: x is scaled by s and shifted by a side margin, y is scaled by
        // scaleY alone. On 1136x640 the margin is (1.1094 - 0.8333) * 512 = 141.33, so design x
        // 512 lands on 141.33 + 426.67 = 568, the middle. On 1024x768 the margin is 0.
        const float designX = (at.x - (scaleX - s) * 512) / s;
        const float designY = at.y / scaleY;
        const bool onSlot = std::any_of(slots.begin(), slots.end(), [&](engine::Vec2 slot) {
          return std::abs(slot.x - designX) < 0.01f && std::abs(slot.y - designY) < 0.01f;
        });
        EXPECT_TRUE(onSlot) << "card " << i << " at " << designX << ", " << designY;
        // Rounding keeps float noise from making two entries of one slot; cards sharing a slot
        // would leave the set short.
        used.insert({std::round(designX), std::round(designY)});
        left = std::min(left, at.x);
        right = std::max(right, at.x);
      }
      // With the pair check above, cards / 2 distinct faces means that no face serves two pairs.
      EXPECT_EQ(faces.size(), static_cast<size_t>(c.cards / 2));
      EXPECT_EQ(used.size(), static_cast<size_t>(c.cards)) << "one card per slot";
      const float boardCentre = (left + right) / 2;
      const float slotCentre = (slots.front().x + slots.back().x) / 2;
      EXPECT_NEAR(boardCentre, size.width / 2.0f + (slotCentre - 512) * s, 0.01f)
          << "centred as the design board";
    }
  }
}

TEST(MatchBoard, TheSameSeedDealsTheSameBoardAndAnotherSeedAnotherOne) {
  auto deal = [](uint32_t seed) {
    PlayKit kit;
    MatchCard* screen = testing_game::openBoard(kit, 16, seed);
    // Each entry packs tag and position, x * 1000 + y, so (300, 200) becomes 300200; the back
    // index goes last, so its draw is compared too.
    std::vector<std::pair<int, float>> board;
    for (int i = 0; i < screen->cardCount(); ++i)
      board.push_back({screen->card(i)->getTag(),
                       screen->card(i)->getPositionX() * 1000 + screen->card(i)->getPositionY()});
    board.push_back({screen->cardBackIndex(), 0});
    return board;
  };
  EXPECT_EQ(deal(21), deal(21));
  EXPECT_NE(deal(21), deal(22));
}

}  // namespace
