#include "tests/window/window_ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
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

// In the child between fork and exec: only calls that are safe there.
void redirect(int fd, const char* file, int flags) {
  const int opened = open(file, flags, 0644);
  if (opened < 0) _exit(127);
  dup2(opened, fd);
  close(opened);
}

}  // namespace

std::unique_ptr<ChildProcess> ChildProcess::start(const ChildDesc& desc) {
  std::vector<std::string> arguments = desc.arguments;
  std::vector<std::string> environment = environmentWith(desc.environment);
  std::vector<char*> argv = pointers(arguments), envp = pointers(environment);
  const char* out = desc.stdoutFile.empty() ? "/dev/null" : desc.stdoutFile.c_str();
  const char* err = desc.stderrFile.empty() ? "/dev/null" : desc.stderrFile.c_str();
  // Closed by a successful exec; otherwise the child writes its errno into it.
  int execFailed[2];
  if (pipe2(execFailed, O_CLOEXEC) != 0) return nullptr;
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid == 0) {
    // Ends with the test however the test ends (a crash, an exit inside a library): a game kept
    // open or an X server would otherwise run on past it.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(127);
    redirect(0, "/dev/null", O_RDONLY);
    redirect(1, out, O_WRONLY | O_CREAT | O_TRUNC);
    redirect(2, err, O_WRONLY | O_CREAT | O_TRUNC);
    execvpe(argv[0], argv.data(), envp.data());
    const int error = errno;
    (void)!write(execFailed[1], &error, sizeof error);
    _exit(127);
  }
  close(execFailed[1]);
  int error = 0;
  const bool started = pid > 0 && read(execFailed[0], &error, sizeof error) == 0;
  close(execFailed[0]);
  if (pid > 0 && !started) waitpid(pid, nullptr, 0);
  if (!started) return nullptr;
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
