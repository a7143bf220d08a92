/*
 * Runs FileUtils against real files in a fresh TempFolder: looking names up through search
 * folders, reading them, setting the writable folder and replacing files atomically. The fixture
 * lays out two search folders and a file outside both, and its tests add what else they need.
 * Failures are judged by the returned value and by the log, so a LogCapture has to exist before
 * the call it watches. The last two tests build their own folder and work with process-wide state:
 * the working folder and process ids.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/assets/FileUtils.h"
#include "tests/engine/assets_TempFolder.h"
#include "tests/engine/base_LogCapture.h"

namespace engine {
namespace {

using testing::LogCapture;
using testing::TempFolder;

std::string text(const std::optional<std::vector<uint8_t>>& bytes) {
  return bytes ? std::string(bytes->begin(), bytes->end()) : "<none>";
}

class FileUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root.write("override/both.png", "from override");
    root.write("generated/both.png", "from generated");
    root.write("generated/only.png", "generated only");
    root.write("generated/fonts/kid.ttf", "font");
    root.write("secret.txt", "outside");
    // The order matters: override comes first, so its both.png hides the one in generated. One
    // folder is given without a trailing slash and one with it, and lookups have to work through
    // both.
    files.setSearchPaths({root.file("override"), root.file("generated") + "/"});
  }

  TempFolder root;
  FileUtils files;
};

TEST_F(FileUtilsTest, SearchesFoldersInOrder) {
  struct Case {
    const char* name;
    std::string expected;
  } cases[] = {
      {"both.png", "from override"},
      {"only.png", "generated only"},
      {"fonts/kid.ttf", "font"},
      {"missing.png", "<none>"},
      {"fonts", "<none>"},  // a folder is not a file
      {"", "<none>"},
  };
  for (const Case& c : cases) EXPECT_EQ(text(files.readFile(c.name)), c.expected) << c.name;
  EXPECT_EQ(files.fullPathForFilename("both.png"), root.file("override/both.png"));
  EXPECT_TRUE(files.isFileExist("only.png"));
  EXPECT_FALSE(files.isFileExist("missing.png"));
}

TEST_F(FileUtilsTest, MissingFileIsQuietAndParentNamesAreRefusedWithALogLine) {
  LogCapture logs;
  EXPECT_EQ(files.fullPathForFilename("missing.png"), "");
  EXPECT_EQ(logs.problemCount(), 0u) << logs.text();
  for (const char* name : {"../secret.txt", "fonts/../../secret.txt", ".."}) {
    EXPECT_EQ(text(files.readFile(name)), "<none>") << name;
  }
  // One line for each of the three names; a line per search folder would make it 6.
  EXPECT_EQ(logs.count(LogLevel::Warning, "assets", "Asset name refused"), 3u) << logs.text();
  // A name that merely contains two dots is an ordinary file name.
  root.write("generated/a..b.png", "dots");
  EXPECT_EQ(text(files.readFile("a..b.png")), "dots");
}

TEST_F(FileUtilsTest, AbsolutePathsAreReadAsGiven) {
  EXPECT_EQ(text(files.readFile(root.file("secret.txt"))), "outside");
  EXPECT_EQ(files.fullPathForFilename(root.file("nothing.txt")), "");
}

TEST_F(FileUtilsTest, WritableFolderIsCreatedWithTrailingSlash) {
  EXPECT_EQ(files.writablePath(), "");
  // Neither data nor data/numbers exists yet, so the parent has to be created too.
  ASSERT_TRUE(files.setWritablePath(root.file("data/numbers")));
  EXPECT_EQ(files.writablePath(), root.file("data/numbers") + "/");
  EXPECT_TRUE(std::filesystem::is_directory(root.file("data/numbers")));

  LogCapture logs;
  // secret.txt is a regular file, so no folder can be made below it, even when the test runs as
  // root.
  EXPECT_FALSE(files.setWritablePath(root.file("secret.txt/below")));
  EXPECT_TRUE(logs.has(LogLevel::Error, "assets", "Cannot create the writable folder"))
      << logs.text();
}

TEST_F(FileUtilsTest, AtomicWriteReplacesAndLeavesNoTemporaryFiles) {
  const std::string path = root.file("settings.json");
  ASSERT_TRUE(FileUtils::writeFileAtomically(path, std::string_view("old")));
  ASSERT_TRUE(FileUtils::writeFileAtomically(path, std::string_view("new content")));
  EXPECT_EQ(root.read("settings.json"), "new content");
  ASSERT_TRUE(FileUtils::writeFileAtomically(path, std::string_view("without waiting"),
                                             FileUtils::Durability::Unsynced));
  EXPECT_EQ(root.read("settings.json"), "without waiting");
  // Empty content is a valid write: it must empty the file, not leave the previous text.
  ASSERT_TRUE(FileUtils::writeFileAtomically(path, std::string_view("")));
  EXPECT_EQ(root.read("settings.json"), "");
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(root.path())) {
    ++entries;
  }
  // A temporary left by one of the four writes above would raise this number.
  EXPECT_EQ(entries, 4);  // override/, generated/, secret.txt, settings.json
}

TEST_F(FileUtilsTest, FailedAtomicWriteIsLoggedAndKeepsTheTarget) {
  LogCapture logs;
  EXPECT_FALSE(
      FileUtils::writeFileAtomically(root.file("no/such/folder/f"), std::string_view("x")));
  EXPECT_TRUE(logs.has(LogLevel::Error, "assets", "creating the temporary file failed"))
      << logs.text();
  // A folder in the target's place cannot be renamed over: the folder and its content survive.
  root.write("target/inside.txt", "kept");
  EXPECT_FALSE(FileUtils::writeFileAtomically(root.file("target"), std::string_view("x")));
  EXPECT_TRUE(logs.has(LogLevel::Error, "assets", "target: rename failed")) << logs.text();
  EXPECT_EQ(root.read("target/inside.txt"), "kept");
  // These are override, generated, secret.txt and target: the failed rename left no temporary, and
  // the first failed write did not create the folder no.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root.path()), {}), 4);
}

// Folders given relative to the working folder (`--assets build/release/assets`) still find and
// read their files: the full path handed out must not be taken for an asset name.
TEST(FileUtilsRelative, RelativeFoldersGiveReadablePaths) {
  TempFolder root;
  root.write("assets/play.png", "picture");
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(root.path());
  FileUtils files;
  files.setSearchPaths({"assets"});
  files.setWritablePath("data");
  const std::string path = files.fullPathForFilename("play.png");
  // Taken as an asset name, a relative assets/play.png would be sought at assets/assets/play.png
  // and missed.
  EXPECT_EQ(text(files.readFile(path)), "picture");
  EXPECT_EQ(text(files.readFile("play.png")), "picture");
  EXPECT_TRUE(FileUtils::writeFileAtomically(files.writablePath() + "moregame.json", "{}"));
  EXPECT_EQ(text(files.readFile(files.writablePath() + "moregame.json")), "{}");
  // The working folder belongs to the whole process, so it is restored before root is removed. The
  // checks above are EXPECT and not ASSERT, so a failed one still lets the test get here.
  std::filesystem::current_path(before);
  EXPECT_EQ(path.front(), '/');
}

// A kill during an atomic write leaves its temporary behind (settings or feed cache alike); the
// next start removes those of dead writers and leaves everything else.
TEST(FileUtilsTemporaries, AStartRemovesWhatKilledWritesLeftBehind) {
  const pid_t dead = ::fork();
  ASSERT_GE(dead, 0);
  // _exit skips the exit handlers and buffered output the child inherited from the test program.
  if (dead == 0) ::_exit(0);
  // Until it is waited for, an exited child keeps its process id and could still pass for a live
  // writer.
  ASSERT_EQ(::waitpid(dead, nullptr, 0), dead);
  const std::string deadPid = std::to_string(dead), livePid = std::to_string(::getpid());
  TempFolder root;
  // Three names carry the dead child's id and must go. The one with this process's id belongs to a
  // live writer, and the last three do not have the full form of .tmp., process id, dot and
  // number.
  for (const std::string& name :
       {"bannerFile.json.tmp." + deadPid + ".3", "webPoster1.png.tmp." + deadPid + ".0",
        "settings.json.tmp." + deadPid + ".12", "bannerFile.json.tmp." + livePid + ".1",
        std::string("notes.tmp.txt"), std::string("bannerFile.json"), std::string("a.tmp.1")}) {
    root.write(name, "x");
  }
  LogCapture logs;
  FileUtils files;
  ASSERT_TRUE(files.setWritablePath(root.path()));
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(root.path())) {
    left.push_back(entry.path().filename().string());
  }
  // A directory is listed in no particular order, so the names are sorted before they are
  // compared.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left,
            (std::vector<std::string>{"a.tmp.1", "bannerFile.json",
                                      "bannerFile.json.tmp." + livePid + ".1", "notes.tmp.txt"}));
  EXPECT_NE(logs.text().find("Removed 3 unfinished files"), std::string::npos) << logs.text();
}

}  // namespace
}  // namespace engine
