// The web build's HTTP transport (engine/backend/web/FetchTransport) in headless Chromium against
// the local feed server and its faults: the same limits as the desktop's libcurl transport, as far
// as a page can see them (docs/web.md). The page (fetch/FetchTransportPage.cpp) sends each case in
// turn and leaves the replies in window.fetchResults.
//
//   node --test fetch_transport.test.mjs
//   env: NUMBERS_WEB_BUILD (default ../../build/web), NUMBERS_FEEDSERVER (the desktop build's
//        feedserver, default ../../build/asan/tools/feedserver/feedserver), NUMBERS_FEED_ROOT
//        (default $NUMBERS_WEB_BUILD/assets/feed_sample)
import { spawn } from 'node:child_process';
import { once } from 'node:events';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import test from 'node:test';
import assert from 'node:assert/strict';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const webBuild = process.env.NUMBERS_WEB_BUILD || path.join(here, '../../build/web');
const feedServer = process.env.NUMBERS_FEEDSERVER ||
    path.join(here, '../../build/asan/tools/feedserver/feedserver');
const feedRoot = process.env.NUMBERS_FEED_ROOT || path.join(webBuild, 'assets/feed_sample');
const pageFolder = path.join(webBuild, 'tests/web/fetch');

const faults = {
  '/fault/status500': 'status500',
  '/fault/oversize': 'oversize',
  '/fault/redirect-to-file': 'redirect-to-file',
  '/images/icon_1.png': 'trickle',
  '/images/icon_2.png': 'stall',
  '/images/icon_3.png': 'truncated',
};

// Headless Chromium as the browser tests run it; as root it needs --no-sandbox.
function launch() {
  const args = ['--headless', '--disable-gpu', '--disable-background-networking',
                '--disable-component-update', '--no-first-run', '--disable-quic', '--disable-sync'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return chromium.launch({ executablePath: '/usr/bin/chromium', args });
}

async function startFeedServer() {
  const args = ['--root', feedRoot];
  for (const [where, fault] of Object.entries(faults)) args.push('--fault', `${where}=${fault}`);
  const server = spawn(feedServer, args, { stdio: ['ignore', 'pipe', 'inherit'] });
  const [line] = await once(server.stdout, 'data');
  return { server, url: String(line).trim() };
}

function servePage() {
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
  const server = http.createServer((request, response) => {
    const name = path.basename(new URL(request.url, 'http://x').pathname) || 'index.html';
    const file = path.join(pageFolder, name);
    if (!fs.existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': types[path.extname(name)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

test('the fetch transport keeps the desktop transport\'s limits', { timeout: 120000 }, async () => {
  const feed = await startFeedServer();
  const page = await servePage();
  const browser = await launch();
  try {
    const tab = await browser.newPage();
    const errors = [];
    tab.on('pageerror', (error) => errors.push(error.message));
    await tab.goto(`http://127.0.0.1:${page.address().port}/?feed=${feed.url}`);
    await tab.waitForFunction(() => window.fetchDone === true, null, { timeout: 100000 });
    const results = Object.fromEntries(
        (await tab.evaluate(() => window.fetchResults)).map((r) => [r.name, r]));
    assert.deepEqual(errors, []);

    const document = results['document'];
    assert.equal(document.succeeded, true, document.error);
    assert.equal(document.status, 200);
    assert.ok(document.bodyBytes > 0);
    assert.match(document.etag, /^".+"$/, 'ETag, exposed by the feed server\'s CORS headers');

    // The validator sent as it is: a 304 answers, with no body; another tag gets the document.
    const conditional = results['conditional'];
    assert.deepEqual([conditional.succeeded, conditional.status, conditional.notModified,
                      conditional.bodyBytes], [true, 304, true, 0]);
    assert.deepEqual([results['other tag'].status, results['other tag'].notModified], [200, false]);

    const failures = {
      'status 500': /^HTTP status 500$/,
      'oversize': /^reply body exceeds 1048576 bytes$/,
      'declared oversize': /^reply body exceeds 100 bytes$/,
      'stall': /^slower than 64 bytes\/s for 2 s$/,
      'total time': /^timed out after 1 s$/,
      'truncated': /^network error/,
      'redirect to file': /^network error/,
      'no redirects allowed': /^network error/,
      'header cap': /^reply headers exceed 64 bytes$/,
      'not http': /http and https/,
    };
    for (const [name, error] of Object.entries(failures)) {
      assert.equal(results[name].succeeded, false, name);
      assert.match(results[name].error, error, name);
    }
    assert.equal(results['status 500'].status, 500);

    // Redirects are followed to the final reply, whose headers come back (not a redirect's).
    const redirected = results['three redirects'];
    assert.equal(redirected.succeeded, true, redirected.error);
    assert.equal(redirected.location, '');
    assert.notEqual(redirected.etag, '');

    assert.equal(results['cancelled'].answered, false);
  } finally {
    await browser.close();
    page.close();
    feed.server.kill();
  }
});
