// Settings written together: one write for a group of sets, so that a kill keeps all of them or
// none.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/services/SettingsStore.h"
#include "tests/engine/assets_TempFolder.h"

namespace engine {
namespace {

using testing::TempFolder;

std::string storedValue(const TempFolder& folder, const char* key) {
  return SettingsStore(folder.path()).getStringForKey(key, "unset");
}

TEST(SettingsWriteTogether, SetsReachTheFileWhenTheLastGroupEnds) {
  TempFolder folder;
  SettingsStore store(folder.path());
  store.setStringForKey("a", "old");
  {
    const SettingsStore::WriteTogether outer(store);
    store.setStringForKey("a", "new");
    {
      const SettingsStore::WriteTogether inner(store);
      store.setStringForKey("b", "new");
    }
    EXPECT_EQ(store.getStringForKey("b"), "new");  // read back at once in memory
    EXPECT_EQ(storedValue(folder, "a"), "old");
    EXPECT_EQ(storedValue(folder, "b"), "unset");
  }
  EXPECT_EQ(storedValue(folder, "a"), "new");
  EXPECT_EQ(storedValue(folder, "b"), "new");
  store.setStringForKey("c", "alone");  // outside a group, every set writes at once again
  EXPECT_EQ(storedValue(folder, "c"), "alone");
}

TEST(SettingsWriteTogether, AKillInsideAGroupKeepsNoneOfItsSets) {
  TempFolder folder;
  SettingsStore(folder.path()).setStringForKey("a", "old");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    SettingsStore store(folder.path());
    const SettingsStore::WriteTogether group(store);
    store.setStringForKey("a", "new");
    store.setStringForKey("b", "new");
    ::raise(SIGKILL);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(storedValue(folder, "a"), "old");
  EXPECT_EQ(storedValue(folder, "b"), "unset");
}

}  // namespace
}  // namespace engine
