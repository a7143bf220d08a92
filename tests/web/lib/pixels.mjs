// Two PNG pictures compared pixel by pixel, decoded by the browser itself (no PNG library): the
// largest difference of a channel, the mean, and the share of pixels off by more than a level
// that an eye would see on a busy picture.
export const kVisibleLevels = 24;

export async function comparePngs(context, first, second) {
  const page = await context.newPage();
  try {
    await page.goto('about:blank');
    return await page.evaluate(
      async ([a, b, visible]) => {
        async function decode(base64) {
          const blob = await (await fetch(`data:image/png;base64,${base64}`)).blob();
          const bitmap = await createImageBitmap(blob, {
            colorSpaceConversion: 'none',
            premultiplyAlpha: 'none',
          });
          const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
          const context = canvas.getContext('2d');
          context.drawImage(bitmap, 0, 0);
          return context.getImageData(0, 0, bitmap.width, bitmap.height);
        }
        const [x, y] = await Promise.all([decode(a), decode(b)]);
        if (x.width !== y.width || x.height !== y.height) {
          return { sameSize: false, sizes: [[x.width, x.height], [y.width, y.height]] };
        }
        let max = 0, sum = 0, seen = 0;
        for (let i = 0; i < x.data.length; i += 4) {
          let pixel = 0;
          for (let c = 0; c < 3; ++c) pixel = Math.max(pixel, Math.abs(x.data[i + c] - y.data[i + c]));
          max = Math.max(max, pixel);
          sum += pixel;
          if (pixel > visible) ++seen;
        }
        const pixels = x.width * x.height;
        return { sameSize: true, width: x.width, height: x.height, max, mean: sum / pixels,
                 visibleShare: seen / pixels };
      },
      [first.toString('base64'), second.toString('base64'), kVisibleLevels],
    );
  } finally {
    await page.close();
  }
}
