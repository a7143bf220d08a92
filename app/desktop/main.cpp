// numbers: the game on the desktop, and its automation runner (docs/automation.md).
#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/automation/Script.h"
#include "app/desktop/DesktopGame.h"
#include "app/desktop/Options.h"
#include "engine/base/Log.h"

// Read by LeakSanitizer in sanitizer builds only: libdbus, which SDL's window code starts, keeps
// one buffer to the end of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

int main(int argc, char** argv) {
  // Under a file size limit (ulimit -f), a write past it would kill the game with SIGXFSZ; ignored,
  // the write fails with EFBIG like any full disk, is logged, and the previous file stays whole.
  std::signal(SIGXFSZ, SIG_IGN);
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  auto parsed = desktop::parseOptions(arguments);
  if (auto* error = std::get_if<desktop::OptionError>(&parsed)) {
    std::fprintf(stderr, "numbers: %s\n%s", error->message.c_str(), desktop::usage().c_str());
    return 2;
  }
  const desktop::Options& options = std::get<desktop::Options>(parsed);
  if (options.help) {
    std::fputs(desktop::usage().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("numbers %s\n", NUMBERS_VERSION);
    return 0;
  }

  // A player's stderr gets what went wrong; the rest stays in the event log (--events).
  if (!options.verbose) engine::Log::setEchoLevel(engine::LogLevel::Warning);

  std::optional<automation::Script> script;
  if (!options.script.empty()) {
    std::ifstream in(options.script, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "numbers: cannot read the script %s\n", options.script.c_str());
      return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    auto result = automation::parseScript(text.str());
    if (auto* error = std::get_if<automation::ScriptError>(&result)) {
      std::fprintf(stderr, "%s\n", error->toString().c_str());
      return 2;
    }
    script = std::get<automation::Script>(std::move(result));
  }

  std::unique_ptr<desktop::DesktopGame> game =
      desktop::DesktopGame::create(options, script ? &*script : nullptr);
  if (!game) return 1;
  if (options.monkey) return game->runMonkey();
  return game->run(std::move(script));
}
