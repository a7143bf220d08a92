// The game's page in the browser, through window.numbers (app/web/automation.js) and real touch.
import { designSpace } from './design.mjs';

// Keeps the page's uncaught errors in page.problems.
export function watch(page) {
  page.problems = [];
  page.on('pageerror', (error) => page.problems.push(String(error)));
  return page;
}

// The page's address: the script at scriptPath and the seed, if given, and no promotion feed (as
// the desktop's --feed none: nothing here serves one, and a run to compare sends no request).
export function address(base, { scriptPath = null, seed = null } = {}) {
  const query = new URLSearchParams({ feed: 'none' });
  if (scriptPath) query.set('script', scriptPath);
  if (seed !== null) query.set('seed', String(seed));
  return `${base}index.html?${query}`;
}

// Opens the page (address() of the options) and waits for the launch.
export async function openGame(context, base, options = {}) {
  const tab = watch(await context.newPage());
  await tab.goto(address(base, options));
  await launched(tab);
  return tab;
}

export async function launched(page) {
  await page.waitForFunction(() => window.numbers !== undefined);
  await page.evaluate(() => numbers.ready);
}

// Waits for the page's script to end; resolves to numbers.script ({ status, error, line }).
export async function scriptEnd(page) {
  return page.evaluate(() => numbers.finished);
}

export const events = (page) => page.evaluate(() => numbers.events());
export const output = (page) => page.evaluate(() => numbers.output());
export const state = async (page) => JSON.parse(await page.evaluate(() => numbers.state()));
export const tree = async (page) =>
  (await page.evaluate(() => numbers.tree())).map((line) => JSON.parse(line));
export const gameTime = (page) => page.evaluate(() => numbers.time());
export const screenshot = async (page, name) =>
  Buffer.from(await page.evaluate((n) => numbers.screenshot(n), name), 'base64');

// Lets the game's clock reach seconds.
export async function untilGameTime(page, seconds) {
  await page.waitForFunction((s) => numbers.time() >= s, seconds, { timeout: 120000 });
}

export async function untilScene(page, scene) {
  await page.waitForFunction((s) => JSON.parse(numbers.state()).scene === s, scene,
                             { timeout: 60000, polling: 50 });
}

// A design point (1024 x 768, y up) in the page's CSS pixels: the canvas fills the viewport.
export function cssPoint(page, point) {
  const { width, height } = page.viewportSize();
  return designSpace({ width, height }).toCss(point);
}

export async function tap(page, point) {
  const [x, y] = cssPoint(page, point);
  await page.touchscreen.tap(x, y);
}

// Touch points through the browser's own input (CDP), for several fingers at once: each call
// gives the fingers down after it, as { id: [x, y] } in design points.
export async function touches(page) {
  const cdp = await page.context().newCDPSession(page);
  let down = {};
  const points = (fingers) =>
    Object.entries(fingers).map(([id, point]) => {
      const [x, y] = cssPoint(page, point);
      return { x, y, id: Number(id), radiusX: 8, radiusY: 8, force: 1 };
    });
  return async (fingers) => {
    const before = Object.keys(down).length;
    const after = Object.keys(fingers).length;
    const type = after > before ? 'touchStart' : after < before ? 'touchEnd' : 'touchMove';
    await cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points(fingers) });
    down = fingers;
  };
}
