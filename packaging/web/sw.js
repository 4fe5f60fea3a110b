// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

// Keeps the site for use offline. Each build has a cache of its own, named after a hash of its
// files: a new release installs its cache beside the old one, takes over at once, and drops the
// old. The page is asked of the network first, so that the one opened online is always the
// newest, and it names its other files with the build's hash, so that a new page never runs
// with an old release's code; those files come from the cache whenever it has them.
"use strict";

const version = "@VERSION@";
const cacheName = `nomerograf-${version}`;
const files = @FILES@;
// What the page itself puts into the cache as it loads it: the program's code, the largest
// file, which would otherwise come over the network twice on the first visit.
const fromPage = @FROM_PAGE@;

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(cacheName);
    // A file named with the build's hash is never stale: the copy the page has just loaded
    // into the browser's HTTP cache serves. Any other is asked of the server again, past a
    // copy the HTTP cache may hold of the previous release.
    await cache.addAll(files.filter((file) => !fromPage.includes(file)).map((file) =>
      new Request(file, { cache: file.includes("?v=") ? "force-cache" : "no-cache" })));
    await self.skipWaiting();
  })());
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith("nomerograf-") && name !== cacheName)
        await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin)
    return;
  if (request.mode === "navigate") {
    event.respondWith((async () => {
      try {
        return await fetch(request, { cache: "no-cache" });
      } catch (offline) {
        const cache = await caches.open(cacheName);
        return (await cache.match(request, { ignoreSearch: true })) ||
            (await cache.match("./")) || Response.error();
      }
    })());
    return;
  }
  event.respondWith((async () => {
    const cache = await caches.open(cacheName);
    const kept = await cache.match(request);
    if (kept)
      return kept;
    const response = await fetch(request);
    // What the page was to hand over and has not (a page closed while loading it).
    const path = new URL(request.url).pathname.split("/").pop() + new URL(request.url).search;
    if (response.ok && fromPage.includes(path))
      await cache.put(request, response.clone());
    return response;
  })());
});
