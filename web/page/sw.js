// Offline start: the build's files are cached when the worker installs and served from the cache
// first. `make web` stamps BUILD with a hash of the files, so a new build installs a new cache.
const BUILD = "dev";
const CACHE = "dentwork-" + BUILD;
const FILES = ["./", "index.html", "page.js", "dentwork.js", "dentwork.wasm", "dentwork.data",
               "manifest.webmanifest", "icon.svg"];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith("dentwork-") && k !== CACHE).map((k) => caches.delete(k))))
      .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET")
    return;
  const url = new URL(event.request.url);
  if (url.origin !== self.location.origin)
    return;
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      cache.match(event.request, { ignoreSearch: true }).then((hit) => hit || fetch(event.request))));
});
