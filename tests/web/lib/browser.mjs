// Debian's Chromium, headless, driven through playwright-core: found on PATH (never a browser
// that Playwright downloads), in a fresh profile folder of its own, with a touch screen.
import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';

function chromiumOnPath() {
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // not this name
    }
  }
  throw new Error('no chromium on PATH (./run deps installs Debian\'s chromium)');
}

// Quiet, reproducible: no GPU (WebGL runs on SwiftShader), nothing fetched in the background,
// no first-run pages. Playwright adds --no-sandbox itself when run as root.
const kArgs = [
  '--disable-gpu',
  '--disable-background-networking',
  '--disable-component-update',
  '--no-first-run',
  '--disable-quic',
  '--disable-sync',
  // A page in a background tab still gets its animation frames (the tests never show a window).
  '--disable-background-timer-throttling',
  '--disable-renderer-backgrounding',
];

// A browser with one context: a touch screen of width x height CSS pixels at one device pixel a
// CSS pixel, in a fresh profile (so IndexedDB and the service worker start empty and survive
// reloads and closed tabs within the run). close() removes the profile.
export async function openBrowser({ width = 1024, height = 768 } = {}) {
  const profile = mkdtempSync(path.join(tmpdir(), 'numbers-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumOnPath(),
    headless: true,
    args: kArgs,
    viewport: { width, height },
    deviceScaleFactor: 1,
    hasTouch: true,
    isMobile: false,
  });
  return {
    context,
    async close() {
      await context.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}
