#pragma once
// A texture atlas: one page picture and the named rectangles cut from it ("%d_ani.atlas").
// Region rectangles are in page pixels with the origin at the page's top left.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AtlasRegion {
  std::string name;
  int x = 0, y = 0, width = 0, height = 0;
};

struct Atlas {
  std::string page;  // file name of the page picture
  int pageWidth = 0, pageHeight = 0;
  std::vector<AtlasRegion> regions;

  const AtlasRegion* find(std::string_view name) const;
};

}  // namespace engine
