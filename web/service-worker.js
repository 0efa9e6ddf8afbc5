// Keeps every file of the game so it starts and plays without a network.
// tools/web.sh fills in the file list and a version that changes with them;
// a new version fetches everything anew and drops the old copy.
"use strict";
const VERSION = "@VERSION@";
const FILES = @FILES@;
const CACHE = "tenlands-" + VERSION;

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((name) => name.startsWith("tenlands-") && name !== CACHE).map((name) => caches.delete(name))))
      .then(() => self.clients.claim()),
  );
});

self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      cache.match(event.request, { ignoreSearch: true }).then((kept) => kept || fetch(event.request)),
    ),
  );
});
