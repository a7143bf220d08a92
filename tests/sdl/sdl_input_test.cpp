/*
 * Feeds hand-made SDL events to the input translator and compares what two listeners hear, written
 * as text, with the expected lines. An event passes through SdlInput, which turns mouse points or
 * finger fractions into scene pixels with y up, then through the dispatcher to the listeners. They
 * append to one list, so the order of calls is checked too. The result of handle is a separate
 * matter: it is true for events that are taken, even when they are dropped unheard, and false for
 * those left to others. The last test checks how links are refused.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/sdl/SdlInput.h"
#include "engine/backend/sdl/SdlPlatform.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerKeyboard.h"
#include "engine/core/EventListenerTouchAllAtOnce.h"
#include "engine/core/Scene.h"
#include "engine/director/Director.h"
#include "tests/engine/base_LogCapture.h"

namespace engine {
namespace {

using testing::LogCapture;

// A dispatcher with one listener of each kind, writing what it hears as text.
class SdlInputTest : public ::testing::Test {
 protected:
  SdlInputTest() : input(dispatcher) {
    auto touches = EventListenerTouchAllAtOnce::create();
    // Makes the handler for one phase. The inner lambda copies this and the pointer to the
    // literal, so it stays valid after the constructor returns. It adds one line per touch, such
    // as "began 1 256,384", with the fractions of the position cut off.
    auto note = [this](const char* phase) {
      return [this, phase](const std::vector<Touch>& list) {
        for (const Touch& t : list) {
          heard.push_back(std::string(phase) + " " + std::to_string(t.getId()) + " " +
                          std::to_string(int(t.getLocation().x)) + "," +
                          std::to_string(int(t.getLocation().y)));
        }
      };
    };
    touches->onTouchesBegan = note("began");
    touches->onTouchesMoved = note("moved");
    touches->onTouchesEnded = note("ended");
    dispatcher.addEventListenerWithFixedPriority(touches, 1);
    auto keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [this](KeyCode key) {
      heard.push_back(std::string("press ") + keyCodeName(key));
    };
    keys->onKeyReleased = [this](KeyCode key) {
      heard.push_back(std::string("release ") + keyCodeName(key));
    };
    dispatcher.addEventListenerWithFixedPriority(keys, 2);
    // A high-DPI window: 512 x 384 points, 1024 x 768 pixels.
    input.setSizes({512, 384}, {1024, 768});
  }

  // Positions are in window points from the top left, as SDL reports the mouse, not in pixels.
  static SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT,
                               Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  static SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
  }
  // SDL gives finger positions as fractions of the window, 0 to 1 from the top left, so 0.5 is the
  // middle at every size.
  static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  static SDL_Event key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
  }

  // Declared before input, which is built on it, so it is constructed first and destroyed last.
  EventDispatcher dispatcher;
  SdlInput input;
  std::vector<std::string> heard;
};

TEST_F(SdlInputTest, MouseIsTouchZeroInScenePixelsYUp) {
  // The moves before the press and after the release are taken but not heard: the mouse is a touch
  // only while its button is down.
  for (const SDL_Event& e :
       {mouseMotion(1, 1), mouseButton(SDL_MOUSEBUTTONDOWN, 0, 0), mouseMotion(256, 192),
        mouseButton(SDL_MOUSEBUTTONUP, 512, 384), mouseMotion(5, 5)}) {
    EXPECT_TRUE(input.handle(e));
  }
  // Points are doubled to pixels and y is turned over: (256, 192) becomes (512, 384) from the top,
  // and 768 - 384 leaves 384 from the bottom.
  EXPECT_EQ(heard,
            (std::vector<std::string>{"began 0 0,768", "moved 0 512,384", "ended 0 1024,0"}));
}

TEST_F(SdlInputTest, AScreenShownScaledAfterAResizeHearsTouchesWhereItShows) {
  // Laid out for 1024 x 768, shown in a window since made 2048 x 768: whole, centred, with a bar
  // of 512 pixels either side.
  Director::getInstance()->setVisibleSize({1024, 768});
  // The scene has to run before the size changes: that is what makes it laid out for the old size
  // and shown scaled in the new one.
  Director::getInstance()->runWithScene(Scene::create());
  Director::getInstance()->setVisibleSize({2048, 768});
  input.setSizes({2048, 768}, {2048, 768});
  input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 1024, 384));
  input.handle(mouseButton(SDL_MOUSEBUTTONUP, 1024, 384));
  input.handle(finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f));
  // The mouse at x 1024 less the bar of 512 gives 512. The finger is at 0.25 of 2048, also 512,
  // which is the left edge of the scene: 0.
  EXPECT_EQ(heard,
            (std::vector<std::string>{"began 0 512,384", "ended 0 512,384", "began 1 0,384"}));
  // The director is shared by the whole process; its size and scene would otherwise carry over
  // into later tests.
  Director::destroyInstance();
}

TEST_F(SdlInputTest, OtherButtonsAndMouseMadeFromFingersAreNotHeard) {
  EXPECT_FALSE(input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT)));
  // SDL can make mouse events out of touches and marks them with this id. They are taken but
  // dropped, or one finger would be heard twice.
  EXPECT_TRUE(
      input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)));
  EXPECT_TRUE(input.handle(mouseMotion(20, 20, SDL_TOUCH_MOUSEID)));
  EXPECT_TRUE(heard.empty());
}

TEST_F(SdlInputTest, EachFingerKeepsItsOwnIdWhileDown) {
  for (const SDL_Event& e :
       {finger(SDL_FINGERDOWN, 9001, 0.25f, 0.5f), finger(SDL_FINGERDOWN, 42, 1, 1),
        finger(SDL_FINGERMOTION, 9001, 0.5f, 0.5f), finger(SDL_FINGERUP, 9001, 0.5f, 0.5f),
        finger(SDL_FINGERMOTION, 9001, 0.1f, 0.1f),  // lifted already: dropped
        finger(SDL_FINGERDOWN, 7, 0, 0), finger(SDL_FINGERUP, 42, 1, 1)}) {
    EXPECT_TRUE(input.handle(e));
  }
  // The mouse has id 0, so fingers count from 1: 9001 gets 1 and 42 gets 2. Once 9001 is lifted
  // its id is free, and finger 7 gets 1 while 42 keeps 2.
  EXPECT_EQ(heard,
            (std::vector<std::string>{"began 1 256,384", "began 2 1024,0", "moved 1 512,384",
                                      "ended 1 512,384", "began 1 0,768", "ended 2 1024,0"}));
}

TEST_F(SdlInputTest, EscapeBackspaceAndTheBackKeyAreBackOthersAreLeft) {
  for (SDL_Keycode sym : {SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_AC_BACK}) {
    EXPECT_TRUE(input.handle(key(SDL_KEYDOWN, sym)));
    EXPECT_TRUE(input.handle(key(SDL_KEYDOWN, sym, 1)));  // auto-repeat: no second press
    EXPECT_TRUE(input.handle(key(SDL_KEYUP, sym)));
  }
  EXPECT_FALSE(input.handle(key(SDL_KEYDOWN, SDLK_a)));
  EXPECT_FALSE(input.handle(key(SDL_KEYDOWN, SDLK_F12)));
  EXPECT_EQ(heard, (std::vector<std::string>{"press back", "release back", "press back",
                                             "release back", "press back", "release back"}));
}

TEST(SdlPlatform, RefusedLinksAreRecordedAndNeverOpened) {
  LogCapture logs;
  SdlPlatform platform(nullptr);
  // Two schemes other than web links, and an https link with a line break in it: the scheme alone
  // does not decide.
  for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "https://x/\n--flag"}) {
    EXPECT_FALSE(platform.openURL(url)) << url;
  }
  const std::vector<Event> urls = logs.events().ofType("url");
  // Fatal, because the loop below would pass without checking anything if no event had been
  // recorded.
  ASSERT_EQ(urls.size(), 3u);
  for (const Event& url : urls) EXPECT_EQ(url.flag("opened"), false) << url.toJson();
}

}  // namespace
}  // namespace engine
