#pragma once
// Up to four children share the game on one device, each with their own progress, play time,
// number range and daily limit. The first child keeps the keys the game has always used, so a
// family with one child, and the settings of earlier versions, see no change; children 2 to 4
// keep theirs under "child%d.KEY". Which child plays is chosen in the grown-ups' corner.
// Main thread only.
#include <string>

namespace game::children {

inline constexpr int kMost = 4;
inline constexpr const char* kCountKey = "children";
inline constexpr const char* kCurrentKey = "currentChild";

// 1 to kMost; a stored value outside reads as 1.
int count();
// The child playing now, 1 to count().
int current();
// Makes child (1 to count()) the one playing; any other number is a log line and no change.
void select(int child);
// A new child, then playing; false (and no change) when there are kMost already.
bool add();

// The key of base for the child playing now, or for child.
std::string key(const std::string& base);
std::string keyOf(int child, const std::string& base);

// "Child 1" ... "Child 4".
std::string nameOf(int child);

}  // namespace game::children
