// The game's design space (game/shell/DesignSpace.h): 1024 x 768 points, y up, stretched over the
// visible area on each axis.
export const kDesign = { width: 1024, height: 768 };

export function designSpace({ width, height }) {
  return {
    toCss: ([x, y]) => [(x / kDesign.width) * width, (1 - y / kDesign.height) * height],
  };
}

export const centre = (node) => [node.box[0] + node.box[2] / 2, node.box[1] + node.box[3] / 2];

// The nodes of a tree dump that are on screen: visible, and so is every node above them (the
// dump lists each node after its parent, depth 0 for the scene).
export function shown(tree) {
  const path = [];
  return tree.filter((node) => {
    path.length = node.depth;
    path.push(node.visible);
    return path.every(Boolean);
  });
}
