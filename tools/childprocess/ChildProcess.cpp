#include "tools/childprocess/ChildProcess.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "tools/childprocess/PollUntil.h"

extern char** environ;

namespace childprocess {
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

// In the child between fork and exec, only calls that are safe there. A step that fails writes
// its errno into `failed`, which tells the parent that the program never started.
[[noreturn]] void failInChild(int failed) {
  const int error = errno;
  (void)!write(failed, &error, sizeof error);
  _exit(127);
}

void redirect(int fd, const char* file, int flags, int failed) {
  const int opened = open(file, flags, 0644);
  if (opened < 0) failInChild(failed);
  dup2(opened, fd);
  close(opened);
}

// After exec a process owned by root has the capabilities of its bounding, inheritable and
// ambient sets, so they leave all three. A process not owned by root has none at exec and cannot
// drop from the bounding set: for it this changes nothing.
void dropFilePermissionOverrides(int failed) {
  constexpr int kOverrides[] = {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH};
  if (prctl(PR_CAP_AMBIENT, PR_CAP_AMBIENT_CLEAR_ALL, 0, 0, 0) != 0) failInChild(failed);
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct sets[_LINUX_CAPABILITY_U32S_3] = {};
  if (syscall(SYS_capget, &header, sets) != 0) failInChild(failed);
  for (const int capability : kOverrides) {
    sets[CAP_TO_INDEX(capability)].inheritable &= ~CAP_TO_MASK(capability);
    if (prctl(PR_CAPBSET_DROP, capability, 0, 0, 0) != 0 && geteuid() == 0) failInChild(failed);
  }
  if (syscall(SYS_capset, &header, sets) != 0) failInChild(failed);
}

}  // namespace

std::unique_ptr<ChildProcess> ChildProcess::start(const ChildDesc& desc) {
  std::vector<std::string> arguments = desc.arguments;
  std::vector<std::string> environment = environmentWith(desc.environment);
  std::vector<char*> argv = pointers(arguments), envp = pointers(environment);
  const char* out = desc.stdoutFile.empty() ? "/dev/null" : desc.stdoutFile.c_str();
  const char* err = desc.stderrFile.empty() ? "/dev/null" : desc.stderrFile.c_str();
  const char* folder = desc.workingFolder.empty() ? nullptr : desc.workingFolder.c_str();
  // Closed by a successful exec; otherwise the child writes its errno into it.
  int execFailed[2];
  if (pipe2(execFailed, O_CLOEXEC) != 0) return nullptr;
  int output[2] = {-1, -1};
  if (desc.captureOutput && pipe2(output, O_CLOEXEC) != 0) {
    close(execFailed[0]);
    close(execFailed[1]);
    return nullptr;
  }
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid == 0) {
    // Ends with the test however the test ends (a crash, an exit inside a library): a game kept
    // open or an X server would otherwise run on past it.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(127);
    redirect(0, "/dev/null", O_RDONLY, execFailed[1]);
    if (desc.captureOutput) {
      // Copies without close-on-exec: the program writes to them.
      if (dup2(output[1], 1) < 0 || dup2(output[1], 2) < 0) failInChild(execFailed[1]);
    } else {
      redirect(1, out, O_WRONLY | O_CREAT | O_TRUNC, execFailed[1]);
      redirect(2, err, O_WRONLY | O_CREAT | O_TRUNC, execFailed[1]);
    }
    if (folder && chdir(folder) != 0) failInChild(execFailed[1]);
    if (desc.fileSizeLimit) {
      const rlimit limit{*desc.fileSizeLimit, *desc.fileSizeLimit};
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) failInChild(execFailed[1]);
    }
    if (desc.heldToFilePermissions) dropFilePermissionOverrides(execFailed[1]);
    execvpe(argv[0], argv.data(), envp.data());
    failInChild(execFailed[1]);
  }
  close(execFailed[1]);
  if (desc.captureOutput) close(output[1]);
  int error = 0;
  const bool started = pid > 0 && read(execFailed[0], &error, sizeof error) == 0;
  close(execFailed[0]);
  if (pid > 0 && !started) waitpid(pid, nullptr, 0);
  if (!started) {
    if (desc.captureOutput) close(output[0]);
    return nullptr;
  }
  // Read without blocking while the child runs, so that a wait with a deadline keeps it.
  if (desc.captureOutput) fcntl(output[0], F_SETFL, O_NONBLOCK);
  return std::unique_ptr<ChildProcess>(new ChildProcess(pid, output[0]));
}

ChildProcess::~ChildProcess() {
  if (!reap(false)) {
    // Asked politely first, so that an X server removes its lock file and socket.
    ::kill(pid_, SIGTERM);
    if (!waitForExit(std::chrono::seconds(2))) kill();
  }
  if (outputFd_ >= 0) close(outputFd_);
}

std::optional<int> ChildProcess::waitForExit(std::chrono::milliseconds timeout) {
  pollUntil(timeout, [this] { return reap(false).has_value(); });
  return status_;
}

int ChildProcess::wait() { return *reap(true); }

int ChildProcess::kill() {
  if (!status_) ::kill(pid_, SIGKILL);
  return wait();
}

std::optional<int> ChildProcess::reap(bool block) {
  if (status_) return status_;
  // Drained first: a child blocked on a full pipe would never end.
  readOutput(block);
  int wstatus = 0;
  rusage usage{};
  if (wait4(pid_, &wstatus, block ? 0 : WNOHANG, &usage) != pid_) return std::nullopt;
  status_ = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
  cpuSeconds_ = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
  readOutput(true);
  return status_;
}

void ChildProcess::readOutput(bool toTheEnd) {
  char buffer[4096];
  while (outputFd_ >= 0) {
    const ssize_t got = read(outputFd_, buffer, sizeof buffer);
    if (got > 0) {
      output_.append(buffer, size_t(got));
    } else if (got < 0 && errno == EINTR) {
      continue;
    } else if (got < 0 && errno == EAGAIN) {
      if (!toTheEnd) return;
      pollfd readable{outputFd_, POLLIN, 0};
      poll(&readable, 1, -1);
    } else {
      close(outputFd_);
      outputFd_ = -1;
    }
  }
}

}  // namespace childprocess
