// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

// Starts the program on the page: checks that the browser can run it, fetches its code with a
// progress bar, hands the toolkit its screen's element, and says in Russian what happens when the program
// cannot start, fails or ends. Also registers the service worker that keeps the offline copy.
"use strict";

(() => {
  const body = document.body;
  const version = body.dataset.version;
  const program = body.dataset.program;
  const wasmSize = Number(body.dataset.wasmSize);
  const screenElement = document.getElementById("screen");
  const footer = document.querySelector("footer");
  const viewport = document.getElementById("viewport");
  // The program's name, the tab's title while it runs.
  const name = document.title;
  const notice = document.getElementById("notice");
  const message = document.getElementById("message");
  const progress = document.getElementById("progress");
  const restart = document.getElementById("restart");

  // Files of this build: the version keeps a new release's files apart from the cached ones.
  const url = (file) => `${file}?v=${version}`;

  function say(text, { offerRestart = false, showProgress = false } = {}) {
    message.textContent = text;
    progress.hidden = !showProgress;
    restart.hidden = !offerRestart;
    notice.hidden = false;
    document.title = text === "Загрузка…" ? name : `${name}: ${text}`;
  }

  restart.addEventListener("click", () => location.reload());

  // The room the largest window takes with its frame, in CSS pixels, a little to spare.
  const WINDOW_ROOM = { width: 392, height: 336 };

  // A phone narrower or lower than a window: the page is laid out wider, as a phone's browser
  // shows a page made for a wider screen, so that every window lies wholly on it with its
  // title bar and close button, scaled no more than that takes. Desktop browsers ignore the
  // viewport's width and keep the user's zoom.
  function fitPage() {
    const deviceWidth = screen.width;
    const aspect = window.innerHeight / window.innerWidth;
    if (!deviceWidth || !aspect)
      return;
    const height = WINDOW_ROOM.height + footer.offsetHeight;
    const width = Math.ceil(Math.max(WINDOW_ROOM.width, height / aspect));
    const wanted = width > deviceWidth ? `width=${width}`
                                       : "width=device-width, initial-scale=1";
    if (viewport.content !== wanted)
      viewport.content = wanted;
  }
  fitPage();
  window.addEventListener("resize", fitPage);
  window.addEventListener("orientationchange", fitPage);

  function webGLAvailable() {
    try {
      const probe = document.createElement("canvas");
      return !!(probe.getContext("webgl2") || probe.getContext("webgl"));
    } catch (error) {
      return false;
    }
  }

  if ("serviceWorker" in navigator) {
    navigator.serviceWorker.register("sw.js").catch((error) =>
      console.warn("Nomerograf: no offline copy:", error));
  }

  if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
    say("Этот браузер не умеет выполнять WebAssembly, а без него программа не работает. " +
        "Откройте страницу в свежей версии Chrome, Firefox, Safari или Edge.");
    return;
  }
  if (!webGLAvailable()) {
    say("Браузер не даёт странице WebGL, через который программа рисует свои окна. " +
        "Включите в его настройках аппаратное ускорение графики или откройте страницу " +
        "в другом браузере.");
    return;
  }

  // The code with its progress: bytes as they arrive, against the file's own size (a
  // compressed transfer's length says nothing of that).
  async function fetchCode() {
    const response = await fetch(url(`${program}.wasm`));
    if (!response.ok)
      throw new Error(`${response.status} ${response.statusText}`);
    if (!response.body || !wasmSize) {
      const bytes = await response.arrayBuffer();
      keepOffline(bytes, response.headers.get("Content-Type"));
      return bytes;
    }
    const reader = response.body.getReader();
    const chunks = [];
    let received = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done)
        break;
      chunks.push(value);
      received += value.length;
      progress.value = Math.min(100, Math.floor((received * 100) / wasmSize));
    }
    const whole = new Uint8Array(received);
    let offset = 0;
    for (const chunk of chunks) {
      whole.set(chunk, offset);
      offset += chunk.length;
    }
    keepOffline(whole, response.headers.get("Content-Type"));
    return whole.buffer;
  }

  // The code fetched is handed to the offline copy, whose service worker would otherwise fetch
  // the largest file of the site a second time while this page still loads it.
  function keepOffline(bytes, type) {
    if (!("caches" in window))
      return;
    caches.open(`nomerograf-${version}`)
        .then((cache) => cache.put(url(`${program}.wasm`), new Response(bytes, {
          headers: { "Content-Type": type || "application/wasm" } })))
        .catch((error) => console.warn("Nomerograf: code not kept offline:", error));
  }

  function loadScript(src) {
    return new Promise((resolve, reject) => {
      const script = document.createElement("script");
      script.src = src;
      script.onload = resolve;
      script.onerror = () => reject(new Error(`${src} не загрузился`));
      document.body.appendChild(script);
    });
  }

  let ended = false;
  function end(text) {
    if (ended)
      return;
    ended = true;
    screenElement.hidden = true;
    say(text, { offerRestart: true });
  }

  window.addEventListener("nomerograf-ended", () =>
    end("Программа завершена: её окно закрыто."));

  async function start() {
    say("Загрузка…", { showProgress: true });
    progress.value = 0;
    const [code] = await Promise.all([fetchCode(), loadScript(url(`${program}.js`))]);
    say("Запуск…");
    const compiled = await WebAssembly.compile(code);
    screenElement.hidden = false;
    await window.createQtAppInstance({
      // The toolkit's screens: one, the page's element for it.
      qtContainerElements: [screenElement],
      qtFontDpi: 96,
      locateFile: (file) => url(file),
      instantiateWasm(imports, done) {
        WebAssembly.instantiate(compiled, imports).then((instance) => done(instance, compiled));
        return {};
      },
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      onAbort: () => end("Программа остановилась из-за ошибки."),
      quit: (code) => end(code === 0 ? "Программа завершена."
                                     : "Программа остановилась из-за ошибки."),
      postRun: [() => {
        if (ended)
          return;
        notice.hidden = true;
        document.title = name;
      }],
    });
  }

  start().catch((error) => {
    console.error(error);
    screenElement.hidden = true;
    say(`Не удалось загрузить программу (${error.message}). Проверьте подключение к сети ` +
        "и попробуйте снова.", { offerRestart: true });
  });
})();
