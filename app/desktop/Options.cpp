/*
 * Turns the argument list into one Options value or the first mistake found, as a ready-made
 * message. parseOptions walks the arguments from left to right and stores each value, while Given
 * notes what was typed where Options alone cannot show it. After the walk, conflict judges the
 * combination, and then a monkey run gets its derived seed, feed and replay file. The order
 * matters: conflict must see headless already set by --monkey, but the seed as the user left it.
 */
#include "app/desktop/Options.h"

#include <charconv>
#include <limits>
#include <optional>

#include "engine/services/HttpClient.h"

namespace desktop {
namespace {

// Beyond this no GPU takes the frame texture; it is a typing error.
constexpr int kMaxSide = 16384;

// Accepts the text when the number takes up all of it: "12x" stops at the x and fails, and so do
// an empty text, a leading space or plus sign, and a number too large for the type. A minus sign
// is refused for unsigned types but read for int, so callers with an int check the range
// themselves. For "12x" value has already become 12 when false comes back.
template <class Number>
bool parseWhole(std::string_view text, Number& value) {
  const char* end = text.data() + text.size();
  auto [next, error] = std::from_chars(text.data(), end, value);
  return !text.empty() && error == std::errc() && next == end;
}

// Splits at the first x: "800x600" gives 800 and 600, while "800x600x2" fails because "600x2" is
// not a whole number. On failure width and height may already be changed, which does no harm as
// the caller then returns an error in place of the options.
bool parseSize(std::string_view text, int& width, int& height) {
  const size_t by = text.find('x');
  if (by == std::string_view::npos) return false;
  return parseWhole(text.substr(0, by), width) && parseWhole(text.substr(by + 1), height) &&
         width >= 1 && height >= 1 && width <= kMaxSide && height <= kMaxSide;
}

// Options that each make sense but not together: a run has a window or is headless, a monkey
// writes its own script, and some options only mean something beside another.
struct Given {
  // Options starts at 1024x768, so its width and height cannot tell a typed --size 1024x768 from
  // none.
  bool size = false;
  // Likewise, a typed --seed 1 looks just like the default seed.
  bool seed = false;
  bool monkeyOptions = false;  // --monkey-events or --replay
};

// Returns the first clash in the order of the checks, or nothing when the options fit together. It
// runs once the whole command line is read, so the order in which options were typed makes no
// difference.
std::optional<OptionError> conflict(const Options& options, const Given& given) {
  auto apart = [](const char* first, const char* second, const char* why) {
    return OptionError{std::string(first) + " and " + second + " do not go together: " + why};
  };
  if (options.monkey && !options.script.empty()) {
    return apart("--monkey", "--script", "the monkey plays a script of its own");
  }
  if (options.monkey && given.seed) {
    return apart("--monkey", "--seed", "the monkey's seed is the game's seed too");
  }
  // A monkey run is headless without the user having typed --headless, so the message names the
  // option that brought it about.
  const char* headless = options.monkey ? "--monkey" : "--headless";
  if (options.headless && options.fullscreen) {
    return apart(headless, "--fullscreen", "a headless run has no window to fill the screen");
  }
  if (options.headless && options.keepOpen) {
    return apart(headless, "--keep-open", "a headless run has no window to keep open");
  }
  if (options.fullscreen && given.size) {
    return apart("--fullscreen", "--size", "a full screen takes the screen's own size");
  }
  if (options.keepOpen && options.script.empty()) {
    return OptionError{"--keep-open keeps the window open after a script: it needs --script"};
  }
  // draw stays empty unless --draw was typed, which is how this check knows. With --monkey it
  // passes, because headless is set by then.
  if (options.draw && !options.headless) {
    return OptionError{
        "--draw chooses the frames a headless run draws: it needs --headless (a "
        "window draws every frame)"};
  }
  if (given.monkeyOptions && !options.monkey) {
    return OptionError{"--monkey-events and --replay belong to a monkey run: they need --monkey"};
  }
  return std::nullopt;
}

}  // namespace

// The defaults named here are plain text, not read from Options: a change to the size, seed or
// event count there has to be repeated here.
std::string usage() {
  return "usage: numbers [OPTIONS]\n"
         "  --headless          draw off-screen on the virtual clock, as fast as possible\n"
         "  --draw every|shots  headless: draw every frame, or only those screenshots read\n"
         "                      (default shots)\n"
         "  --renderer gl|sdl   draw through our OpenGL renderer or SDL's (default gl)\n"
         "  --size WxH          window size in pixels (default 1024x768)\n"
         "  --seed N            seed of the random source (default 1)\n"
         "  --script FILE       run the automation script (docs/automation.md)\n"
         "  --events FILE       write the event log as JSON lines\n"
         "  --assets DIR        search DIR for assets (repeatable, in order)\n"
         "  --data DIR          the writable folder (default $XDG_DATA_HOME/numbers)\n"
         "  --fullscreen        fill the screen at its own size (in place of --size)\n"
         "  --mute              no sound\n"
         "  --offline           the host reports no internet connection\n"
         "  --feed URL|none     the promotion feed host (http or https), or none\n"
         "  --keep-open         keep the window open when the script has finished\n"
         "  --monkey SEED       headless random play from SEED, watched for soft-locks\n"
         "                      (no feed unless --feed is given)\n"
         "  --monkey-events N   input events of a monkey run (default 10000)\n"
         "  --replay FILE       where a monkey writes the script that replays it\n"
         "                      (default monkey-SEED.txt; kept only when the run failed)\n"
         "  --verbose           every log line on stderr (else only warnings and errors;\n"
         "                      the event log gets every line either way)\n"
         "  --help              show this help\n"
         "  --version           show the version\n";
}

// Returns at the first mistake, so later arguments go unread. --help and --version merely set a
// flag: in "--help --bogus" the unknown option still wins. An option given twice keeps its last
// value, except --assets, which collects them.
std::variant<Options, OptionError> parseOptions(const std::vector<std::string>& arguments) {
  Options options;
  Given given;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& option = arguments[i];
    // Steps i on to the value, so the loop does not read it as an option next. Whatever follows is
    // taken, dashes or not: "--seed --mute" reports '--mute' as a bad number. Null means the
    // arguments ended; option still refers to the name, as i moves but the reference does not.
    auto value = [&]() -> const std::string* {
      return i + 1 < arguments.size() ? &arguments[++i] : nullptr;
    };
    auto missing = [&] { return OptionError{option + " needs a value"}; };
    if (option == "--headless") {
      options.headless = true;
    } else if (option == "--fullscreen") {
      options.fullscreen = true;
    } else if (option == "--mute") {
      options.mute = true;
    } else if (option == "--offline") {
      options.offline = true;
    } else if (option == "--keep-open") {
      options.keepOpen = true;
    } else if (option == "--verbose") {
      options.verbose = true;
    } else if (option == "--help" || option == "-h") {
      options.help = true;
    } else if (option == "--version") {
      options.version = true;
    } else if (option == "--size") {
      const std::string* text = value();
      if (!text) return missing();
      given.size = true;
      if (!parseSize(*text, options.width, options.height)) {
        return OptionError{"--size wants WIDTHxHEIGHT, each 1 to " + std::to_string(kMaxSide) +
                           ", not '" + *text + "'"};
      }
    } else if (option == "--seed") {
      const std::string* text = value();
      if (!text) return missing();
      given.seed = true;
      if (!parseWhole(*text, options.seed)) {
        return OptionError{"--seed wants a whole number from 0 to 4294967295, not '" + *text + "'"};
      }
    } else if (option == "--monkey") {
      const std::string* text = value();
      if (!text) return missing();
      // Parsed into a plain number first, since options.monkey is an optional and from_chars needs
      // an integer to write to.
      uint32_t seed = 0;
      if (!parseWhole(*text, seed)) {
        return OptionError{"--monkey wants a whole number from 0 to 4294967295, not '" + *text +
                           "'"};
      }
      options.monkey = seed;
    } else if (option == "--monkey-events") {
      const std::string* text = value();
      if (!text) return missing();
      uint32_t events = 0;
      // The count is read as 32 bits although the field holds 64, so anything above 4294967295 is
      // refused along with zero.
      if (!parseWhole(*text, events) || events == 0) {
        return OptionError{"--monkey-events wants a whole number above 0, not '" + *text + "'"};
      }
      options.monkeyEvents = events;
      given.monkeyOptions = true;
    } else if (option == "--draw") {
      const std::string* text = value();
      if (!text) return missing();
      if (*text != "every" && *text != "shots") {
        return OptionError{"--draw wants every or shots, not '" + *text + "'"};
      }
      options.draw = *text == "every" ? DrawMode::Every : DrawMode::Shots;
    } else if (option == "--renderer") {
      const std::string* text = value();
      if (!text) return missing();
      if (*text != "gl" && *text != "sdl") {
        return OptionError{"--renderer wants gl or sdl, not '" + *text + "'"};
      }
      options.renderer = *text == "gl" ? RendererChoice::Gl : RendererChoice::Sdl;
    } else if (option == "--feed") {
      const std::string* text = value();
      if (!text) return missing();
      // "none" is let through before the URL test, as it is a word of this option and not an
      // address.
      if (*text != "none" && !engine::HttpClient::isFetchableUrl(*text)) {
        return OptionError{"--feed wants an http or https URL, or none, not '" + *text + "'"};
      }
      options.feed = *text;
    } else if (option == "--script" || option == "--events" || option == "--data" ||
               option == "--assets" || option == "--replay") {
      const std::string* text = value();
      // An empty value counts as missing here, because an empty string in Options already means
      // that the option was not given.
      if (!text || text->empty()) return missing();
      if (option == "--script") options.script = *text;
      if (option == "--events") options.events = *text;
      if (option == "--data") options.data = *text;
      if (option == "--assets") options.assets.push_back(*text);
      if (option == "--replay") {
        options.replay = *text;
        given.monkeyOptions = true;
      }
    } else {
      return OptionError{"unknown option '" + option + "'"};
    }
  }
  // Has to come before conflict, whose checks on --fullscreen, --keep-open and --draw look at
  // headless.
  if (options.monkey) options.headless = true;
  if (auto error = conflict(options, given)) return *error;
  if (options.monkey) {
    // Set after conflict has ruled out a typed --seed, so no choice of the user is overwritten.
    // --monkey 7 gives seed 7 and, without --replay, the file monkey-7.txt.
    options.seed = *options.monkey;
    // Replies of a live server arrive after real delays, which a replay cannot repeat.
    if (options.feed.empty()) options.feed = "none";
    if (options.replay.empty())
      options.replay = "monkey-" + std::to_string(*options.monkey) + ".txt";
  }
  return options;
}

}  // namespace desktop
