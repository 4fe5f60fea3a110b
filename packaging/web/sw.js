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

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(cacheName);
    // Past the browser's HTTP cache, which may still hold the previous release's files.
    await cache.addAll(files.map((file) => new Request(file, { cache: "reload" })));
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
    return (await cache.match(request)) || fetch(request);
  })());
});
