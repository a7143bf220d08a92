#pragma once
// A small hand-made skeleton for the skeleton tests: a 10 x 20 box on the root and a 4 x 4 dot on
// an arm bone at (10, 0) turned 90 degrees, half transparent. Its animation "wave" turns and
// moves the arm (linear and stepped keys), hides the dot at 1.5 s and fades its colour in.
#include <optional>
#include <string>

#include "engine/assets/AtlasLoader.h"
#include "engine/assets/SkeletonLoader.h"

namespace engine::testing {

inline const char* kTestAtlas = "page test.png 64 64\nregion box 0 0 10 20\nregion dot 10 0 4 4\n";

inline const char* kTestSkeleton = R"({
  "bones": [{"name": "root"},
            {"name": "arm", "parent": "root", "x": 10, "y": 0, "rotation": 90}],
  "slots": [{"name": "body", "bone": "root", "attachment": "box"},
            {"name": "hand", "bone": "arm", "attachment": "dot", "color": "ffffff80"}],
  "attachments": [{"slot": "body", "name": "box"}, {"slot": "hand", "name": "dot", "x": 5}],
  "animations": {
    "wave": {
      "bones": {"arm": {
        "rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90},
                   {"time": 2, "angle": 90, "curve": "stepped"}, {"time": 3, "angle": 0}],
        "translate": [{"time": 0, "x": 0, "y": 0}, {"time": 2, "x": 20, "y": 10}]}},
      "slots": {"hand": {
        "attachment": [{"time": 0, "name": "dot"}, {"time": 1.5, "name": null}],
        "color": [{"time": 0, "color": "ff000000"}, {"time": 1, "color": "ff0000ff"}]}}
    },
    "still": {}
  }
})";

inline Atlas testAtlas() { return *AtlasLoader::parse(kTestAtlas, "test.atlas"); }

inline std::optional<SkeletonData> testSkeleton(const std::string& json = kTestSkeleton,
                                                float scale = 1) {
  return SkeletonLoader::parse(json, testAtlas(), scale, "test.json");
}

}  // namespace engine::testing
