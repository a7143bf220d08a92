#include "app/desktop/Options.h"

#include <charconv>
#include <limits>

#include "engine/services/HttpClient.h"

namespace desktop {
namespace {

// Beyond this no GPU takes the frame texture; it is a typing error.
constexpr int kMaxSide = 16384;

template <class Number>
bool parseWhole(std::string_view text, Number& value) {
  const char* end = text.data() + text.size();
  auto [next, error] = std::from_chars(text.data(), end, value);
  return !text.empty() && error == std::errc() && next == end;
}

bool parseSize(std::string_view text, int& width, int& height) {
  const size_t x = text.find('x');
  if (x == std::string_view::npos) return false;
  return parseWhole(text.substr(0, x), width) && parseWhole(text.substr(x + 1), height) &&
         width >= 1 && height >= 1 && width <= kMaxSide && height <= kMaxSide;
}

}  // namespace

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
         "  --help              show this help\n"
         "  --version           show the version\n";
}

std::variant<Options, OptionError> parseOptions(const std::vector<std::string>& arguments) {
  Options options;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& option = arguments[i];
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
    } else if (option == "--help" || option == "-h") {
      options.help = true;
    } else if (option == "--version") {
      options.version = true;
    } else if (option == "--size") {
      const std::string* text = value();
      if (!text) return missing();
      if (!parseSize(*text, options.width, options.height)) {
        return OptionError{"--size wants WIDTHxHEIGHT, each 1 to " + std::to_string(kMaxSide) +
                           ", not '" + *text + "'"};
      }
    } else if (option == "--seed") {
      const std::string* text = value();
      if (!text) return missing();
      if (!parseWhole(*text, options.seed)) {
        return OptionError{"--seed wants a whole number from 0 to 4294967295, not '" + *text + "'"};
      }
    } else if (option == "--monkey") {
      const std::string* text = value();
      if (!text) return missing();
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
      if (!parseWhole(*text, events) || events == 0) {
        return OptionError{"--monkey-events wants a whole number above 0, not '" + *text + "'"};
      }
      options.monkeyEvents = events;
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
      if (*text != "none" && !engine::HttpClient::isFetchableUrl(*text)) {
        return OptionError{"--feed wants an http or https URL, or none, not '" + *text + "'"};
      }
      options.feed = *text;
    } else if (option == "--script" || option == "--events" || option == "--data" ||
               option == "--assets" || option == "--replay") {
      const std::string* text = value();
      if (!text || text->empty()) return missing();
      if (option == "--script") options.script = *text;
      if (option == "--events") options.events = *text;
      if (option == "--data") options.data = *text;
      if (option == "--assets") options.assets.push_back(*text);
      if (option == "--replay") options.replay = *text;
    } else {
      return OptionError{"unknown option '" + option + "'"};
    }
  }
  if (options.monkey) {
    if (!options.script.empty()) return OptionError{"--monkey and --script do not go together"};
    options.headless = true;
    options.seed = *options.monkey;
    // Replies of a live server arrive after real delays, which a replay cannot repeat.
    if (options.feed.empty()) options.feed = "none";
    if (options.replay.empty())
      options.replay = "monkey-" + std::to_string(*options.monkey) + ".txt";
  }
  return options;
}

}  // namespace desktop
