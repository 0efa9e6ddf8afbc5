// Keeps every file of a release so the game starts and plays without a network.
// web/offline_files.py fills in each file with its SHA-256 and a version made of
// them. A new release fills its own copy beside the one in use, each file checked
// against its hash, then waits: the page asks the player to restart (after saving)
// and only then tells it to take over, so no running game has its code changed.
"use strict";
const VERSION = "@VERSION@";
const FILES = @FILES@;
const CACHE = "tenlands-" + VERSION;
const OURS = "tenlands-";

async function digest(response) {
  const bytes = await response.clone().arrayBuffer();
  const hash = new Uint8Array(await crypto.subtle.digest("SHA-256", bytes));
  return Array.from(hash, (b) => b.toString(16).padStart(2, "0")).join("");
}

// A response whose bytes are this release's, or null. A host that keeps no
// Cache-Control lets the browser's HTTP cache answer with an earlier release's file.
async function checked(response, hash) {
  return response && response.ok && (await digest(response)) === hash ? response : null;
}

// The file from an earlier copy, from the HTTP cache (a first visit has just
// fetched every file the page needed), and only failing both from the host itself.
async function fetchChecked(address, hash) {
  const request = new Request(address, { cache: "reload" });
  const kept = await checked(await caches.match(address, { ignoreSearch: true }), hash);
  if (kept) return kept;
  const cached = await checked(await fetch(address, { cache: "force-cache" }).catch(() => null), hash);
  if (cached) return cached;
  const fresh = await checked(await fetch(request), hash);
  if (!fresh) throw new Error("tenlands: " + address + " is not this release's file");
  return fresh;
}

self.addEventListener("install", (event) => {
  // One fetch for each content: the page's address and index.html are the same file.
  const byHash = new Map();
  for (const [address, hash] of Object.entries(FILES)) byHash.set(hash, [...(byHash.get(hash) || []), address]);
  event.waitUntil(
    caches.open(CACHE).then((cache) =>
      Promise.all(
        [...byHash].map(async ([hash, addresses]) => {
          let response = null;
          for (const address of addresses) response = response || (await checked(await cache.match(address), hash));
          response = response || (await fetchChecked(addresses[0], hash));
          await Promise.all(addresses.map((address) => cache.put(address, response.clone())));
        }),
      ),
    ),
  );
});

self.addEventListener("message", (event) => {
  if (event.data === "take-over") self.skipWaiting();
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((name) => name.startsWith(OURS) && name !== CACHE).map((name) => caches.delete(name))))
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
