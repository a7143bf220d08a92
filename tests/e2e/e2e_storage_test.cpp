// The program on bad storage: a relative or absolute data folder, a read-only one, a full disk
// (a file size limit). The game always plays its script to the end; a write that fails is one
// clear log line, and what was stored before is never lost.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/engine/assets_TempFolder.h"

namespace {

using engine::testing::TempFolder;

enum class Fault { None, ReadOnly, FullDisk };

struct FaultRun {
  int status = -1;
  std::string out, err;
};

// Runs the program in folder with arguments and the fault; output through pipes, which no file
// size limit cuts short.
FaultRun runProgram(const std::string& folder, std::vector<std::string> arguments, Fault fault) {
  arguments.insert(arguments.begin(), NUMBERS_PROGRAM);
  std::vector<char*> argv;
  for (std::string& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  int out[2], err[2];
  if (::pipe(out) != 0 || ::pipe(err) != 0) return {};
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(out[1], 1);
    ::dup2(err[1], 2);
    ::close(out[0]);
    ::close(err[0]);
    if (::chdir(folder.c_str()) != 0) ::_exit(126);
    if (fault == Fault::FullDisk) {
      const rlimit limit{64, 64};  // bytes: the settings file is longer
      ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Permissions do not hold back root: the run goes on as nobody.
    if (fault == Fault::ReadOnly && ::geteuid() == 0 && ::setresuid(65534, 65534, 65534) != 0) {
      ::_exit(126);
    }
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(out[1]);
  ::close(err[1]);
  FaultRun run;
  pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  for (int open = 2; open > 0;) {
    if (::poll(fds, 2, -1) < 0) break;
    for (pollfd& fd : fds) {
      if (fd.fd < 0 || !(fd.revents & (POLLIN | POLLHUP))) continue;
      char buffer[4096];
      const ssize_t got = ::read(fd.fd, buffer, sizeof(buffer));
      if (got <= 0) {
        ::close(fd.fd);
        fd.fd = -1;
        --open;
        continue;
      }
      (&fd == &fds[0] ? run.out : run.err).append(buffer, size_t(got));
    }
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

TEST(ProgramStorage, BadStorageIsALogLineAndNothingStoredIsLost) {
  const std::string stored =
      "{\n  \"getPosterTurnIndex\": 3,\n  \"isFirstTime\": true,\n  \"isSound\": false\n}\n";
  const struct {
    const char* name;
    bool relative;
    Fault fault;
    bool written;         // the sound switch reaches the file
    const char* logLine;  // on stderr, or ""
  } cases[] = {
      {"absolute folder", false, Fault::None, true, ""},
      {"relative folder", true, Fault::None, true, ""},
      {"read-only folder", false, Fault::ReadOnly, false, "Cannot write"},
      {"full disk", true, Fault::FullDisk, false, "File too large"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    folder.write("data/settings.json", stored);
    // The title's sound button, once the loading bar and the intro are over.
    folder.write("script.txt", "wait 11\ntap 354 134\nwait 1\n");
    if (c.fault == Fault::ReadOnly) {
      ::chmod(folder.path().c_str(), 0755);
      ::chmod(folder.file("script.txt").c_str(), 0644);
      ::chmod(folder.file("data").c_str(), 0555);
    }
    const FaultRun run = runProgram(
        folder.path(),
        {"--headless", "--feed", "none", "--assets", NUMBERS_ASSETS_DIR, "--data",
         c.relative ? "data" : folder.file("data"), "--script", folder.file("script.txt")},
        c.fault);
    ::chmod(folder.file("data").c_str(), 0755);
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string after = folder.read("data/settings.json");
    if (c.written) {
      EXPECT_NE(after.find("\"isSound\": true"), std::string::npos) << after;
      EXPECT_NE(after.find("\"getPosterTurnIndex\": 3"), std::string::npos) << after;
    } else {
      EXPECT_EQ(after, stored);
      EXPECT_NE(run.err.find(c.logLine), std::string::npos) << run.err;
    }
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.file("data"))) {
      names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{"settings.json"}) << "nothing left behind";
  }
}

}  // namespace
