#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "tests/engine/assets_TempFolder.h"
#include "tools/childprocess/ChildProcess.h"

namespace {

using childprocess::ChildDesc;
using childprocess::ChildProcess;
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
  ChildDesc desc{
      .arguments = {NUMBERS_PROGRAM, "--headless", "--feed", "none", "--assets", NUMBERS_ASSETS_DIR,
                    "--data", folder == Folder::Relative ? "data" : root.file("data"), "--script",
                    root.file("script.txt")},
      .environment = {"MESA_SHADER_CACHE_DISABLE=true"},
      .captureOutput = true,
      .workingFolder = root.path()};
  if (folder == Folder::FullDisk) desc.fileSizeLimit = 16;
  // Root writes through any permission unless the program runs without the capability to.
  if (folder == Folder::Unwritable) {
    ::chmod(root.file("data").c_str(), 0555);
    desc.heldToFilePermissions = true;
  }
  ProgramRun run;
  if (std::unique_ptr<ChildProcess> program = ChildProcess::start(desc)) {
    run.status = program->wait();
    run.output = program->output();
  }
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
