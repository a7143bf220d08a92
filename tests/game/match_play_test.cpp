// Memory match played through the touch path: turning and comparing cards, the taps that do
// nothing, the two boards of a size, the banner, the size progression and the back key.
#include "engine/scene/Layer.h"
#include "game/screens/LevelSelect.h"
#include "game/shell/ScreenManager.h"
#include "game/wiring/RouteTable.h"
#include "match_Kit.h"

namespace {

using game::gameState;
using game::MatchCard;
using testing_game::PlayKit;
using testing_game::tapCard;

// The first card after index whose face differs from card index's.
int otherFace(const MatchCard& screen, int index) {
  // Scans from card 0 and compares tags, so it belongs on a board where the cards asked about are
  // not matched yet: matching replaces the tag. For card 0 the result is 2 or higher, since card 1
  // is its partner.
  for (int i = 0; i < screen.cardCount(); ++i) {
    if (screen.card(i)->getTag() != screen.card(index)->getTag()) return i;
  }
  // No card differs; the value is not a valid index for card().
  return -1;
}

TEST(MatchPlay, APairTurnsBothFacesUpForGoodInEitherOrder) {
  for (const bool reversed : {false, true}) {
    SCOPED_TRACE(reversed ? "second card first" : "first card first");
    PlayKit kit;
    MatchCard* screen = testing_game::openBoard(kit, 6, 4);
    ASSERT_NE(screen, nullptr);
    const int first = reversed ? 1 : 0, second = reversed ? 0 : 1;
    // Kept before any tap, because both tags become kMatched as soon as the pair is made and the
    // face number could not be read afterwards.
    const int face = screen->card(first)->getTag();
    const std::string facePicture = screen->card(first)->getName();

    size_t mark = kit.mark();
    kit.tapNode(*screen->card(first));
    EXPECT_EQ(kit.filesSince(mark), std::vector<std::string>{MatchCard::kOpenSound});
    EXPECT_FALSE(screen->isTouchEnabled()) << "during the turn";
    EXPECT_EQ(screen->card(first)->getOpacity(), MatchCard::kOpenOpacity);
    EXPECT_EQ(screen->card(first)->getLocalZOrder(), 2);
    kit.driver.advance(MatchCard::kTurnSeconds + 0.05);
    EXPECT_TRUE(screen->isTouchEnabled());
    // A card's node name is the file name of its face, so it tells what the card must show once
    // open.
    EXPECT_EQ(driver::pictureOf(*screen->card(first)), facePicture);

    mark = kit.mark();
    kit.tapNode(*screen->card(second));
    // The match is recorded at the second tap, while that card has yet to turn; touch stays off
    // until the turn is over.
    EXPECT_EQ(screen->card(first)->getTag(), MatchCard::kMatched);
    EXPECT_EQ(screen->card(second)->getTag(), MatchCard::kMatched);
    EXPECT_EQ(screen->card(second)->getLocalZOrder(), 2);
    EXPECT_FALSE(screen->isTouchEnabled());
    kit.driver.advance(MatchCard::kTurnSeconds + 0.05);
    EXPECT_TRUE(screen->isTouchEnabled());
    // One open sound for the second card, then one particle sound for each card of the pair,
    // matching the two particle systems counted below.
    EXPECT_EQ(kit.filesSince(mark),
              (std::vector<std::string>{MatchCard::kOpenSound, "particle.mp3", "particle.mp3"}));
    EXPECT_EQ(driver::pictureOf(*screen->card(second)),
              "match_board_open" + std::to_string(face) + ".png");
    EXPECT_EQ(kit.driver.findAll({.className = "ParticleSystem"}).size(), 2u);
  }
}

TEST(MatchPlay, AWrongPairShowsTheSecondFaceThenTurnsBothBackAfterTheLockedSound) {
  PlayKit kit;
  MatchCard* screen = testing_game::openBoard(kit, 8, 6);
  ASSERT_NE(screen, nullptr);
  const int wrong = otherFace(*screen, 0);
  // Read while the card is still closed, to be compared after both cards have turned back.
  const std::string back = driver::pictureOf(*screen->card(0));
  tapCard(kit, *screen, 0);
  const size_t mark = kit.mark();
  // A bare tap and not tapCard, so the sound is checked before the turn has run. A wrong second
  // card plays the wrong sound in place of the open sound.
  kit.tapNode(*screen->card(wrong));
  EXPECT_EQ(kit.filesSince(mark), std::vector<std::string>{MatchCard::kWrongSound});
  kit.driver.advance(MatchCard::kTurnSeconds + 0.05);
  EXPECT_EQ(driver::pictureOf(*screen->card(wrong)), screen->card(wrong)->getName());
  EXPECT_FALSE(screen->isTouchEnabled()) << "face shown for the rest of the 0.6 s";
  kit.tapNode(*screen->card(1));
  EXPECT_FALSE(screen->isOneCardOpen()) << "a tap in the pause does nothing";
  // With a turn of 0.3 s and 0.6 s for a wrong pair, the waits add up to 0.35 + 0.3 = 0.65 s, just
  // past the moment both cards are closed.
  kit.driver.advance(MatchCard::kWrongPairSeconds - MatchCard::kTurnSeconds);
  EXPECT_TRUE(screen->isTouchEnabled());
  for (const int i : {0, wrong}) {
    EXPECT_EQ(driver::pictureOf(*screen->card(i)), back) << "card " << i;
    EXPECT_EQ(screen->card(i)->getOpacity(), 255) << "card " << i;
    EXPECT_NE(screen->card(i)->getTag(), MatchCard::kMatched) << "card " << i;
  }
  tapCard(kit, *screen, 0);
  EXPECT_TRUE(screen->isOneCardOpen()) << "the first card opens again";
}

TEST(MatchPlay, TapsOutsideTheCardsOnAMatchedOrTheOpenCardOrDuringATurnDoNothing) {
  PlayKit kit;
  MatchCard* screen = testing_game::openBoard(kit, 4, 8);
  ASSERT_NE(screen, nullptr);
  tapCard(kit, *screen, 0);
  tapCard(kit, *screen, 1);
  // Leaves cards 0 and 1 matched, card 2 open and card 3 closed, so the cases below have a matched
  // card and an open one to tap.
  tapCard(kit, *screen, 2);
  struct Case {
    const char* name;
    std::function<void()> tap;
  };
  const Case cases[] = {
      {"outside every card", [&] { kit.driver.tap(512, 388); }},
      {"a matched card", [&] { kit.tapNode(*screen->card(0)); }},
      {"the open first card", [&] { kit.tapNode(*screen->card(2)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t mark = kit.mark();
    c.tap();
    // Longer than the 0.6 s of a wrong pair, so a tap that was wrongly taken as an answer would
    // have shown its effect by now.
    kit.driver.advance(0.7);
    EXPECT_TRUE(kit.filesSince(mark).empty());
    EXPECT_TRUE(screen->isOneCardOpen());
    EXPECT_TRUE(screen->isTouchEnabled());
  }
  // The last card in the turn of its partner: a second tap within the 0.3 s is not seen.
  kit.tapNode(*screen->card(3));
  // Set after the first tap on card 3, so the sound of that tap is not counted; the second tap
  // falls 0.1 s into the turn.
  const size_t mark = kit.mark();
  kit.driver.advance(0.1);
  kit.tapNode(*screen->card(3));
  EXPECT_TRUE(kit.filesSince(mark).empty());
}

TEST(MatchPlay, TheBoardEndsOnlyAfterTheLastTurnWithAFreshBoardOfTheSameSize) {
  PlayKit kit;
  MatchCard* screen = testing_game::openBoard(kit, 4, 9);
  ASSERT_NE(screen, nullptr);
  tapCard(kit, *screen, 0);
  tapCard(kit, *screen, 1);
  tapCard(kit, *screen, 3);
  // The last card is tapped without waiting, so the state can be looked at during its turn: at 0.2
  // s of 0.3 s the board must not count as done, at 0.35 s it must.
  kit.tapNode(*screen->card(2));
  kit.driver.advance(0.2);
  EXPECT_EQ(gameState().guess_onGoingLevelCount, 0) << "the last turn still runs";
  kit.driver.advance(0.15);
  EXPECT_EQ(gameState().guess_onGoingLevelCount, 1);
  EXPECT_EQ(screen->completeLayer(), nullptr) << "no banner after the first board";
  kit.driver.advance(MatchCard::kNextBoardSeconds + game::ScreenManager::kFadeSeconds + 0.1);
  MatchCard* next = kit.running<MatchCard>();
  ASSERT_NE(next, nullptr);
  // The same class and size as before, so the address is what shows that a new board was built.
  EXPECT_NE(next, screen);
  EXPECT_EQ(next->cardCount(), 4);
  EXPECT_EQ(gameState().guessLevelType, 4);
}

TEST(MatchPlay, BackThenResumeLetsTheBoardBeCompleted) {
  PlayKit kit;
  MatchCard* screen = testing_game::openBoard(kit, 4, 10);
  ASSERT_NE(screen, nullptr);
  gameState().indexScene = 1;  // as the route into an activity sets it
  tapCard(kit, *screen, 0);
  tapCard(kit, *screen, 1);
  // Opens a popup over the half-finished board and takes its touch away; closing the popup has to
  // give the touch back, or the last two cards could not be played.
  kit.driver.back();
  EXPECT_FALSE(screen->isTouchEnabled());
  kit.driver.advance(1.0);
  engine::Node* close = kit.driver.find({.picture = "BT_Close.png"});
  ASSERT_NE(close, nullptr);
  kit.tapNode(*close);
  kit.driver.advance(1.0);
  EXPECT_TRUE(screen->isTouchEnabled());
  tapCard(kit, *screen, 2);
  tapCard(kit, *screen, 3);
  kit.driver.advance(0.1);
  EXPECT_EQ(gameState().guess_onGoingLevelCount, 1);
}

TEST(MatchPlay, AfterSixteenCardsThePickerOpensAndTheNextEntryStartsAtSix) {
  PlayKit kit;
  // The final 1 says that one board of sixteen is already done, so finishing this one completes
  // the size, and sixteen is the last size.
  MatchCard* screen = testing_game::openBoard(kit, 16, 12, 1);
  ASSERT_NE(screen, nullptr);
  testing_game::matchAll(kit, *screen);
  kit.driver.advance(MatchCard::kNextSizeSeconds + game::ScreenManager::kFadeSeconds + 0.2);
  EXPECT_NE(kit.running<game::LevelSelect>(), nullptr);
  // The sizes start over at six here, not at the four cards of the first board.
  EXPECT_EQ(gameState().guessLevelType, 6);
  EXPECT_EQ(gameState().guess_onGoingLevelCount, 0);
}

// The next board, or the picker after the last size, could not be built: the finished board
// stayed with its touch and control bar off (and the banner up), a soft-lock.
TEST(MatchPlay, ARefusedNextScreenLeavesTheFinishedBoardWithItsControlBar) {
  const struct {
    int cards;
    // With 0 boards done the finished board asks for another of its size; with 1 done at sixteen
    // cards it asks for the picker. These are the two requests that get refused.
    int boardsDone;
    double wait;
  } boards[] = {{4, 0, MatchCard::kNextBoardSeconds}, {16, 1, MatchCard::kNextSizeSeconds}};
  for (const auto& board : boards) {
    SCOPED_TRACE(board.cards);
    PlayKit kit;
    // A copy of the real table in which the picker and the first activity give a null scene. It
    // has to be in place before the board is finished, as that is when the next screen is
    // requested.
    game::ScreenManager::Screens screens = game::routeTable();
    screens.picker = [] { return engine::RefPtr<engine::Scene>(); };
    screens.activities[0] = [] { return engine::RefPtr<engine::Scene>(); };
    game::ScreenManager::setScreens(screens);
    MatchCard* screen = testing_game::openBoard(kit, board.cards, 12, board.boardsDone);
    ASSERT_NE(screen, nullptr);
    testing_game::matchAll(kit, *screen);
    kit.driver.advance(board.wait + 0.2);
    // The same board must still be running, with its banner taken down and its touch and control
    // bar working again.
    EXPECT_EQ(kit.running<MatchCard>(), screen);
    EXPECT_TRUE(screen->isTouchEnabled());
    EXPECT_EQ(screen->completeLayer(), nullptr);
    ASSERT_NE(screen->controlBar(), nullptr);
    EXPECT_TRUE(screen->controlBar()->isEnabled());
  }
}

// A whole size through the route: two boards of four, the banner with its voice, then six cards.
TEST(MatchPlay, TwoBoardsOfFourEndInTheBannerAndItsVoiceThenSixCards) {
  // The order matters: the position plus one is the number in the banner's picture, so
  // "impressive.mp3" at index 1 belongs to BG_Level_Completed_2.png.
  const char* voices[] = {"well done.mp3", "impressive.mp3", "intelligent.mp3"};
  PlayKit kit({.seed = 5});
  game::ScreenManager::onMatchCard();
  kit.driver.advance(game::ScreenManager::kFadeSeconds + 0.1);
  MatchCard* screen = kit.running<MatchCard>();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->cardCount(), 4);
  // Second cards first, so the route is also played in the other order; the next board uses the
  // usual one.
  testing_game::matchAll(kit, *screen, true);
  kit.driver.advance(MatchCard::kNextBoardSeconds + game::ScreenManager::kFadeSeconds + 0.1);
  screen = kit.running<MatchCard>();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(gameState().guess_onGoingLevelCount, 1);
  const size_t mark = kit.mark();
  testing_game::matchAll(kit, *screen);

  engine::Layer* complete = screen->completeLayer();
  ASSERT_NE(complete, nullptr);
  EXPECT_EQ(complete->getLocalZOrder(), 15);
  EXPECT_FALSE(screen->isTouchEnabled());
  EXPECT_EQ(kit.filesSince(mark).back(), "popup_open.mp3");
  // The popup sound comes first and the voice later, so after this wait the newest file heard
  // should be the voice.
  kit.driver.advance(1.2);
  const std::string heard = kit.filesSince(mark).back();
  const auto voice = std::find(std::begin(voices), std::end(voices), heard);
  ASSERT_NE(voice, std::end(voices)) << heard;
  const std::string banner =
      "BG_Level_Completed_" + std::to_string(voice - std::begin(voices) + 1) + ".png";
  engine::Node* bannerNode = kit.driver.find({.picture = banner});
  ASSERT_NE(bannerNode, nullptr) << banner << " voiced " << heard;
  kit.driver.advance(0.7);
  EXPECT_NEAR(kit.designPosition(*bannerNode).y, 384, 0.5) << "settled";

  // 1.95 s have gone since the last turn ended: 0.05 from tapCard, 1.2 and 0.7. The rest of the
  // wait and the fade lead to the next size.
  kit.driver.advance(MatchCard::kNextSizeSeconds - 1.95 + game::ScreenManager::kFadeSeconds + 0.1);
  MatchCard* next = kit.running<MatchCard>();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->cardCount(), 6);
  // A new size starts its count of boards at zero.
  EXPECT_EQ(gameState().guess_onGoingLevelCount, 0);
}

}  // namespace
