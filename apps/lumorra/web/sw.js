'use strict';
// The game's offline copy. Installing keeps the page's own files (@PAGE_FILES@
// below, filled in by the build with a version made from their contents);
// whatever else the page fetches from its folder (a level's pictures, the
// sounds) is kept the first time it arrives. Everything is answered from the
// copy first, so the game starts and plays without a network once it was
// opened. A new version of the page brings a new version of this file: the
// browser installs it beside the old one, it takes over at once, and the old
// copy is deleted. The saved game is in IndexedDB, which none of this touches.
const VERSION = '@VERSION@';
const CACHE = 'lumorra-' + VERSION;
const PAGE_FILES = @PAGE_FILES@;

self.addEventListener('install', event => {
  event.waitUntil(caches.open(CACHE).then(cache => cache.addAll(PAGE_FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', event => {
  event.waitUntil(caches.keys()
    .then(names => Promise.all(names.filter(n => n.startsWith('lumorra-') && n !== CACHE).map(n => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The page names what it fetched before this worker ran (the page itself, a
// level's pictures, the sounds): kept too, mostly from the browser's cache.
self.addEventListener('message', event => {
  const urls = (event.data && event.data.keep) || [];
  event.waitUntil(caches.open(CACHE).then(cache => Promise.all(urls.map(async url => {
    if (new URL(url, location.href).origin !== location.origin || await cache.match(url)) return;
    await cache.add(url).catch(() => {});
  }))));
});

self.addEventListener('fetch', event => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    // The page is one file whatever its address asks of it.
    const key = request.mode === 'navigate' ? new Request(url.pathname) : request;
    const kept = await cache.match(key, { ignoreSearch: request.mode === 'navigate' });
    if (kept) return kept;
    const response = await fetch(request);
    if (response.ok && response.type === 'basic') await cache.put(key, response.clone());
    return response;
  })());
});
