#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Nomerograf developers
# SPDX-License-Identifier: MIT

"""The site's size and start in a browser, beside a yardstick site of the same toolkit build
whose program shows one button and one label: what the site's files weigh raw, as .gz and as
.br; what Chromium transfers to open the page the first time (served from 127.0.0.1 with the
compressed copies, by a server of the benchmark's own); and the time from navigation to the
first frame that shows the program's window, as the page's frames give it (Chromium's
screencast), medians over fresh profiles. Prints figures; not a test.

usage: page_benchmark.py SITE YARDSTICK_SITE [RUNS]
"""

import base64
import os
import statistics
import subprocess
import sys
import tempfile

from browser_session import SiteServer, chromium
from desktop_session import Image, near

# Targets: what a phone on a mobile network can take, and a start that is not much slower
# than the yardstick's (the program's own windows cost little beside the toolkit).
TARGET_TRANSFER = 5_000_000
TARGET_RATIO = 1.5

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


def one_start(site):
    """Bytes transferred and milliseconds from navigation to the window's first frame."""
    program = open(os.path.join(site, "index.html"), encoding="utf-8").read().split(
        'data-program="')[1].split('"')[0]
    probe = PROBES[program]
    server = SiteServer(site)
    try:
        with chromium() as page:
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
            page.pump()
            transferred = sum(event["params"]["encodedDataLength"] for event in page.events
                              if event.get("method") == "Network.loadingFinished")
            return transferred, (frames[-1][0] - origin) * 1000.0
    finally:
        server.stop()


def main():
    site, yardstick = sys.argv[1:3]
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 5
    results = {}
    for name, folder in (("program", site), ("yardstick", yardstick)):
        raw, gz, br = sizes(folder)
        starts = [one_start(folder) for _ in range(runs)]
        results[name] = statistics.median(ms for _, ms in starts)
        transferred = statistics.median(bytes_ for bytes_, _ in starts)
        print(f"{name}: files {raw / 1e6:.2f} MB raw, {gz / 1e6:.2f} MB .gz, "
              f"{br / 1e6:.2f} MB .br; first open transfers {transferred / 1e6:.2f} MB; "
              f"navigation to first frame of the window: median {results[name]:.0f} ms "
              f"over {runs} fresh profiles (min {min(ms for _, ms in starts):.0f}, "
              f"max {max(ms for _, ms in starts):.0f})")
        if name == "program" and transferred > TARGET_TRANSFER:
            print(f"  MISSES its target: more than {TARGET_TRANSFER / 1e6:.1f} MB transferred")
    ratio = results["program"] / results["yardstick"]
    print(f"ratio of the program's start to the yardstick's: {ratio:.2f}")
    if ratio > TARGET_RATIO:
        print(f"  MISSES its target: the start is more than {TARGET_RATIO} times the yardstick's")


if __name__ == "__main__":
    main()
