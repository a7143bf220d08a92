// The game's service worker: every file of the site is kept at the first visit, so the game
// starts and plays with no network afterwards. Anything else (the promotion feed, links) goes
// to the network as it would without a worker, and simply fails offline.
'use strict';
const VERSION = '@VERSION@';  // from the files' contents: a new build is a new cache
const FILES = @FILES@;
const CACHE = 'numbers-' + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES))
                      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
                      .then((names) => Promise.all(names.filter((name) => name !== CACHE &&
                                                                          name.startsWith('numbers-'))
                                                        .map((name) => caches.delete(name))))
                      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  // The page's own files only, matched without the query (a script named in the address).
  event.respondWith(caches.open(CACHE).then((cache) =>
      cache.match(request, {ignoreSearch: true}).then((kept) => kept || fetch(request))));
});
