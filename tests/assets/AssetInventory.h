#pragma once
// The asset inventory (tools/assetgen/inventory.txt) expanded into every file name the game uses:
// each %d of a name is replaced by every value of its range, in order, so "a%d_%d.png 1-2 1,3"
// gives a1_1, a1_3, a2_1, a2_3. Lines that break the format are reported, not guessed at.
#include <string>
#include <string_view>
#include <vector>

namespace assets {

struct InventoryEntry {
  std::string name;
  int width = 0, height = 0;  // 0 when the line states no size
  bool runtime = false;       // written by the game at run time, never shipped
  std::string block;          // the heading of the block the line stands in
};

struct Inventory {
  std::vector<InventoryEntry> entries;
  std::vector<std::string> errors;  // "line N: reason"
};

Inventory parseInventory(std::string_view text);

}  // namespace assets
