// The example commands of docs/automation.md, run as a reader runs them (through the shell, with
// `numbers` on PATH) twice each in fresh folders: every file they write must come out the same
// byte for byte, as the page promises, and nothing may go wrong on stderr.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/engine/assets_TempFolder.h"
#include "tools/childprocess/ChildProcess.h"

namespace {

using childprocess::ChildProcess;
using engine::testing::TempFolder;

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The page's code blocks, each as its lines.
std::vector<std::vector<std::string>> codeBlocks(const std::string& page) {
  std::vector<std::vector<std::string>> blocks;
  std::istringstream lines(page);
  std::string line;
  bool inside = false;
  while (std::getline(lines, line)) {
    if (line.rfind("```", 0) == 0) {
      inside = !inside;
      if (inside) blocks.emplace_back();
    } else if (inside) {
      blocks.back().push_back(line);
    }
  }
  return blocks;
}

struct Example {
  std::string command;
  std::string script;  // the code block before it: a script the command may name
};

std::vector<Example> exampleCommands(const std::string& page) {
  std::vector<Example> examples;
  const std::vector<std::vector<std::string>> blocks = codeBlocks(page);
  for (size_t i = 0; i < blocks.size(); ++i) {
    for (const std::string& line : blocks[i]) {
      if (line.rfind("numbers ", 0) != 0) continue;
      std::string before;
      if (i > 0)
        for (const std::string& scriptLine : blocks[i - 1]) before += scriptLine + "\n";
      examples.push_back({line, before});
    }
  }
  return examples;
}

// The script file the command names after --script.
std::string scriptName(const std::string& command) {
  std::istringstream words(command);
  std::string word;
  while (words >> word)
    if (word == "--script" && words >> word) return word;
  return "";
}

struct ExampleRun {
  int status = -1;
  std::map<std::string, std::string> files;  // what the command wrote, by name
  std::string err;
};

ExampleRun runInFreshFolder(const Example& example, const std::string& bin) {
  TempFolder folder;
  const std::string script = scriptName(example.command);
  // The tour the page names is the end-to-end tests' own; any other script is the block the
  // page shows before the command.
  folder.write(script, script == "tour.txt"
                           ? readFile(std::string(NUMBERS_SOURCE_DIR) + "/tests/e2e/tour.txt")
                           : example.script);
  const std::string err = bin + "/stderr";
  std::unique_ptr<ChildProcess> shell = ChildProcess::start(
      {.arguments = {"/bin/sh", "-c", example.command},
       // A command that left out --data would write the user's own folder: this one instead.
       .environment = {"PATH=" + bin + ":" +
                           (std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin"),
                       "XDG_DATA_HOME=" + folder.file("xdg-data")},
       .stderrFile = err,
       .workingFolder = folder.path()});
  ExampleRun run;
  if (shell) run.status = shell->wait();
  run.err = readFile(err);
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    const std::string name = entry.path().filename().string();
    if (name != script && entry.is_regular_file())
      run.files[name] = readFile(entry.path().string());
  }
  return run;
}

TEST(AutomationPage, ItsExampleCommandsReplayByteForByte) {
  const std::vector<Example> examples =
      exampleCommands(readFile(std::string(NUMBERS_SOURCE_DIR) + "/docs/automation.md"));
  ASSERT_GE(examples.size(), 2u) << "the page's example commands were not found";
  // `numbers` on PATH, whatever the build calls the program (an emulator's wrapper script).
  TempFolder bin;
  std::filesystem::create_symlink(NUMBERS_PROGRAM, bin.file("numbers"));
  for (const Example& example : examples) {
    SCOPED_TRACE(example.command);
    ASSERT_FALSE(scriptName(example.command).empty());
    const ExampleRun first = runInFreshFolder(example, bin.path());
    const ExampleRun second = runInFreshFolder(example, bin.path());
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.err, "") << "a warning or an error";
    ASSERT_EQ(second.status, 0) << second.err;
    ASSERT_GE(first.files.size(), 2u) << "no event log and dumps";
    EXPECT_TRUE(first.files.count("dumps.jsonl"));
    for (const auto& [name, content] : first.files) {
      ASSERT_TRUE(second.files.count(name)) << name;
      EXPECT_FALSE(content.empty() && name != "dumps.jsonl") << name;
      EXPECT_TRUE(content == second.files.at(name)) << name << " differs between the two runs";
    }
  }
}

}  // namespace
