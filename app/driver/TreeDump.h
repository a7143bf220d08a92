#pragma once
// The automation runner's `tree` lines: one JSON object per node of the running scene, in drawing
// order, with its depth in the tree:
//   {"depth":2,"class":"Sprite","picture":"play.png","tag":-1,"name":"","visible":true,
//    "opacity":255,"z":0,"box":[x,y,w,h],"actions":1}
// Skeleton nodes add "skeleton" (the file) and "animation" (the one playing on track 0).
// box is the world bounding box in design coordinates (1024 x 768, y up).
#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace driver {

std::vector<std::string> treeJsonLines(engine::Node& root);
// The running scene's lines; none without a scene.
std::vector<std::string> treeJsonLines();

}  // namespace driver
