/*
 * Checks that a memory limit on an event log drops old events from memory only, while the output
 * file still receives each one.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/base/EventLog.h"

namespace engine {
namespace {

TEST(EventLog, AMemoryLimitKeepsTheNewestEventsAndTheFileGetsThemAll) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  EventLog log;
  log.setOutput(file);
  log.setMemoryLimit(3);
  // Five events with a limit of three: n = 0 and 1 are dropped, and 2, 3 and 4 stay.
  for (int i = 0; i < 5; ++i) log.record("tick", {{"n", i}});
  const std::vector<Event> kept = log.events();
  ASSERT_EQ(kept.size(), 3u);
  EXPECT_EQ(kept.front().number("n"), 2);
  EXPECT_EQ(kept.back().number("n"), 4);
  // The count covers the events still held, not those dropped.
  EXPECT_EQ(log.count("tick"), 3u);
  EXPECT_EQ(log.dropped(), 2u);
  // The file was just written through this stream, so it must be repositioned before reading.
  std::rewind(file);
  int lines = 0;
  for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) lines += c == '\n';
  EXPECT_EQ(lines, 5);
  std::fclose(file);
}

}  // namespace
}  // namespace engine
