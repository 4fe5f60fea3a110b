#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Nomerograf developers
# SPDX-License-Identifier: MIT

"""The site's size and start in a browser, beside a yardstick site of the same toolkit build
whose program shows one button and one label: what the site's files weigh raw, as .gz and as
.br; what the first visit transfers until the offline copy is whole (served from 127.0.0.1 with
the compressed copies, by a server of the benchmark's own, which counts what it sends to the
page and to its service worker alike); and the time from navigation to the first frame that
shows the program's window, as the page's frames give it (Chromium's screencast), medians over
fresh profiles, as it is and also with the CPU slowed six times and over a 1.6 Mbit/s link
with 150 ms of latency. Prints figures, and a MISSES line under each that is over its budget;
not a test.

usage: page_benchmark.py SITE YARDSTICK_SITE [RUNS]
"""

import base64
import os
import statistics
import subprocess
import sys
import tempfile
import time

from browser_session import SiteServer, chromium
from desktop_session import Image, near

# Budgets: what a phone on a mobile network can take, and a start that is not much slower
# than the yardstick's (the program's own windows cost little beside the toolkit), also on a
# slow phone and over a slow link.
TARGET_TRANSFER = 4_000_000
TARGET_WASM_BROTLI = 4_000_000
TARGET_RATIO = 1.2
# The conditions each start is timed under: name, Chromium's CPU slow-down, and the link as
# (latency in ms, bytes a second) or None for the loopback as it is.
CONDITIONS = (("as it is", 1, None), ("CPU slowed x6", 6, None),
              ("1.6 Mbit/s, 150 ms", 1, (150, 1_600_000 / 8)))

# The window's own grey (the toolkit's palette), which neither the page's notice nor the empty
# desktop shows, at a point inside the main window's client area where no control lies, and
# inside the yardstick's full-page window.
WINDOW_GREY = near((239, 239, 239), 2)
PROBES = {"nomerograf": (250, 300), "startup_button_label_window": (500, 600)}


def sizes(site):
    raw = gz = br = 0
    for folder, _, names in os.walk(site):
        for name in names:
            if name.endswith((".gz", ".br")):
                continue
            path = os.path.join(folder, name)
            size = os.path.getsize(path)
            raw += size
            gz += os.path.getsize(path + ".gz") if os.path.exists(path + ".gz") else size
            br += os.path.getsize(path + ".br") if os.path.exists(path + ".br") else size
    return raw, gz, br


def decoded(frame):
    with tempfile.NamedTemporaryFile(suffix=".jpg") as picture:
        picture.write(base64.b64decode(frame))
        picture.flush()
        done = subprocess.run(["convert", picture.name, "-depth", "8", "ppm:-"],
                              capture_output=True, check=True)
    return Image(done.stdout)


def one_start(site, slowdown=1, link=None):
    """Bytes the server sends for the first visit, until the offline copy holds the program,
    and milliseconds from navigation to the window's first frame."""
    program = open(os.path.join(site, "index.html"), encoding="utf-8").read().split(
        'data-program="')[1].split('"')[0]
    probe = PROBES[program]
    server = SiteServer(site)
    try:
        with chromium() as page:
            if slowdown > 1:
                page.call("Emulation.setCPUThrottlingRate", rate=slowdown)
            if link:
                page.call("Network.emulateNetworkConditions", offline=False, latency=link[0],
                          downloadThroughput=link[1], uploadThroughput=link[1])
            page.call("Page.startScreencast", format="jpeg", quality=90, everyNthFrame=1)
            page.open(server.url)
            frames = []
            deadline_frames = 0
            while deadline_frames < 400:
                message = page.next_event()
                if message.get("method") != "Page.screencastFrame":
                    continue
                params = message["params"]
                page.call("Page.screencastFrameAck", sessionId=params["sessionId"])
                frames.append((params["metadata"]["timestamp"], params["data"]))
                deadline_frames += 1
                image = decoded(params["data"])
                if WINDOW_GREY(image.pixel(*probe)):
                    break
            else:
                raise SystemExit(f"{site}: no frame showed the window")
            origin = page.evaluate("performance.timeOrigin") / 1000.0
            page.call("Page.stopScreencast")
            page.evaluate("navigator.serviceWorker.ready.then(() => true)", awaited=True)
            wasm = f"{program}.wasm?v=" + page.evaluate("document.body.dataset.version")
            deadline = time.monotonic() + 300
            while not page.evaluate(f"caches.match('{wasm}').then((found) => !!found)",
                                    awaited=True) and time.monotonic() < deadline:
                time.sleep(0.2)
            time.sleep(0.5)
            transferred = sum(size for _, size in server.sent)
            return transferred, (frames[-1][0] - origin) * 1000.0
    finally:
        server.stop()


def main():
    site, yardstick = sys.argv[1:3]
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 5
    program = open(os.path.join(site, "index.html"), encoding="utf-8").read().split(
        'data-program="')[1].split('"')[0]
    wasm_brotli = os.path.getsize(os.path.join(site, program + ".wasm.br"))
    print(f"{program}.wasm as brotli: {wasm_brotli / 1e6:.2f} MB")
    if wasm_brotli > TARGET_WASM_BROTLI:
        print(f"  MISSES its budget: more than {TARGET_WASM_BROTLI / 1e6:.1f} MB")
    for condition, slowdown, link in CONDITIONS:
        # A slow link takes long: fewer runs there.
        count = runs if not link else max(1, min(runs, 3))
        results = {}
        for name, folder in (("program", site), ("yardstick", yardstick)):
            raw, gz, br = sizes(folder)
            starts = [one_start(folder, slowdown, link) for _ in range(count)]
            results[name] = statistics.median(ms for _, ms in starts)
            transferred = statistics.median(bytes_ for bytes_, _ in starts)
            print(f"{condition}: {name}: files {raw / 1e6:.2f} MB raw, {gz / 1e6:.2f} MB .gz, "
                  f"{br / 1e6:.2f} MB .br; the first visit transfers {transferred / 1e6:.2f} "
                  f"MB; navigation to first frame of the window: median {results[name]:.0f} "
                  f"ms over {count} fresh profiles (min {min(ms for _, ms in starts):.0f}, "
                  f"max {max(ms for _, ms in starts):.0f})")
            if name == "program" and transferred > TARGET_TRANSFER:
                print(f"  MISSES its budget: more than {TARGET_TRANSFER / 1e6:.1f} MB "
                      "transferred")
        ratio = results["program"] / results["yardstick"]
        print(f"{condition}: ratio of the program's start to the yardstick's: {ratio:.2f}")
        if ratio > TARGET_RATIO:
            print(f"  MISSES its budget: the start is more than {TARGET_RATIO} times the "
                  "yardstick's")


if __name__ == "__main__":
    main()
