/*
 * Feeds script text to parseScript, which returns either a Script, a list of commands that
 * remember their source line, or a ScriptError with a line number and a message. The tests of
 * valid text go through parsed(), which reports a parse error as a test failure, and then compare
 * kinds, arguments and line numbers. The table of bad scripts calls parseScript directly, because
 * there the error is the expected result.
 */
#include <gtest/gtest.h>

#include "app/automation/Script.h"

namespace automation {
namespace {

// On a parse error this records a failure and returns an empty Script, so callers assert the size
// before they index. The ScriptError is read only when the expectation fails, since gtest
// evaluates the streamed message only then.
Script parsed(std::string_view text) {
  auto result = parseScript(text);
  EXPECT_TRUE(std::holds_alternative<Script>(result)) << std::get<ScriptError>(result).toString();
  return std::holds_alternative<Script>(result) ? std::get<Script>(result) : Script{};
}

TEST(DesktopScript, ReadsEveryCommandWithItsLine) {
  const Script script = parsed(
      "# a tour\n"
      "\n"
      "wait 1.5\n"
      "down 10 20   # finger down\n"
      "move 11.5 -3\n"
      "up 12 22\n"
      "pause\n"
      "resume\n"
      "host AvailAd\n"
      "net offline\n"
      "net online\n"
      "screenshot out/title.png\n"
      "state\n"
      "tree\r\n"
      "frames\n");
  // Fifteen lines of text, less the comment and the blank one, leave thirteen commands.
  ASSERT_EQ(script.size(), 13u);
  EXPECT_EQ(script[0].kind, CommandKind::Wait);
  EXPECT_EQ(script[0].seconds, 1.5);
  EXPECT_EQ(script[0].line, 3);
  EXPECT_EQ(script[1].kind, CommandKind::Down);
  EXPECT_EQ(script[1].point, engine::Vec2(10, 20));
  EXPECT_EQ(script[2].point, engine::Vec2(11.5f, -3));
  EXPECT_EQ(script[3].kind, CommandKind::Up);
  EXPECT_EQ(script[4].kind, CommandKind::Pause);
  EXPECT_EQ(script[5].kind, CommandKind::Resume);
  EXPECT_EQ(script[6].kind, CommandKind::Host);
  EXPECT_EQ(script[6].text, "AvailAd");
  EXPECT_FALSE(script[7].online);
  EXPECT_TRUE(script[8].online);
  EXPECT_EQ(script[9].text, "out/title.png");
  EXPECT_EQ(script[10].kind, CommandKind::State);
  EXPECT_EQ(script[11].kind, CommandKind::Tree);
  // This line ends in \r\n, and the carriage return must not become part of the word or an
  // argument.
  EXPECT_EQ(script[11].line, 14);
  EXPECT_EQ(script[12].kind, CommandKind::Frames);
}

TEST(DesktopScript, FingersAndWindowSizes) {
  const Script script = parsed("down 1 2 0\ndown 3 4 9\nmove 5 6 9\nup 5 6 9\nsize 800 1280\n");
  ASSERT_EQ(script.size(), 5u);
  const int fingers[] = {0, 9, 9, 9};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(script[i].finger, fingers[i]) << i;
  EXPECT_EQ(script[2].kind, CommandKind::Move);
  EXPECT_EQ(script[2].point, engine::Vec2(5, 6));
  EXPECT_EQ(script[4].kind, CommandKind::Size);
  // A size command carries width and height in point, as x and y.
  EXPECT_EQ(script[4].point, engine::Vec2(800, 1280));
}

TEST(DesktopScript, TapAndBackKeyTakeAFrameAfterEachStep) {
  const Script script = parsed("tap 100 200\nkey back\n");
  // One tap line becomes four commands and one key line two, with a wait after each press or
  // release.
  const CommandKind expected[] = {CommandKind::Down, CommandKind::Wait,    CommandKind::Up,
                                  CommandKind::Wait, CommandKind::KeyBack, CommandKind::Wait};
  ASSERT_EQ(script.size(), std::size(expected));
  for (size_t i = 0; i < script.size(); ++i) {
    EXPECT_EQ(script[i].kind, expected[i]) << i;
    if (script[i].kind == CommandKind::Wait) {
      EXPECT_EQ(script[i].seconds, kFrameSeconds);
    }
    // Expanded commands keep the line they came from: indices 0 to 3 are the tap, 4 and 5 the key.
    EXPECT_EQ(script[i].line, i < 4 ? 1 : 2);
  }
  EXPECT_EQ(script[2].point, engine::Vec2(100, 200));
}

TEST(DesktopScript, FirstBadLineStopsTheParseWithItsNumber) {
  // mentions is a part of the expected message, often the rejected word itself, so the rest of the
  // wording can change freely.
  const struct {
    const char* text;
    int line;
    const char* mentions;
  } cases[] = {
      {"wait 1\njump 3 4\n", 2, "unknown command 'jump'"},
      {"wait\n", 1, "wait SECONDS"},
      {"wait soon\n", 1, "soon"},
      {"wait -1\n", 1, "-1"},
      {"wait nan\n", 1, "nan"},
      {"wait 1e9\n", 1, "1e9"},
      {"wait 1 2\n", 1, "wait SECONDS"},
      {"tap 10\n", 1, "tap X Y"},
      {"tap ten 20\n", 1, "ten"},
      {"down 1 2 3 4\n", 1, "down X Y [FINGER]"},
      {"down 1 2 10\n", 1, "a finger is 0 to 9, not '10'"},
      {"up 1 2 -1\n", 1, "'-1'"},
      {"move 1 2 1.5\n", 1, "'1.5'"},
      {"down 1 2 1e300\n", 1, "'1e300'"},
      {"size 100 800\n", 1, "320 to 4096"},
      {"size 800 1e300\n", 1, "1e300"},
      {"size 800\n", 1, "size WIDTH HEIGHT"},
      {"move inf 2\n", 1, "inf"},
      // Finite as a double, infinite as the float a position is.
      {"move 277777777777777777777777777777777777777777777777771 20\n", 1, "-100000 to 100000"},
      {"tap 0 1e39\n", 1, "1e39"},
      {"key home\n", 1, "key back"},
      {"pause now\n", 1, "pause takes no arguments"},
      {"host ShowAd\n", 1, "ShowAd"},
      {"net maybe\n", 1, "net online"},
      {"screenshot\n", 1, "screenshot FILE"},
      {"# ok\n\nstate\ntree x\n", 4, "tree takes no arguments"},
  };
  for (const auto& c : cases) {
    auto result = parseScript(c.text);
    // Stops the test at the first text that parses, because std::get below would throw.
    ASSERT_TRUE(std::holds_alternative<ScriptError>(result)) << c.text;
    const ScriptError& error = std::get<ScriptError>(result);
    EXPECT_EQ(error.line, c.line) << c.text;
    EXPECT_NE(error.message.find(c.mentions), std::string::npos) << error.message;
    // rfind with position 0 matches only at the start, so the text must begin with, for example,
    // "script:2: ".
    EXPECT_EQ(error.toString().rfind("script:" + std::to_string(c.line) + ": ", 0), 0u);
  }
}

TEST(DesktopScript, EmptyAndCommentOnlyScriptsHaveNoCommands) {
  EXPECT_TRUE(parsed("").empty());
  // Covers a line of spaces, a tab before the # and a last line without a newline.
  EXPECT_TRUE(parsed("# nothing\n   \n\t# still nothing").empty());
}

}  // namespace
}  // namespace automation
