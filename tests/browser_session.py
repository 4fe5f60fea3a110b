# SPDX-FileCopyrightText: 2026 The Nomerograf developers
# SPDX-License-Identifier: MIT

"""What the browser build's page test and benchmark share: the site served on 127.0.0.1 by a
server of their own, a headless Chromium with a fresh profile, driven through its DevTools
protocol (Debian's python3-websocket), and what a test reads off the page.

The scripts find this module through PYTHONPATH, which CTest sets for them.
"""

import base64
import contextlib
import email.utils
import functools
import http.server
import json
import os
import shutil
import subprocess
import tempfile
import threading
import time
import urllib.request

import websocket

from desktop_session import Failure, Image, stop, wait_for

CHROMIUM = "chromium"
# An Android phone's device pixel ratio (a Pixel 7's).
PHONE_SCALE = 2.625


class _Handler(http.server.SimpleHTTPRequestHandler):
    """Serves the site as a static server set up for it would: a file's .br or .gz copy where
    the browser takes that encoding, and every byte sent counted."""

    def log_message(self, format, *args):  # noqa: A002 (the base class's name)
        pass

    def send_head(self):
        path = self.translate_path(self.path)
        accepted = self.headers.get("Accept-Encoding", "")
        for encoding, suffix in (("br", ".br"), ("gzip", ".gz")):
            if encoding in accepted and os.path.isfile(path + suffix):
                # A copy the browser has is only confirmed, as the base class does for the
                # files themselves.
                since = self.headers.get("If-Modified-Since")
                modified = email.utils.formatdate(os.path.getmtime(path), usegmt=True)
                if since == modified:
                    self.send_response(304)
                    self.end_headers()
                    return None
                body = open(path + suffix, "rb")  # noqa: SIM115 (the base class closes it)
                self.send_response(200)
                self.send_header("Last-Modified", modified)
                self.send_header("Content-Type", self.guess_type(path))
                self.send_header("Content-Encoding", encoding)
                self.send_header("Content-Length", str(os.fstat(body.fileno()).st_size))
                self.send_header("Cache-Control", "no-cache")
                self.end_headers()
                return body
        return super().send_head()

    def copyfile(self, source, outputfile):
        start = source.tell()
        super().copyfile(source, outputfile)
        self.server.sent.append((self.path, source.tell() - start))

    def end_headers(self):
        if not self._headers_buffer or b"Cache-Control" not in b"".join(self._headers_buffer):
            self.send_header("Cache-Control", "no-cache")
        super().end_headers()


class SiteServer:
    """The site folder served on 127.0.0.1 at a free port; stop() cuts it off."""

    def __init__(self, folder):
        handler = functools.partial(_Handler, directory=folder)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        # Each body sent, as (path, bytes), whoever asked: the page or its service worker.
        self.server.sent = []
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}/"
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    @property
    def sent(self):
        return list(self.server.sent)

    def stop(self):
        if self.thread:
            self.server.shutdown()
            self.server.server_close()
            self.thread = None


class Page:
    """One tab of a headless Chromium, through the DevTools protocol."""

    def __init__(self, socket_url):
        self.socket = websocket.create_connection(socket_url, suppress_origin=True,
                                                  timeout=60)
        self.next_id = 0
        self.events = []
        self.unread = []

    def call(self, method, **params):
        self.next_id += 1
        self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("id") == self.next_id:
                if "error" in message:
                    raise Failure(f"{method}: {message['error']}")
                return message.get("result", {})
            self.events.append(message)
            self.unread.append(message)

    def next_event(self):
        """The next event not yet read by next_event, waiting for it."""
        if self.unread:
            return self.unread.pop(0)
        message = json.loads(self.socket.recv())
        self.events.append(message)
        return message

    def evaluate(self, expression, awaited=False):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=awaited)
        if "exceptionDetails" in result:
            raise Failure(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def pump(self):
        """Collects the events that have arrived (a cheap call answered after them)."""
        self.evaluate("0")

    def open(self, url):
        self.call("Page.navigate", url=url)

    def screenshot(self):
        """The page's pixels in device pixels, and the same as a PNG file's bytes."""
        data = base64.b64decode(self.call("Page.captureScreenshot", format="png")["data"])
        with tempfile.NamedTemporaryFile(suffix=".png") as png:
            png.write(data)
            png.flush()
            done = subprocess.run(["convert", png.name, "-depth", "8", "ppm:-"],
                                  capture_output=True, check=True)
        return Image(done.stdout), data

    def save_screenshot(self, path, clip=None):
        os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
        params = {"format": "png"}
        if clip:
            params["clip"] = dict(zip(("x", "y", "width", "height"), clip), scale=1)
        with open(path, "wb") as out:
            out.write(base64.b64decode(self.call("Page.captureScreenshot", **params)["data"]))
        print(f"screenshot saved to {path}")

    # Input, in CSS pixels.

    def click(self, point):
        x, y = point
        for kind in ("mousePressed", "mouseReleased"):
            self.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left",
                      clickCount=1, buttons=1 if kind == "mousePressed" else 0)
            time.sleep(0.03)

    def drag(self, start, end, steps=8):
        """A finger put down at start, moved to end and lifted."""
        (x0, y0), (x1, y1) = start, end
        self.call("Input.dispatchTouchEvent", type="touchStart",
                  touchPoints=[{"x": x0, "y": y0, "id": 1}])
        for step in range(1, steps + 1):
            time.sleep(0.03)
            self.call("Input.dispatchTouchEvent", type="touchMove", touchPoints=[{
                "x": x0 + (x1 - x0) * step / steps, "y": y0 + (y1 - y0) * step / steps,
                "id": 1}])
        time.sleep(0.05)
        self.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
        time.sleep(0.05)

    def phone_screen(self, width, height, scale=PHONE_SCALE):
        """The page as a phone of that screen shows it, in CSS pixels, also while it runs (a
        phone turned, a zoom)."""
        self.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                  deviceScaleFactor=scale, mobile=True)

    def tap(self, point):
        x, y = point
        self.call("Input.dispatchTouchEvent", type="touchStart",
                  touchPoints=[{"x": x, "y": y, "id": 1}])
        time.sleep(0.05)
        self.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
        time.sleep(0.05)

    def key(self, key, code, key_code, text=None):
        down = {"type": "keyDown" if text else "rawKeyDown", "key": key, "code": code,
                "windowsVirtualKeyCode": key_code}
        if text:
            down["text"] = text
        self.call("Input.dispatchKeyEvent", **down)
        self.call("Input.dispatchKeyEvent", type="keyUp", key=key, code=code,
                  windowsVirtualKeyCode=key_code)
        time.sleep(0.03)

    def type_keys(self, text):
        """Each character as a key press, as a hardware keyboard types it."""
        for character in text:
            code = f"Digit{character}" if character.isdigit() else ""
            self.key(character, code, ord(character.upper()) if character.isascii() else 0,
                     character)

    def enter(self):
        self.key("Enter", "Enter", 13, "\r")

    def paste(self, text):
        """Text put on the system's clipboard, then pasted with Ctrl+V as a user pastes it: the
        browser's own paste, which a script's made-up paste event is not."""
        self.call("Browser.grantPermissions",
                  permissions=["clipboardReadWrite", "clipboardSanitizedWrite"])
        self.evaluate(f"navigator.clipboard.writeText({json.dumps(text)})", awaited=True)
        self.call("Input.dispatchKeyEvent", type="rawKeyDown", key="v", code="KeyV",
                  windowsVirtualKeyCode=86, modifiers=2, commands=["paste"])
        self.call("Input.dispatchKeyEvent", type="keyUp", key="v", code="KeyV",
                  windowsVirtualKeyCode=86, modifiers=2)
        time.sleep(0.05)

    def insert_text(self, text):
        """Text as an input method or a phone's keyboard commits it, with no key presses."""
        self.call("Input.insertText", text=text)
        time.sleep(0.05)


@contextlib.contextmanager
def chromium(width=1024, height=768, phone=False, flags=()):
    """A headless Chromium on a fresh profile with one page of the given viewport, as a
    desktop's window or (phone) as an Android phone's screen with touch, 412 x 915 or the
    (width, height) given; flags are Chromium's further options."""
    profile = tempfile.mkdtemp(prefix="nomerograf-chromium-")
    command = [CHROMIUM, "--headless=new", "--remote-debugging-address=127.0.0.1",
               "--remote-debugging-port=0", f"--user-data-dir={profile}",
               # WebGL, which the toolkit draws with, in software: there is no GPU here.
               "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
               "--no-first-run", "--no-default-browser-check", "--disable-background-networking",
               "--disable-component-update", "--disable-sync", "--disable-quic",
               "--disable-features=Translate,MediaRouter", "--mute-audio",
               f"--window-size={width},{height}", *flags, "about:blank"]
    if os.geteuid() == 0:
        command.insert(1, "--no-sandbox")
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                               text=True)
    try:
        port = None
        deadline = time.monotonic() + 30
        while port is None:
            line = process.stderr.readline()
            if not line and (process.poll() is not None or time.monotonic() > deadline):
                raise Failure("Chromium did not start its DevTools server")
            if line.startswith("DevTools listening on ws://"):
                port = line.split(":")[2].split("/")[0]
        threading.Thread(target=process.stderr.read, daemon=True).start()

        def page_target():
            with urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list") as listing:
                pages = [t for t in json.load(listing) if t["type"] == "page"]
            return pages[0]["webSocketDebuggerUrl"] if pages else None

        page = Page(wait_for("Chromium's page", page_target))
        page.call("Page.enable")
        page.call("Runtime.enable")
        page.call("Network.enable")
        if phone:
            page.phone_screen(*(phone if isinstance(phone, tuple) else (412, 915)))
            page.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
            page.call("Emulation.setUserAgentOverride",
                      userAgent="Mozilla/5.0 (Linux; Android 14; Pixel 7) AppleWebKit/537.36 "
                                "(KHTML, like Gecko) Chrome/120.0 Mobile Safari/537.36",
                      platform="Linux armv8l")
        else:
            page.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                      deviceScaleFactor=1, mobile=False)
        yield page
    finally:
        stop(process)
        shutil.rmtree(profile, ignore_errors=True)


def notice(page):
    """The page's own message, or None while the program's canvas is shown (or before the page
    is there)."""
    return page.evaluate("(() => { const notice = document.getElementById('notice');"
                         " return notice && !notice.hidden ?"
                         " document.getElementById('message').textContent : null; })()")


def started(page, timeout=60.0):
    """Waits until the program runs on the page: the page's message gone, the canvas shown."""
    wait_for("the program to start on the page",
             lambda: page.evaluate("(() => { const screen = document.getElementById('screen');"
                                   " return !!screen && !screen.hidden &&"
                                   " document.getElementById('notice').hidden; })()"), timeout)
