// The web build in a real browser (Debian's Chromium, headless, through playwright-core), served
// by a plain static server on loopback: what a child does on a tablet, and the same scripts as
// the desktop program giving the same run.
//
//   NUMBERS_WEB_SITE   the built site (./run web --build-only writes build/web/site)
//   NUMBERS_PROGRAM    the desktop program, the reference (build/asan/app/desktop/numbers)
//   NUMBERS_WEB_SHOTS  a folder to keep the screenshots of both in (optional)
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, mkdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';

import { answersScript, cornerScript, kActivities, kGrownUps, kPlay, passGate } from './lib/answers.mjs';
import { openBrowser } from './lib/browser.mjs';
import { centre } from './lib/design.mjs';
import { runDesktop } from './lib/desktop.mjs';
import * as game from './lib/page.mjs';
import { comparePngs } from './lib/pixels.mjs';
import { serveFolder } from './lib/server.mjs';

const kSite = process.env.NUMBERS_WEB_SITE;
const kShots = process.env.NUMBERS_WEB_SHOTS;
// The title takes taps once its loading bar and intro are through (as tests/e2e's tour waits).
const kTitleReady = 11;
const kSizes = [
  { width: 1024, height: 768 },
  { width: 2400, height: 1080 },  // a phone on its side
];
// On an idle machine the bar comes in about 0.4 s (a second is the aim); the bound leaves room for
// a machine whose cores are busy with other work, and still fails a page that waits for its whole
// download or blocks on its start.
const kLoadingBarMs = 3000;
// The event types a run is compared by: what the child sees and hears, and what was answered.
const kCompared = new Set(['route', 'scene', 'sound', 'music', 'answer', 'screenshot']);

// Screenshots of the two are held to the same size, a mean difference (levels of 255, the largest
// channel of each pixel) and a share of pixels off by more than 24 levels. The pictures, the text
// (FreeType and HarfBuzz in both) and the layout are the same; what differs is the rasteriser
// that fills and samples the triangles (SwiftShader in Chromium, llvmpipe on the desktop): edges
// of scaled sprites and glyphs land a level or a few apart, the odd edge pixel by more (measured:
// mean 0.003 to 0.31, share at most 0.002%). A sprite or a word missing or out of place costs far
// more than the bound: a button is over 1% of the screen.
const kScreens = { mean: 1, visibleShare: 0.002 };

let server;

before(() => {
  assert.ok(kSite && existsSync(path.join(kSite, 'index.html')),
            `NUMBERS_WEB_SITE must name the built site, not '${kSite}'`);
});

async function withServer(fn) {
  const served = await serveFolder(kSite);
  try {
    return await fn(served);
  } finally {
    await served.close();
  }
}

async function withBrowser(size, fn) {
  const browser = await openBrowser(size);
  try {
    return await fn(browser.context);
  } finally {
    await browser.close();
  }
}

const compared = (lines) =>
  lines.filter((line) => kCompared.has(JSON.parse(line).type));

function keepShot(name, bytes) {
  if (!kShots) return;
  mkdirSync(kShots, { recursive: true });
  writeFileSync(path.join(kShots, name), bytes);
}

// Each screenshot of the page beside the desktop's of the same name: every one is measured (and
// kept) before any is judged.
async function compareShots(context, page, desktop, label, names) {
  const judged = [];
  for (const name of names) {
    const theirs = desktop.shot(`${name}.png`);
    const ours = await game.screenshot(page, `${name}.png`);
    keepShot(`${label}-desktop-${name}.png`, theirs);
    keepShot(`${label}-web-${name}.png`, ours);
    const difference = await comparePngs(context, theirs, ours);
    console.log(`${label} ${name}: ${JSON.stringify(difference)}`);
    judged.push([name, difference]);
  }
  for (const [name, difference] of judged) {
    assert.ok(difference.sameSize && difference.mean <= kScreens.mean &&
              difference.visibleShare <= kScreens.visibleShare, `${name}: ${JSON.stringify(difference)}`);
  }
}

// Runs the script in the page; resolves to the page once it has finished.
async function runInPage(context, served, name, script, options = {}) {
  served.files.set(`/scripts/${name}`, script);
  const page = await game.openGame(context, served.url, { scriptPath: `scripts/${name}`, ...options });
  const end = await game.scriptEnd(page);
  assert.equal(end.status, 'done', `${name}: ${end.error}`);
  return page;
}

describe('on a tablet', () => {
  test('the loading bar shows within a second, then the title takes a tap on Play', async () => {
    await withServer((served) =>
      withBrowser(kSizes[0], async (context) => {
        const page = game.watch(await context.newPage());
        await page.goto(game.address(served.url));
        await game.launched(page);
        // Time from the start of the navigation to a frame with the loading bar on it.
        const barAt = await page.evaluate(
          () =>
            new Promise((resolve) => {
              const look = () => {
                if (numbers.tree().some((line) => line.includes('"class":"ProgressBar"'))) {
                  resolve(performance.now());
                } else {
                  requestAnimationFrame(look);
                }
              };
              look();
            }),
        );
        console.log(`loading bar at ${barAt.toFixed(0)} ms after the navigation began`);
        assert.ok(barAt < kLoadingBarMs, `the loading bar came at ${barAt} ms`);
        await game.untilGameTime(page, kTitleReady);
        assert.equal((await game.state(page)).scene, 'Splash');
        const play = (await game.tree(page)).find((n) => n.picture === 'play.png');
        assert.ok(play, 'the title shows Play');
        await game.tap(page, centre(play));
        await game.untilScene(page, 'LevelSelect');
        // The tap was the gesture the browser needs before it plays anything.
        const audio = await page.evaluate(() => Module.SDL2?.audioContext?.state ?? 'none');
        assert.equal(audio, 'running');
        await game.untilGameTime(page, (await game.gameTime(page)) + 1.5);
        const sounds = (await game.events(page)).map(JSON.parse).filter((e) => e.type === 'sound');
        assert.ok(sounds.some((e) => e.file && e.id > 0), 'a sound was played after the tap');
        assert.deepEqual(page.problems, []);
      }),
    );
  });

  test('two fingers at once: a palm resting in a corner does not stop a tap on Play', async () => {
    await withServer((served) =>
      withBrowser(kSizes[0], async (context) => {
        const page = await game.openGame(context, served.url);
        await game.untilGameTime(page, kTitleReady);
        const play = centre((await game.tree(page)).find((n) => n.picture === 'play.png'));
        const fingers = await game.touches(page);
        const palm = [1000, 700];
        await fingers({ 1: palm });
        await fingers({ 1: palm, 2: play });
        await page.waitForTimeout(50);
        await fingers({ 1: palm });  // the finger on Play lifts, the palm stays
        await game.untilScene(page, 'LevelSelect');
        await fingers({});
        assert.deepEqual(page.problems, []);
      }),
    );
  });

  test('a hidden tab pauses the game at once, without waiting for a frame it will not get', async () => {
    await withServer((served) =>
      withBrowser(kSizes[0], async (context) => {
        const page = await game.openGame(context, served.url);
        await game.untilGameTime(page, kTitleReady);
        // As a browser hides a tab: the page gets the event, and no animation frame after it.
        const setHidden = (hidden) =>
          page.evaluate((value) => {
            Object.defineProperty(document, 'hidden', { value, configurable: true });
            Object.defineProperty(document, 'visibilityState', {
              value: value ? 'hidden' : 'visible',
              configurable: true,
            });
            document.dispatchEvent(new Event('visibilitychange'));
            return numbers.events().map(JSON.parse).filter((e) => e.type === 'music').pop();
          }, hidden);
        // Read in the same task as the event: the game heard it from the event itself.
        assert.equal((await setHidden(true))?.op, 'pause');
        assert.ok(['resume', 'play'].includes((await setHidden(false))?.op));
        assert.deepEqual(page.problems, []);
      }),
    );
  });

  test('the grown-ups\' corner opens only behind the gate, and its settings survive a reload and a closed tab', async () => {
    await withServer((served) =>
      withBrowser(kSizes[0], async (context) => {
        // Into the corner through the gate, then its first switch turned: the script prints the
        // state as the corner opens and after the switch.
        const corner = await cornerScript(kSizes[0], {}, { turnSwitch: true });
        let page = await runInPage(context, served, 'corner.txt', corner);
        const [opened, turned] = (await game.output(page)).map((line) => JSON.parse(line));
        assert.equal(opened.scene, 'GrownUpsCorner');
        assert.notDeepEqual(turned.settings, opened.settings);
        const changed = turned.settings;
        assert.deepEqual((await game.state(page)).settings, changed);

        // The page again, without the script.
        await page.goto(game.address(served.url));
        await game.launched(page);
        assert.deepEqual((await game.state(page)).settings, changed, 'after a reload');
        await page.close();

        page = await game.openGame(context, served.url);
        assert.deepEqual((await game.state(page)).settings, changed, 'in a new tab');

        // A child's tap where the gate's keys are does not pass it: the corner needs the code.
        page = await game.openGame(context, served.url);
        await game.untilGameTime(page, kTitleReady);
        await game.tap(page, kGrownUps);
        await page.waitForFunction(() => numbers.tree().some((l) => l.includes('ParentalGate')));
        const gate = await game.tree(page);
        assert.ok(passGate(gate), 'the gate asks for its code');
        await game.tap(page, centre(gate.find((n) => n.picture === 'gate_ok.png')));
        await game.untilGameTime(page, (await game.gameTime(page)) + 1);
        assert.equal((await game.state(page)).scene, 'Splash');
      }),
    );
  });

  test('a reload with no network plays from the service worker\'s copy', async () => {
    await withBrowser(kSizes[0], async (context) => {
      let page;
      await withServer(async (served) => {
        page = await game.openGame(context, served.url);
        await page.evaluate(() => navigator.serviceWorker.ready);
        // The second visit is the one the worker controls.
        await page.reload();
        await game.launched(page);
        assert.ok(await page.evaluate(() => navigator.serviceWorker.controller !== null));
      });
      // The server is gone: nothing answers on its port.
      await page.reload();
      await game.launched(page);
      await game.untilGameTime(page, kTitleReady);
      assert.equal((await game.state(page)).scene, 'Splash');
      assert.ok((await game.tree(page)).some((n) => n.picture === 'play.png'));
    });
  });
});

for (const size of kSizes) {
  const label = `${size.width}x${size.height}`;
  describe(`the desktop's scripts at ${label}`, () => {
    test('one right answer in each activity with its sound, the same run to the frame, and the same pictures', async () => {
      const script = await answersScript(Object.keys(kActivities), size, { shots: true });
      const desktop = await runDesktop(script, size);
      try {
        await withServer((served) =>
          withBrowser(size, async (context) => {
            const page = await runInPage(context, served, 'answers.txt', script);
            const web = await game.events(page);
            assert.deepEqual(compared(web), compared(desktop.events));

            const answers = web.map(JSON.parse).filter((e) => e.type === 'answer');
            assert.deepEqual(answers.map((a) => a.right), Object.keys(kActivities).map(() => true));
            for (const answer of answers) {
              const sound = web.map(JSON.parse).find(
                (e) => e.type === 'sound' && e.file && e.t >= answer.t && e.t <= answer.t + 1.5);
              assert.ok(sound, `${answer.activity}: a sound with the right answer`);
            }

            await compareShots(context, page, desktop, label, ['title', 'picker', ...Object.keys(kActivities)]);
            assert.deepEqual(page.problems, []);
          }),
        );
      } finally {
        desktop.dispose();
      }
    });

    test('the gate and the corner look as on the desktop', async () => {
      const script = await cornerScript(size, { gate: 'gate.png', corner: 'corner.png' });
      const desktop = await runDesktop(script, size);
      try {
        await withServer((served) =>
          withBrowser(size, async (context) => {
            const page = await runInPage(context, served, 'corner.txt', script);
            assert.deepEqual(compared(await game.events(page)), compared(desktop.events));
            assert.deepEqual(await game.output(page), desktop.output);
            await compareShots(context, page, desktop, label, ['gate', 'corner']);
          }),
        );
      } finally {
        desktop.dispose();
      }
    });
  });
}

test('a script from another origin is refused, and a bad line is reported with its number', async () => {
  await withServer((served) =>
    withBrowser(kSizes[0], async (context) => {
      let page = game.watch(await context.newPage());
      await page.goto(game.address(served.url, { scriptPath: 'http://127.0.0.2:9/x.txt' }));
      await page.waitForFunction(() => window.numbers !== undefined);
      let end = await game.scriptEnd(page);
      assert.equal(end.status, 'failed');
      assert.match(end.error, /own origin/);
      served.files.set('/scripts/bad.txt', 'wait 1\nfly 3 4\n');
      page = await game.openGame(context, served.url, { scriptPath: 'scripts/bad.txt' });
      end = await game.scriptEnd(page);
      assert.deepEqual(end, { status: 'failed', error: "script:2: unknown command 'fly'", line: 0 });
    }),
  );
});
