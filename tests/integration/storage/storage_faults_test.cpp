#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "tests/engine/assets_TempFolder.h"

extern char** environ;

namespace {

using engine::testing::TempFolder;

// What the data folder is like for one run of the program.
enum class Folder { Absolute, Relative, Unwritable, FullDisk };

struct ProgramRun {
  int status = -1;
  std::string output;  // stdout and stderr together
};

// Runs the program headless on script, with the data folder "data" inside root, as folder says:
// given relative to the working folder, unwritable for the program, or with a file size limit
// of a few bytes (every write of a file fails part-way, as on a full disk).
ProgramRun runProgram(const TempFolder& root, const std::string& script, Folder folder) {
  root.write("script.txt", script);
  std::vector<std::string> arguments = {
      NUMBERS_PROGRAM, "--headless",
      "--feed",        "none",
      "--assets",      NUMBERS_ASSETS_DIR,
      "--data",        folder == Folder::Relative ? "data" : root.file("data"),
      "--script",      root.file("script.txt")};
  std::vector<char*> argv;
  for (std::string& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> variables = {"MESA_SHADER_CACHE_DISABLE=true"};
  for (char** v = environ; *v; ++v) variables.emplace_back(*v);
  std::vector<char*> env;
  for (std::string& v : variables) env.push_back(v.data());
  env.push_back(nullptr);
  // Root writes through any permission: the program then runs as nobody, for whom the folder
  // (root's, 0755) is read-only.
  uid_t nobody = 0;
  gid_t nobodyGroup = 0;
  if (folder == Folder::Unwritable) {
    if (::geteuid() == 0) {
      const passwd* user = ::getpwnam("nobody");
      if (!user) return {};
      nobody = user->pw_uid;
      nobodyGroup = user->pw_gid;
      ::chmod(root.path().c_str(), 0755);
    } else {
      ::chmod(root.file("data").c_str(), 0555);
    }
  }

  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return {};
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(pipeFds[1], 1);
    ::dup2(pipeFds[1], 2);
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    const int input = ::open("/dev/null", O_RDONLY);
    ::dup2(input, 0);
    if (::chdir(root.path().c_str()) != 0) ::_exit(120);
    if (folder == Folder::FullDisk) {
      const rlimit limit{16, 16};
      ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    if (nobody != 0 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(nobodyGroup) != 0 || ::setuid(nobody) != 0)) {
      ::_exit(121);
    }
    ::execve(argv[0], argv.data(), env.data());
    ::_exit(122);
  }
  ::close(pipeFds[1]);
  ProgramRun run;
  char buffer[4096];
  for (ssize_t got; (got = ::read(pipeFds[0], buffer, sizeof(buffer))) != 0;) {
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) break;
    run.output.append(buffer, size_t(got));
  }
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  ::chmod(root.file("data").c_str(), 0755);
  return run;
}

std::vector<std::string> folderContent(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

// What a child has stored: the poster's turn and links, the sound, the progress with numbers.
constexpr const char* kStored =
    "{\n"
    "  \"getPosterTurnIndex\": 4,\n"
    "  \"isFirstTime\": true,\n"
    "  \"isSound\": true,\n"
    "  \"progress3\": \"7,5,9\",\n"
    "  \"webPosterGameLink2\": \"market://details?id=org.example.kept\"\n"
    "}\n";

// The title screen's sound button, once the title screen is in: one setting stored.
constexpr const char* kScript = "wait 11\ntap 354 134\nwait 1\nstate\n";

struct FolderCase {
  const char* name;
  Folder folder;
  bool stored;         // the tap's setting reaches the file
  const char* reason;  // else the log line's reason
};

void PrintTo(const FolderCase& c, std::ostream* out) { *out << c.name; }

class StorageFaults : public ::testing::TestWithParam<FolderCase> {};

// Whatever the folder, the game plays on (the script runs to its end and the tap took effect),
// the file holds what was stored before (with the new setting when it could be written), and no
// temporary file stays behind. A write that fails says so in one line naming the file and why.
TEST_P(StorageFaults, TheGamePlaysOnAndNothingStoredIsLost) {
  const FolderCase& c = GetParam();
  TempFolder root;
  root.write("data/settings.json", kStored);
  const ProgramRun run = runProgram(root, kScript, c.folder);
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("\"isSound\":\"false\""), std::string::npos) << run.output;

  const std::string file = root.read("data/settings.json");
  if (c.stored) {
    std::string expected = kStored;
    expected.replace(expected.find("\"isSound\": true"), 15, "\"isSound\": false");
    EXPECT_EQ(file, expected);
    EXPECT_EQ(run.output.find("Cannot write"), std::string::npos) << run.output;
  } else {
    EXPECT_EQ(file, kStored);
    const std::string line = "Cannot write " +
                             std::filesystem::canonical(root.file("data")).string() +
                             "/settings.json: ";
    const size_t at = run.output.find(line);
    ASSERT_NE(at, std::string::npos) << run.output;
    EXPECT_NE(run.output.find(c.reason, at), std::string::npos) << run.output;
  }
  EXPECT_EQ(folderContent(root.file("data")), std::vector<std::string>{"settings.json"});
}

INSTANTIATE_TEST_SUITE_P(
    Folders, StorageFaults,
    ::testing::Values(FolderCase{"Absolute", Folder::Absolute, true, ""},
                      FolderCase{"Relative", Folder::Relative, true, ""},
                      FolderCase{"Unwritable", Folder::Unwritable, false, "Permission denied"},
                      FolderCase{"FullDisk", Folder::FullDisk, false, "File too large"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
