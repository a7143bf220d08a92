#include "tests/window/window_ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string_view>

#include "tests/window/window_PollUntil.h"

extern char** environ;

namespace window_test {
namespace {

// The test's environment with `overrides` (NAME=VALUE) replacing or adding entries.
std::vector<std::string> environmentWith(const std::vector<std::string>& overrides) {
  std::vector<std::string> all;
  for (char** entry = environ; *entry; ++entry) {
    const std::string_view text(*entry);
    const std::string_view name = text.substr(0, text.find('='));
    bool replaced = false;
    for (const std::string& o : overrides) replaced |= o.starts_with(std::string(name) + "=");
    if (!replaced) all.emplace_back(text);
  }
  all.insert(all.end(), overrides.begin(), overrides.end());
  return all;
}

std::vector<char*> pointers(std::vector<std::string>& texts) {
  std::vector<char*> result;
  for (std::string& t : texts) result.push_back(t.data());
  result.push_back(nullptr);
  return result;
}

void openOutput(posix_spawn_file_actions_t& actions, int fd, const std::string& file) {
  posix_spawn_file_actions_addopen(&actions, fd, file.empty() ? "/dev/null" : file.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
}

}  // namespace

std::unique_ptr<ChildProcess> ChildProcess::start(const ChildDesc& desc) {
  std::vector<std::string> arguments = desc.arguments;
  std::vector<std::string> environment = environmentWith(desc.environment);
  std::vector<char*> argv = pointers(arguments), envp = pointers(environment);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  openOutput(actions, 1, desc.stdoutFile);
  openOutput(actions, 2, desc.stderrFile);
  pid_t pid = 0;
  const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) return nullptr;
  return std::unique_ptr<ChildProcess>(new ChildProcess(pid));
}

ChildProcess::~ChildProcess() {
  if (reap(false)) return;
  // Asked politely first, so that an X server removes its lock file and socket.
  kill(pid_, SIGTERM);
  if (waitForExit(std::chrono::seconds(2))) return;
  kill(pid_, SIGKILL);
  reap(true);
}

std::optional<int> ChildProcess::waitForExit(std::chrono::milliseconds timeout) {
  pollUntil(timeout, [this] { return reap(false).has_value(); });
  return status_;
}

std::optional<int> ChildProcess::reap(bool block) {
  if (status_) return status_;
  int wstatus = 0;
  if (waitpid(pid_, &wstatus, block ? 0 : WNOHANG) != pid_) return std::nullopt;
  status_ = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
  return status_;
}

}  // namespace window_test
