// The page's service worker: every file of one build in one cache named after that build. The
// game starts from it with no network; a new build's worker fills a cache of its own, takes over,
// and drops the older caches, so a page is never put together from two builds.
'use strict';
const version = '__HORDE_VERSION__';
const files = ['__HORDE_FILES__'];
const cacheName = `horde-${version}`;

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches.open(cacheName)
      // What the page just loaded comes from the browser's cache: the hashed names cannot be of
      // another build, and the rest is checked with the server (no-cache) before it is used.
      .then((cache) => cache.addAll(files))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((name) => name.startsWith('horde-') && name !== cacheName)
        .map((name) => caches.delete(name))))
      .then(() => self.clients.claim()),
  );
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    caches.open(cacheName).then(async (cache) => {
      // A page's address with or without index.html, a query or a hash is the page.
      const hit = request.mode === 'navigate'
        ? await cache.match('index.html')
        : await cache.match(request, { ignoreSearch: true });
      return hit ?? fetch(request);
    }),
  );
});
