// A plain static file server on loopback, as any static host serves the web build: files by
// path with their content type, and no other headers (no cross-origin isolation). Stopping it
// is how a test takes the network away.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import path from 'node:path';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.mp3': 'audio/mpeg',
  '.ttf': 'font/ttf',
  '.txt': 'text/plain; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
};

// Serves root on 127.0.0.1 at a free port; resolves to { url, requests, files, close() }.
// requests lists the paths asked for, so a test can tell what came from the network; files maps
// more paths ("/scripts/tour.txt") to texts served beside the folder's (a test's scripts).
export async function serveFolder(root) {
  const base = path.resolve(root);
  const requests = [];
  const files = new Map();
  const server = createServer(async (request, response) => {
    const urlPath = decodeURIComponent(new URL(request.url, 'http://host').pathname);
    requests.push(urlPath);
    if (files.has(urlPath)) {
      const body = Buffer.from(files.get(urlPath));
      response.writeHead(200, { 'Content-Type': kTypes[path.extname(urlPath)] ?? 'text/plain',
                                'Content-Length': body.length });
      response.end(body);
      return;
    }
    const file = path.join(base, urlPath.endsWith('/') ? urlPath + 'index.html' : urlPath);
    // Nothing outside the folder, whatever the address says.
    if (file !== base && !file.startsWith(base + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    try {
      if (!(await stat(file)).isFile()) throw new Error('not a file');
      const body = await readFile(file);
      response.writeHead(200, {
        'Content-Type': kTypes[path.extname(file)] ?? 'application/octet-stream',
        'Content-Length': body.length,
      });
      response.end(body);
    } catch {
      response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const { port } = server.address();
  return {
    url: `http://127.0.0.1:${port}/`,
    requests,
    files,
    close: () =>
      new Promise((resolve) => {
        server.closeAllConnections();
        server.close(resolve);
      }),
  };
}
