#pragma once
// The activities' draws from the shared random source, one 32-bit draw reduced with r mod n for
// each candidate, so that a seed reproduces a task draw for draw.
#include <span>

namespace game::draws {

// A value in low..high, both ends included.
int between(int low, int high);

// Fills the entries of values from index filled on with distinct values in low..high: each
// candidate is drawn afresh until it differs from every entry already filled. Entries not yet
// filled must hold a value outside low..high (the activities use -1). The range must hold at least
// as many values as there are entries.
void distinct(std::span<int> values, size_t filled, int low, int high);

}  // namespace game::draws
