#pragma once
// The command line of the `numbers` program. A mistake is reported as one message; the program
// prints it with the usage on stderr and exits with status 2.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace desktop {

// Which frames go through the GL drawing: all of them, or only those a screenshot reads.
enum class DrawMode { Every, Shots };

// What draws the window (and headless screenshots): our OpenGL renderer, or SDL's renderer.
enum class RendererChoice { Gl, Sdl };

struct Options {
  bool headless = false;
  // Empty: shots when headless; a window draws every frame whatever is asked.
  std::optional<DrawMode> draw;
  RendererChoice renderer = RendererChoice::Gl;
  int width = 1024, height = 768;
  uint32_t seed = 1;
  std::string script;               // empty: none
  std::string events;               // empty: no event log file
  std::vector<std::string> assets;  // searched in order; empty: the built-in folders
  std::string data;                 // empty: the user's data folder
  bool fullscreen = false;
  bool mute = false;
  bool offline = false;
  std::string feed;  // the promotion feed host; empty: the build's; "none": no feed at all
  bool keepOpen = false;
  // The monkey's seed (implies headless, the game's seed too, and --feed none unless a feed is
  // given).
  std::optional<uint32_t> monkey;
  uint64_t monkeyEvents = 10000;  // input events before a monkey run ends
  std::string replay;             // where a monkey writes its replay script; empty: monkey-SEED.txt
  bool verbose = false;  // every log line on stderr, not only warnings and errors
  bool help = false;
  bool version = false;
};

struct OptionError {
  std::string message;
};

// arguments excludes the program name.
std::variant<Options, OptionError> parseOptions(const std::vector<std::string>& arguments);

std::string usage();

}  // namespace desktop
