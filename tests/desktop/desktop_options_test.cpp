/*
 * Hands argument lists to parseOptions and checks either the Options it fills in or the
 * OptionError it returns. Lists that must be accepted go through parsed(), while the refusal tests
 * call parseOptions themselves and look for fragments of the message, leaving its wording free.
 * None of the files named in the arguments is created here, so parsing has to accept a name
 * without its file being there.
 */
#include <gtest/gtest.h>

#include "app/desktop/Options.h"

namespace desktop {
namespace {

// A refusal fails the test with the parser's own message, then default Options are returned so
// that the caller's remaining checks still run instead of std::get throwing.
Options parsed(const std::vector<std::string>& arguments) {
  auto result = parseOptions(arguments);
  EXPECT_TRUE(std::holds_alternative<Options>(result)) << std::get<OptionError>(result).message;
  return std::holds_alternative<Options>(result) ? std::get<Options>(result) : Options{};
}

TEST(DesktopOptions, DefaultsAreAWindowOf1024By768) {
  const Options options = parsed({});
  EXPECT_FALSE(options.headless);
  EXPECT_EQ(options.width, 1024);
  EXPECT_EQ(options.height, 768);
  EXPECT_EQ(options.seed, 1u);
  EXPECT_TRUE(options.assets.empty());
  // Tests false until --draw is given, so "not chosen" can be told apart from each of the draw
  // modes.
  EXPECT_FALSE(options.draw);
  EXPECT_EQ(options.renderer, RendererChoice::Gl);
}

TEST(DesktopOptions, EveryOptionIsRead) {
  const Options options =
      parsed({"--headless", "--size",   "768x1024", "--seed",     "4294967295", "--script",
              "s.txt",      "--events", "e.jsonl",  "--assets",   "a",          "--assets",
              "b",          "--data",   "d",        "--mute",     "--offline",  "--help",
              "--version",  "--draw",   "every",    "--renderer", "sdl"});
  EXPECT_TRUE(options.headless);
  EXPECT_EQ(options.width, 768);
  EXPECT_EQ(options.height, 1024);
  // 4294967295 is 2^32 - 1, the largest unsigned 32-bit number; the mistakes test below has the
  // next number refused.
  EXPECT_EQ(options.seed, 4294967295u);
  EXPECT_EQ(options.script, "s.txt");
  EXPECT_EQ(options.events, "e.jsonl");
  // --assets may be repeated, and the folders are kept in the order given.
  EXPECT_EQ(options.assets, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(options.data, "d");
  EXPECT_EQ(options.draw, DrawMode::Every);
  EXPECT_EQ(parsed({"--headless", "--draw", "shots"}).draw, DrawMode::Shots);
  EXPECT_EQ(options.renderer, RendererChoice::Sdl);
  EXPECT_EQ(parsed({"--renderer", "gl"}).renderer, RendererChoice::Gl);
  EXPECT_TRUE(options.mute && options.offline && options.help && options.version);

  // A second list is needed because --fullscreen and --keep-open are both refused beside
  // --headless, and --keep-open wants a --script.
  const Options window = parsed({"--fullscreen", "--keep-open", "--script", "s.txt"});
  EXPECT_TRUE(window.fullscreen && window.keepOpen && !window.headless);
  const Options monkey = parsed({"--monkey", "9", "--monkey-events", "50", "--replay", "r.txt"});
  // --headless was not given: --monkey switches it on and also puts its own number in the seed.
  EXPECT_TRUE(monkey.headless);
  EXPECT_EQ(monkey.seed, 9u);
  EXPECT_EQ(monkey.monkeyEvents, 50u);
  EXPECT_EQ(monkey.replay, "r.txt");
}

TEST(DesktopOptions, OptionsThatCannotGoTogetherAreRefusedNamingBoth) {
  // Two kinds of refusal share the table: options that exclude each other, and options that lack
  // the one they depend on, such as --keep-open without --script. In the second row --script is
  // present so that only the clash with --headless is left. In the third it is absent, yet the
  // message must name --monkey, so that clash has to be reported ahead of the missing script.
  const struct {
    std::vector<std::string> arguments;
    const char* first;
    const char* second;
  } cases[] = {
      {{"--headless", "--fullscreen"}, "--headless", "--fullscreen"},
      {{"--headless", "--keep-open", "--script", "s"}, "--headless", "--keep-open"},
      {{"--monkey", "1", "--keep-open"}, "--monkey", "--keep-open"},
      {{"--monkey", "1", "--fullscreen"}, "--monkey", "--fullscreen"},
      {{"--monkey", "1", "--script", "s"}, "--monkey", "--script"},
      {{"--monkey", "1", "--seed", "2"}, "--monkey", "--seed"},
      {{"--fullscreen", "--size", "800x600"}, "--fullscreen", "--size"},
      {{"--keep-open"}, "--keep-open", "--script"},
      {{"--draw", "every"}, "--draw", "--headless"},
      {{"--monkey-events", "5"}, "--monkey-events", "--monkey"},
      {{"--headless", "--replay", "r.txt"}, "--replay", "--monkey"},
  };
  for (const auto& c : cases) {
    auto result = parseOptions(c.arguments);
    // Fatal, because the next line takes the error out of the result and would throw if the list
    // had been accepted.
    ASSERT_TRUE(std::holds_alternative<OptionError>(result)) << c.first << " " << c.second;
    const std::string& message = std::get<OptionError>(result).message;
    EXPECT_NE(message.find(c.first), std::string::npos) << message;
    EXPECT_NE(message.find(c.second), std::string::npos) << message;
  }
}

TEST(DesktopOptions, FeedTakesAWebAddressOrNone) {
  EXPECT_EQ(parsed({"--feed", "http://127.0.0.1:4000"}).feed, "http://127.0.0.1:4000");
  // "none" is a word the option accepts in place of an address and is kept as written; without
  // --feed the field stays empty.
  EXPECT_EQ(parsed({"--feed", "none"}).feed, "none");
  EXPECT_EQ(parsed({}).feed, "");
}

TEST(DesktopOptions, AMonkeyRunsHeadlessOnItsSeedWithoutAFeedUnlessOneIsGiven) {
  const Options monkey = parsed({"--monkey", "7"});
  EXPECT_TRUE(monkey.headless);
  EXPECT_EQ(monkey.seed, 7u);
  EXPECT_EQ(monkey.feed, "none");
  // The default replay name is built from the seed, so seed 7 gives monkey-7.txt. An explicit
  // --replay replaces it, as the r.txt case above shows.
  EXPECT_EQ(monkey.replay, "monkey-7.txt");
  // The monkey's "none" is only a default and gives way to an address on the command line.
  EXPECT_EQ(parsed({"--monkey", "7", "--feed", "http://127.0.0.1:4000"}).feed,
            "http://127.0.0.1:4000");
}

TEST(DesktopOptions, MistakesNameTheOption) {
  // A missing or empty value has to be reported by the option's name, a bad value by its own text.
  // A size needs exactly two numbers, neither zero nor negative nor too large. A feed needs a web
  // scheme, so a bare host and port is refused just as a file address is.
  const struct {
    std::vector<std::string> arguments;
    const char* mentions;
  } cases[] = {
      {{"--fast"}, "--fast"},
      {{"headless"}, "headless"},
      {{"--size"}, "--size"},
      {{"--size", "0x0"}, "0x0"},
      {{"--size", "1024x0"}, "1024x0"},
      {{"--size", "-5x5"}, "-5x5"},
      {{"--size", "1024"}, "1024"},
      {{"--size", "1024x768x2"}, "1024x768x2"},
      {{"--size", "99999x10"}, "99999x10"},
      {{"--seed", "seven"}, "seven"},
      {{"--seed", "-1"}, "-1"},
      {{"--seed", "4294967296"}, "4294967296"},
      {{"--script"}, "--script"},
      {{"--data", ""}, "--data"},
      {{"--feed"}, "--feed"},
      {{"--draw"}, "--draw"},
      {{"--draw", "some"}, "some"},
      {{"--renderer"}, "--renderer"},
      {{"--renderer", "vulkan"}, "vulkan"},
      {{"--feed", "file:///etc"}, "file:///etc"},
      {{"--feed", "127.0.0.1:8765"}, "127.0.0.1:8765"},
  };
  for (const auto& c : cases) {
    auto result = parseOptions(c.arguments);
    ASSERT_TRUE(std::holds_alternative<OptionError>(result)) << c.mentions;
    EXPECT_NE(std::get<OptionError>(result).message.find(c.mentions), std::string::npos)
        << std::get<OptionError>(result).message;
  }
}

TEST(DesktopOptions, UsageListsEveryOption) {
  for (const char* option : {"--headless", "--size", "--seed", "--script", "--events", "--assets",
                             "--data", "--fullscreen", "--mute", "--offline", "--feed",
                             "--keep-open", "--help", "--version", "--draw", "--renderer"}) {
    EXPECT_NE(usage().find(option), std::string::npos) << option;
  }
}

}  // namespace
}  // namespace desktop
