// The game's design space (game/shell/DesignSpace.h): 1024 x 768 points, y up, stretched over the
// visible area on each axis.
export const kDesign = { width: 1024, height: 768 };

export function designSpace({ width, height }) {
  return {
    toCss: ([x, y]) => [(x / kDesign.width) * width, (1 - y / kDesign.height) * height],
  };
}

export const centre = (node) => [node.box[0] + node.box[2] / 2, node.box[1] + node.box[3] / 2];
