#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Nomerograf developers
# SPDX-License-Identifier: MIT

"""The site in headless Chromium, served on 127.0.0.1 only, driven as a user drives the page:
one row of the table a test. The answers are read off the page's screenshots by tesseract's
Russian model, as a sighted user reads them (the screen reader's row reads the accessibility
tree); the windows are found where the program places them, and each is checked by its title
bar's colour there.

usage: page_test.py ROW SITE_FOLDER SCREENSHOT_FOLDER
"""

import json
import os
import time
import shutil
import subprocess
import sys
import tempfile

from browser_session import PHONE_SCALE, SiteServer, chromium, notice, started
from desktop_session import (ABOUT_OK, FORMS, LIST_BACK, LIST_HELP, MAIN_ANSWER, MAIN_HELP,
                             MAIN_TO_ABOUT, MAIN_TO_LIST, Failure, blue, near, run_table_test,
                             wait_for)

# The frame the toolkit draws around a window on the page: a border on every side and a title
# bar above (with its lower edge), whose colour the windows are recognised by: Qt 6.8's light
# grey, apart from the page's blue, the notice's grey and the windows' own.
BORDER = 4
TITLE = 22
TITLE_GREY = near((211, 211, 211), 6)
# Where the title bar's icon sits, from the client area's corner (the title left of it).
ICON_PLACE = (2, -19, 20, 16)
RED = near((255, 0, 0), 60)
# Controls, in client coordinates (the shared table has the buttons that switch windows).
MAIN_QUERY = (120, 74)
MAIN_SHOW = (296, 76)
MAIN_HELP_BAND = (8, 16, 337, 33)
LIST_HIDE = (188, 260)
LIST_FIRST_ENTRY = (60, 48)
LIST_HELP_BAND = (8, 8, 353, 33)
LIST_CODE = (80, 176, 209, 41)
LIST_TOP_ROW = (10, 41, 340, 17)
# The minivan's body on the main window (the photograph's lower part, its blue paint).
MAIN_MINIVAN = (236, 8, 104, 40)
PAINT_BLUE = lambda pixel: pixel[2] > pixel[0] + 50 and pixel[2] > pixel[1] + 30  # noqa: E731


class Desk:
    """The program on the page: where its windows are, what they show, how to reach them."""

    def __init__(self, page, folder, prefix, follow_page=False):
        self.page, self.folder, self.prefix = page, folder, prefix
        # Where the page moved a window (a phone turned), the window's place there.
        self.follow_page = follow_page
        self.area = page.evaluate("(() => { const r = document.getElementById('screen')"
                                  ".getBoundingClientRect(); return [r.width, r.height]; })()")

    @property
    def scale(self):
        """Screenshot pixels to the page's pixel, as the page is shown now: a phone shows a page
        laid out wider than its screen scaled down (screenshots are in the screen's pixels,
        taps and the windows' places in the page's), and a zoom changes it."""
        return self.page.evaluate("devicePixelRatio * visualViewport.scale")

    def client(self, name):
        """The window's client area on the page, as the program places it: at its place, moved
        inside the page, frame and all, where the page is too small for it."""
        form = FORMS[name]
        if self.follow_page:
            frames = [w for w in self.page.evaluate(FRAMES)["windows"] if w["title"] == form.title]
            if frames:
                return frames[0]["x"] + BORDER, frames[0]["y"] + TITLE + BORDER
        (x, y), (width, height) = form.position, form.size
        area_width, area_height = self.area
        x, y = max(min(x, area_width - width), 0), max(min(y, area_height - height), 0)
        x = max(min(x, area_width - width - BORDER), BORDER)
        y = max(min(y, area_height - height - BORDER), TITLE + BORDER)
        return x, y

    def point(self, name, point):
        x, y = self.client(name)
        return x + point[0], y + point[1]

    def close_button(self, name):
        x, y = self.client(name)
        return x + FORMS[name].size[0] - 11, y - 14

    def shows(self, name):
        """Waits until the window is on the page: its title bar where it belongs."""
        x, y = self.client(name)
        wait_for(f"the window {FORMS[name].title!r} on the page",
                 lambda: self.ink((x, y - 20, FORMS[name].size[0], 12), TITLE_GREY,
                                  enough=FORMS[name].size[0] * 6))

    def ink(self, rect, is_ink, enough=1):
        """Whether the page shows at least `enough` pixels of the kind inside the client-area
        rectangle rect, given in CSS pixels from the page's corner."""
        image, _ = self.page.screenshot()
        scale = self.scale
        left, top, width, height = (round(value * scale) for value in rect)
        return len(image.points((left, top, width, height), is_ink)) >= enough * scale ** 2

    def ink_in(self, name, rect, is_ink, enough=1):
        x, y = self.client(name)
        return self.ink((x + rect[0], y + rect[1], rect[2], rect[3]), is_ink, enough)

    def read(self, name, rect):
        """The text inside a rectangle of the window, read by tesseract."""
        x, y = self.client(name)
        _, png = self.page.screenshot()
        crop = [round(value * self.scale) for value in (rect[2], rect[3], x + rect[0],
                                                         y + rect[1])]
        with tempfile.TemporaryDirectory() as work:
            shot, picture = os.path.join(work, "page.png"), os.path.join(work, "crop.png")
            with open(shot, "wb") as out:
                out.write(png)
            subprocess.run(["convert", shot, "-crop", "{}x{}+{}+{}".format(*crop), "+repage",
                            "-resize", f"{round(300 / self.scale)}%", picture], check=True)
            done = subprocess.run(["tesseract", picture, "-", "-l", "rus", "--psm", "7"],
                                  capture_output=True, text=True, check=False)
        return done.stdout.strip()

    def reads(self, name, rect, expected):
        text = wait_for(f"{expected!r} in the window {FORMS[name].title!r}",
                        lambda: (lambda read: read if expected in read else None)(
                            self.read(name, rect)), timeout=10)
        print(f"read back: {text!r}")

    def screenshot(self, name):
        """The window with its frame, kept to be looked at."""
        x, y = self.client(name)
        width, height = FORMS[name].size
        self.page.save_screenshot(
            os.path.join(self.folder, f"{self.prefix}{name}_window.png"),
            (x - BORDER, y - TITLE - BORDER, width + 2 * BORDER, height + TITLE + 2 * BORDER))

    def press(self, name, point):
        self.page.click(self.point(name, point))

    def tap(self, name, point):
        self.page.tap(self.point(name, point))


# The windows on the page as its elements lay them out, frame and all, in CSS pixels: each
# window's title and rectangle, and the page's rectangle the program may use.
FRAMES = """(() => {
  const screen = document.getElementById('screen');
  const windows = [];
  const walk = (root) => {
    for (const element of root.querySelectorAll('*')) {
      if (element.shadowRoot)
        walk(element.shadowRoot);
      if (element.classList.contains('qt-window')) {
        const r = element.getBoundingClientRect();
        const title = element.querySelector('.window-name');
        windows.push({title: title ? title.textContent : '', x: r.x, y: r.y,
                      right: r.right, bottom: r.bottom});
      }
    }
  };
  walk(screen);
  const r = screen.getBoundingClientRect();
  return {windows, page: {x: r.x, y: r.y, right: r.right, bottom: r.bottom},
          seen: {width: visualViewport.width, height: visualViewport.height,
                 x: visualViewport.offsetLeft, y: visualViewport.offsetTop}};
})()"""


def wholly_on_page(page, name, timeout=5):
    """Fails unless the window, with its frame, lies wholly on the part of the page the
    program has and the phone's screen shows, within a moment of the page's last change."""
    title = FORMS[name].title

    def placed():
        found = page.evaluate(FRAMES)
        frames = [w for w in found["windows"] if w["title"] == title]
        if not frames:
            return None
        frame, area, seen = frames[0], found["page"], found["seen"]
        shown = (max(area["x"], seen["x"]), max(area["y"], seen["y"]),
                 min(area["right"], seen["x"] + seen["width"]),
                 min(area["bottom"], seen["y"] + seen["height"]))
        inside = (frame["x"] >= shown[0] - 0.5 and frame["y"] >= shown[1] - 0.5 and
                  frame["right"] <= shown[2] + 0.5 and frame["bottom"] <= shown[3] + 0.5)
        return frame, shown, inside

    wait_for(f"the window {title!r} on the page", placed)
    deadline = time.monotonic() + timeout
    frame, shown, inside = placed()
    while not inside and time.monotonic() < deadline:
        time.sleep(0.1)
        frame, shown, inside = placed()
    if not inside:
        raise Failure(f"the window {title!r} lies at {frame}, outside what the page shows "
                      f"of the program's part, {shown}")
    print(f"{title!r} at {[round(frame[k]) for k in ('x', 'y', 'right', 'bottom')]}, inside "
          f"{[round(v) for v in shown]}")


def open_site(page, url, folder, prefix=""):
    page.open(url)
    started(page)
    desk = Desk(page, folder, prefix)
    desk.shows("main")
    return desk


def windows(page, url, folder):
    """Every window and every switch, each window's screenshot kept."""
    desk = open_site(page, url, folder)
    desk.screenshot("main")
    desk.press("main", MAIN_TO_LIST)
    desk.shows("list")
    desk.screenshot("list")
    desk.press("list", LIST_BACK)
    desk.shows("main")
    desk.press("main", MAIN_TO_ABOUT)
    desk.shows("about")
    desk.screenshot("about")
    # The About window's frame has no icon: its title bar's left end is bare, where the main
    # window's shows the program's.
    not_title = lambda pixel: not TITLE_GREY(pixel)  # noqa: E731
    if desk.ink_in("about", ICON_PLACE, not_title):
        raise Failure("the About window's title bar shows an icon")
    desk.press("about", ABOUT_OK)
    desk.shows("main")
    if not desk.ink_in("main", ICON_PLACE, not_title, enough=20):
        raise Failure("the main window's title bar shows no icon")
    page.save_screenshot(os.path.join(folder, "page.png"))


def query(page, url, folder):
    """"77" typed as key presses with Enter, then "Москва" as an input method commits it (no
    key presses), then a paste, each answered in the window."""
    desk = open_site(page, url, folder)
    desk.press("main", MAIN_QUERY)
    page.type_keys("77")
    page.enter()
    desk.reads("main", MAIN_ANSWER, "Москва")
    page.save_screenshot(os.path.join(folder, "main_window_answer.png"))
    desk.press("main", MAIN_QUERY)
    page.insert_text("Москва")
    desk.press("main", MAIN_SHOW)
    desk.reads("main", MAIN_ANSWER, "77")
    desk.press("main", MAIN_QUERY)
    page.paste("64")
    page.enter()
    desk.reads("main", MAIN_ANSWER, "Саратов")


def pick(page, url, folder):
    """A pick in the list shows the entry's code."""
    desk = open_site(page, url, folder)
    desk.press("main", MAIN_TO_LIST)
    desk.shows("list")
    desk.press("list", LIST_FIRST_ENTRY)
    desk.reads("list", LIST_CODE, "01")


def help_toggles(page, url, folder):
    """The help text shown and hidden again in the main and in the list window."""
    desk = open_site(page, url, folder)
    for shown in (True, False):
        desk.press("main", MAIN_HELP)
        wait_for(f"the main window's help {'shown' if shown else 'hidden'}",
                 lambda: desk.ink_in("main", MAIN_HELP_BAND, RED, 40) == shown)
    desk.press("main", MAIN_TO_LIST)
    desk.shows("list")
    for shown, button in ((True, LIST_HELP), (False, LIST_HIDE)):
        desk.press("list", button)
        wait_for(f"the list window's help {'shown' if shown else 'hidden'}",
                 lambda: desk.ink_in("list", LIST_HELP_BAND, blue, 40) == shown)


def closing_ends(name, touch=False):
    def test(page, url, folder):
        """Closing the window by its title bar (clicked, or tapped on a phone) ends the
        program; the page says so and starts it again."""
        desk = open_site(page, url, folder)
        if name == "list":
            (desk.tap if touch else desk.press)("main", MAIN_TO_LIST)
            desk.shows("list")
        if touch:
            page.tap(desk.close_button(name))
        else:
            page.click(desk.close_button(name))
        text = wait_for("the page's message that the program has ended",
                        lambda: notice(page))
        if "завершена" not in text:
            raise Failure(f"the page says {text!r}")
        print(f"the page says: {text!r}")
        if page.evaluate("getComputedStyle(document.getElementById('screen')).display") != "none":
            raise Failure("the closed window's last picture is still on the page")
        page.save_screenshot(os.path.join(folder, f"page_after_closing_{name}.png"))
        page.evaluate("document.getElementById('restart').click()")
        started(page)
        desk.shows("main")
    if touch:
        test.phone = True
    return test


def moved_by_touch(page, url, folder):
    """A finger dragging the main window's title bar moves the window with it: its title bar
    is then drawn where the finger took it."""
    desk = open_site(page, url, folder, "phone_")
    x, y = desk.client("main")
    width = FORMS["main"].size[0]
    grip = (x + 120, y - 11)
    page.drag(grip, (grip[0] - 20, grip[1] + 150))
    wait_for("the main window's title bar where the finger left it", lambda: desk.ink(
        (x - 20, y + 150 - 20, width, 12), TITLE_GREY, enough=width * 6), timeout=5)
    page.save_screenshot(os.path.join(folder, "phone_page_after_drag.png"))


def fits(width, height):
    def test(page, url, folder):
        """On a phone of this size every window lies wholly on the page, its close button with
        it, and its buttons take taps."""
        desk = open_site(page, url, folder, f"phone_{width}x{height}_")
        wholly_on_page(page, "main")
        desk.screenshot("main")
        desk.tap("main", MAIN_TO_LIST)
        desk.shows("list")
        wholly_on_page(page, "list")
        desk.screenshot("list")
        desk.tap("list", LIST_BACK)
        desk.shows("main")
        desk.tap("main", MAIN_TO_ABOUT)
        desk.shows("about")
        wholly_on_page(page, "about")
        desk.screenshot("about")
        desk.tap("about", ABOUT_OK)
        desk.shows("main")
    test.phone = (width, height)
    return test


def turned(page, url, folder):
    """A phone turned while the program runs, and back: the window open then is moved wholly
    onto the page each time, and its buttons still take taps where they are shown."""
    desk = open_site(page, url, folder, "phone_turned_")
    for width, height, window in ((915, 412, "main"), (412, 915, "list"), (915, 412, "list")):
        page.phone_screen(width, height)
        wait_for(f"the page {width} wide", lambda: page.evaluate("screen.width") == width)
        wholly_on_page(page, window)
        desk = Desk(page, folder, f"phone_turned_{width}x{height}_", follow_page=True)
        desk.screenshot(window)
        if window == "main":
            desk.tap("main", MAIN_TO_LIST)
            desk.shows("list")


def zoomed(page, url, folder):
    """The page zoomed while the program runs, and back to 100 %: each time the open window is
    drawn whole again, the minivan's paint still blue (not red and blue swapped), and the
    window's buttons take taps."""
    desk = open_site(page, url, folder, "phone_")
    for zoom in (1.5, 0.8, 1.0):
        # What a browser's zoom does to a page: more device pixels to each CSS pixel, and
        # fewer CSS pixels across the screen.
        page.phone_screen(round(412 / zoom), round(915 / zoom), PHONE_SCALE * zoom)
        wait_for(f"the page at {zoom:.0%}", lambda: abs(
            page.evaluate("devicePixelRatio") - PHONE_SCALE * zoom) < 0.01)
        desk = Desk(page, folder, f"phone_zoom_{round(zoom * 100)}_", follow_page=True)
        desk.shows("main")
        desk.screenshot("main")
        wait_for(f"the minivan blue at {zoom:.0%}", lambda: desk.ink_in(
            "main", MAIN_MINIVAN, PAINT_BLUE, 300) and not desk.ink_in(
                "main", MAIN_MINIVAN, lambda pixel: pixel[0] > pixel[2] + 60, 300),
            timeout=10)
    desk.tap("main", MAIN_TO_LIST)
    desk.shows("list")


def text_in_one_piece(page, url, folder):
    """On Android, text that the keyboard gives in one piece (a suggestion, voice input, a
    composition) reaches the text box whole: a table of how it arrives and what it answers."""
    desk = open_site(page, url, folder, "phone_")
    cases = (("77", "whole", "Москва"), ("Москва", "whole", "77"),
             ("Москва", "composed", "77"), ("64", "composed", "Саратов"))
    for text, how, answer in cases:
        desk.tap("main", MAIN_QUERY)
        # Whatever the box holds goes first, as a user selects it and types over it.
        page.call("Input.dispatchKeyEvent", type="rawKeyDown", key="a", code="KeyA",
                  windowsVirtualKeyCode=65, modifiers=2, commands=["selectAll"])
        page.call("Input.dispatchKeyEvent", type="keyUp", key="a", code="KeyA",
                  windowsVirtualKeyCode=65, modifiers=2)
        page.key("Backspace", "Backspace", 8)
        if how == "composed":
            for end in range(1, len(text) + 1):
                page.call("Input.imeSetComposition", text=text[:end], selectionStart=end,
                          selectionEnd=end)
                time.sleep(0.03)
        page.insert_text(text)
        desk.tap("main", MAIN_SHOW)
        print(f"{text!r} {how}:", end=" ")
        desk.reads("main", MAIN_ANSWER, answer)


def swipe_scrolls(page, url, folder):
    """A swipe up over the list scrolls it and picks nothing; a tap then picks the entry it
    lands on."""
    desk = open_site(page, url, folder, "phone_")
    desk.tap("main", MAIN_TO_LIST)
    desk.shows("list")
    before = desk.read("list", LIST_TOP_ROW)
    page.drag(desk.point("list", (100, 104)), desk.point("list", (100, 44)))
    time.sleep(1.5)
    after = desk.read("list", LIST_TOP_ROW)
    picked = desk.read("list", LIST_CODE)
    print(f"top row before the swipe {before!r}, after {after!r}; code shown {picked!r}")
    if any(character.isdigit() for character in picked):
        raise Failure(f"the swipe picked an entry: {picked!r} shown")
    if after == before:
        raise Failure(f"the swipe did not scroll the list: its top row is still {before!r}")
    desk.tap("list", LIST_FIRST_ENTRY)
    code = wait_for("a code shown for the entry tapped", lambda: (lambda read: read if any(
        character.isdigit() for character in read) else None)(desk.read("list", LIST_CODE)),
        timeout=10)
    print(f"tapped: {code!r}")
    if "01" in code:
        raise Failure("the tap picked the first entry, as if the list had not scrolled")


def heard(page):
    """What a screen reader finds on the page: each node of Chromium's accessibility tree that
    is not left out, as (role, name, description, DOM node)."""
    found = []
    for node in page.call("Accessibility.getFullAXTree")["nodes"]:
        if node.get("ignored"):
            continue
        found.append((node.get("role", {}).get("value", ""),
                      str(node.get("name", {}).get("value", "")),
                      str(node.get("description", {}).get("value", "")),
                      node.get("backendDOMNodeId")))
    return found


def activate(page, node):
    """A screen reader's activation of the node: its element's click."""
    target = page.call("DOM.resolveNode", backendNodeId=node[3])["object"]["objectId"]
    page.call("Runtime.callFunctionOn", objectId=target,
              functionDeclaration="function () { this.click(); }")


def hears(page, what, probe):
    return wait_for(what, lambda: probe(heard(page)), timeout=10)


def button(name):
    return lambda nodes: next((node for node in nodes if node[0] == "button" and
                               node[1].strip() == name), None)


def screen_reader(page, url, folder):
    """A screen reader finds every control of each window by name, the answer to a query and
    the help texts in Chromium's accessibility tree, once it has switched on the toolkit's
    accessibility layer by its own button, as its user does, told to by the page in Russian.
    (The list's entries are not there: Qt 6.8.2's layer finds no window for an item view's
    entries, and leaves them out; the one picked is heard in the labels below the list.)"""
    page.call("Accessibility.enable")
    page.call("DOM.enable")
    desk = open_site(page, url, folder)
    hears(page, "the page's Russian word on the toolkit's English switch", lambda nodes: any(
        "нажмите кнопку «Enable Screen Reader»" in " ".join(node[1].split()) for node in nodes))
    switch = hears(page, "the toolkit's button that switches its accessibility layer on",
                   lambda nodes: next((node for node in nodes if node[0] == "button" and
                                       "Screen Reader" in node[1]), None))
    activate(page, switch)
    for name in ("Показать", "Помощь", "О программе", "Список"):
        hears(page, f"the main window's button {name!r}", button(name))
    hears(page, "the main window's text box", lambda nodes: any(
        node[0] == "textbox" for node in nodes))
    desk.press("main", MAIN_QUERY)
    page.type_keys("77")
    page.enter()
    hears(page, "the answer 'Москва'", lambda nodes: any(
        "Москва" in node[1] + node[2] for node in nodes))
    activate(page, hears(page, "'Помощь'", button("Помощь")))
    hears(page, "the main window's help text", lambda nodes: any(
        "Впишите" in node[1] + node[2] or "впишите" in node[1] + node[2] for node in nodes))
    activate(page, hears(page, "'Список'", button("Список")))
    desk.shows("list")
    for name in ("Обратно", "Помощь"):
        hears(page, f"the list window's button {name!r}", button(name))
    hears(page, "the list", lambda nodes: any(node[1].strip() == "Регионы" for node in nodes))
    # The entries themselves are not in the tree; the one picked is, in the labels below.
    desk.press("list", LIST_FIRST_ENTRY)
    hears(page, "the picked region's name and code", lambda nodes: all(
        any(shown in (node[1].strip(), node[2].strip()) for node in nodes)
        for shown in ("Адыгея", "01")))
    print("heard: " + "; ".join(sorted({f"{node[0]} {node[1]!r}" for node in heard(page)
                                        if node[1].strip() and node[0] != "InlineTextBox"})))


def page_itself(page, url, folder):
    """Once the program runs, the tab is titled with the program's name; the page's own text
    is at least 16 CSS pixels; a pinch may zoom it."""
    open_site(page, url, folder, "phone_")
    wait_for("the tab titled with the program's name", lambda: page.evaluate(
        "document.title") == "Nomerograf", timeout=5)
    small = page.evaluate("""[...document.querySelectorAll('body *')].filter((element) =>
        element.offsetParent !== null && [...element.childNodes].some((node) =>
          node.nodeType === Node.TEXT_NODE && node.textContent.trim()) &&
        parseFloat(getComputedStyle(element).fontSize) < 16).map((element) =>
          `${element.tagName} ${getComputedStyle(element).fontSize}`)""")
    if small:
        raise Failure(f"the page's text smaller than 16 CSS px: {small}")
    viewport = page.evaluate("document.querySelector('meta[name=viewport]').content")
    if "user-scalable=no" in viewport.replace(" ", "") or "maximum-scale=1" in viewport:
        raise Failure(f"the page cannot be zoomed: {viewport!r}")


def first_visit(page, url, folder, server):
    """The first visit brings each of the site's files over the network once: the page's and
    the service worker's requests together, until the offline copy is whole."""
    open_site(page, url, folder)
    page.evaluate("navigator.serviceWorker.ready.then(() => true)", awaited=True)
    version = page.evaluate("document.body.dataset.version")
    program = page.evaluate("document.body.dataset.program")
    wait_for("the offline copy holding the program", lambda: page.evaluate(
        f"caches.open('nomerograf-{version}').then((cache) => cache.keys())"
        ".then((keys) => keys.length)", awaited=True) > 0 and page.evaluate(
        f"caches.match('{program}.wasm?v={version}').then((found) => !!found)", awaited=True))
    counts = {}
    for path, size in server.sent:
        if size:
            counts[path] = counts.get(path, 0) + 1
    total = sum(size for _, size in server.sent)
    print(f"{len(counts)} files, {total / 1e6:.2f} MB sent")
    twice = {path: count for path, count in counts.items() if count > 1}
    if twice:
        raise Failure(f"files sent more than once on the first visit: {twice}")


def phone(page, url, folder):
    """A phone's screen: the windows inside it, taps on the controls, typing as its on-screen
    keyboard types (text committed into the toolkit's own field, a character at a time)."""
    desk = open_site(page, url, folder, "phone_")
    desk.screenshot("main")
    page.tap(desk.point("main", MAIN_QUERY))
    for character in "77":
        page.insert_text(character)
    page.tap(desk.point("main", MAIN_SHOW))
    desk.reads("main", MAIN_ANSWER, "Москва")
    page.tap(desk.point("main", MAIN_QUERY))
    for character in "Москва":
        page.insert_text(character)
    page.tap(desk.point("main", MAIN_SHOW))
    desk.reads("main", MAIN_ANSWER, "77")
    page.tap(desk.point("main", MAIN_TO_LIST))
    desk.shows("list")
    page.tap(desk.point("list", LIST_FIRST_ENTRY))
    desk.reads("list", LIST_CODE, "01")
    desk.screenshot("list")
    page.tap(desk.point("list", LIST_BACK))
    desk.shows("main")
    page.tap(desk.point("main", MAIN_TO_ABOUT))
    desk.shows("about")
    desk.screenshot("about")
    page.tap(desk.point("about", ABOUT_OK))
    desk.shows("main")


def controlled(page):
    """Waits until the service worker has the site in its cache and controls the page, which
    the page that registered it is not: the next one loaded is."""
    page.evaluate("navigator.serviceWorker.ready.then(() => true)", awaited=True)
    wait_for("the service worker controlling the page",
             lambda: page.evaluate("!!navigator.serviceWorker.controller") or
             page.evaluate("location.reload(), false"))
    started(page)


def offline(page, url, folder, server):
    """Once opened, the page starts again with the network cut: the server stopped and the
    browser offline, everything from the service worker's copy."""
    open_site(page, url, folder)
    controlled(page)
    server.stop()
    page.call("Network.emulateNetworkConditions", offline=True, latency=0,
              downloadThroughput=-1, uploadThroughput=-1)
    page.call("Page.reload", ignoreCache=True)
    desk = wait_for("the page offline", lambda: (started(page), Desk(page, folder, ""))[1])
    desk.shows("main")
    desk.press("main", MAIN_QUERY)
    page.type_keys("77")
    page.enter()
    desk.reads("main", MAIN_ANSWER, "Москва")
    page.save_screenshot(os.path.join(folder, "page_offline.png"))


def update(page, url, folder, server, site):
    """A new release on the server replaces the offline copy the next time the page is opened
    online: the page shown is the new one, and only the new release's cache is kept."""
    open_site(page, url, folder)
    controlled(page)
    old = page.evaluate("document.body.dataset.version")
    new = "0" * 12 if old != "0" * 12 else "1" * 12
    for name in ("index.html", "sw.js"):
        path = os.path.join(site, name)
        with open(path, encoding="utf-8") as source:
            text = source.read().replace(old, new)
        with open(path, "w", encoding="utf-8") as target:
            target.write(text)
        for suffix in (".gz", ".br"):
            if os.path.exists(path + suffix):
                os.remove(path + suffix)
    page.call("Page.reload")
    started(page)
    shown = page.evaluate("document.body.dataset.version")
    if shown != new:
        raise Failure(f"the page opened online after a release is release {shown}, not {new}")
    wait_for("only the new release's offline copy",
             lambda: page.evaluate("caches.keys()", awaited=True) == [f"nomerograf-{new}"])
    server.stop()
    page.call("Network.emulateNetworkConditions", offline=True, latency=0,
              downloadThroughput=-1, uploadThroughput=-1)
    page.call("Page.reload")
    started(page)
    if page.evaluate("document.body.dataset.version") != new:
        raise Failure("offline, the page is not the new release's")
    Desk(page, folder, "").shows("main")


def unable(flags, expected, scripts=True):
    def test(page, url, folder):
        """Where the browser cannot run the program, the page says why, in Russian."""
        if not scripts:
            page.call("Emulation.setScriptExecutionDisabled", value=True)
        page.open(url)
        text = wait_for(f"the page's message {expected!r}", lambda: (
            lambda shown: shown if expected in shown else None)(
                page.evaluate("document.body ? document.body.innerText : ''")))
        print(f"the page says: {' '.join(text.split())!r}")
    test.flags = flags
    return test


TABLE = {
    "windows": windows,
    "query": query,
    "list_pick": pick,
    "help": help_toggles,
    "close_main": closing_ends("main"),
    "close_list": closing_ends("list"),
    "phone": phone,
    "phone_tap_close_main": closing_ends("main", touch=True),
    "phone_tap_close_list": closing_ends("list", touch=True),
    "phone_title_drag": moved_by_touch,
    "phone_320x568": fits(320, 568),
    "phone_568x320": fits(568, 320),
    "phone_turned": turned,
    "phone_zoomed": zoomed,
    "phone_text_in_one_piece": text_in_one_piece,
    "phone_page_itself": page_itself,
    "phone_swipe": swipe_scrolls,
    "screen_reader": screen_reader,
    "first_visit": first_visit,
    "offline": offline,
    "update": update,
    "no_javascript": unable((), "нужен JavaScript", scripts=False),
    # V8 without its compilers has no WebAssembly.
    "no_webassembly": unable(("--js-flags=--jitless",), "не умеет выполнять WebAssembly"),
    "no_webgl": unable(("--disable-webgl", "--disable-3d-apis"), "не даёт странице WebGL"),
}


def main():
    row, site, folder = sys.argv[1:4]
    os.makedirs(folder, exist_ok=True)
    with tempfile.TemporaryDirectory() as copy:
        if row == "update":
            # A release of its own to replace, not the build's.
            site = shutil.copytree(site, os.path.join(copy, "site"))
        drive(row, site, folder)


def drive(row, site, folder):
    server = SiteServer(site)
    try:
        phone_screen = getattr(TABLE[row], "phone", row.startswith("phone"))
        with chromium(phone=phone_screen, flags=getattr(TABLE[row], "flags", ())) as page:
            if row == "first_visit":
                first_visit(page, server.url, folder, server)
            elif row == "offline":
                offline(page, server.url, folder, server)
            elif row == "update":
                update(page, server.url, folder, server, site)
            else:
                TABLE[row](page, server.url, folder)
            errors = [event["params"] for event in page.events
                      if event.get("method") == "Runtime.exceptionThrown"]
            if errors:
                raise Failure(f"the page threw: {json.dumps(errors)[:2000]}")
    finally:
        server.stop()


if __name__ == "__main__":
    run_table_test(main, TABLE)
