#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Nomerograf developers
# SPDX-License-Identifier: MIT

"""What a new user does with the built program on a virtual X display under openbox, one row of
the table a case:

- double-click-list-fast, double-click-list-slow, double-click-back: a double-click on a button
  that switches windows (well within, and near the end of, the double-click time) opens the
  target, which stays open and then takes a click on its own switching button.
- click-after-switch: a single click on the new window, as soon as the double-click time since
  the click that opened it is over, is a click.
- huge-paste-keyboard, huge-paste-middle-button: ten million characters of "Москва " pasted
  from another program (xclip), with Ctrl+V from the clipboard or the middle button from the
  selection; the program then comes to rest, and answers a query typed over the pasted text.
- emoji-at-the-cut-keyboard, emoji-at-the-cut-middle-button: a paste longer than the text box
  takes, with an emoji whose first half is the last unit that fits, pasted with Ctrl+V or the
  middle button; a screen reader reads the box's text cut before the emoji, no half of it kept.
- screen-reader-windows: through the accessibility bus, as a screen reader sees them, each
  window is a frame named by its caption; no name in it ends in a space; the list window's
  labels are named for what they show and tell it as their description; and only the control
  with the keyboard focus (with the list, its current entry) is focused.
- keys-after-ctrl-click, keys-after-ctrl-space: in the list window, an entry picked with the
  mouse and deselected again (Ctrl+click, Ctrl+Space); Down then picks the entry after it, as
  the code label tells a screen reader.
- screen-reader-answer: the events a screen reader's listener receives when "77" and Enter are
  typed include a new description, the answer, of the focused text box (what a screen reader
  speaks) and of the answer label. They are printed.
- screen-reader-code-keyboard, screen-reader-code-mouse: in the list window, the entry picked
  with End or with a click takes the focus and tells its code as its description ("Код: 03"),
  which a screen reader speaks with its name. The events are printed.
- screen-reader-help-main, screen-reader-help-list: "Помощь" clicked in either window hands the
  focus to "Скрыть", which tells the help text as its description, spoken with its name.
- screen-reader-list-opens: the list window opens with the focus in the list and no entry
  focused, in the tree or in any focus event: none is spoken as chosen while none is picked.

usage: first_use_display_test.py ROW PROGRAM
"""

import contextlib
import subprocess
import sys
import time

from desktop_session import (LIST_BACK, LIST_HELP, MAIN_ANSWER, MAIN_HELP, MAIN_QUERY,
                             MAIN_QUERY_BOX, MAIN_TO_ABOUT, MAIN_TO_LIST, Failure, ScreenReader,
                             inside_text_box, VirtualDesktop, activate, blue, capture, click, dark,
                             kill, only_window,
                             processor_seconds, run, run_table_test, running, span, wait_for,
                             wait_for_focus, wait_for_ink)

# Qt's double-click time where the desktop sets none, as under a bare window manager.
DOUBLE_CLICK_MS = 400


def double_click(env, window, point, gap_ms):
    """Two clicks at a point of the window, gap_ms from the first press to the second."""
    run(env, "xdotool", "mousemove", "--window", window, str(point[0]), str(point[1]),
        "click", "--repeat", "2", "--delay", str(gap_ms), "1")


def stays(env, name, seconds):
    """The named window is and remains the only one open for a while: a bounce back would
    have shown by then."""
    window = only_window(env, name)
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if only_window(env, name) != window:
            raise Failure(f"{name} window replaced")
        time.sleep(0.05)
    return window


# The window each switching button leads to, with the button at the same spot there.
SWITCHES = {"main": ("list", MAIN_TO_LIST), "list": ("main", LIST_BACK)}


def double_click_row(start, gap_ms):
    def row(env, *_):
        window = only_window(env, "main")
        activate(env, window)
        if start == "list":
            click(env, window, MAIN_TO_LIST)
            window = only_window(env, "list")
            wait_for_focus(env, window)
            # Past the double-click time of the click that opened it.
            time.sleep(DOUBLE_CLICK_MS / 1000)
        target, button = SWITCHES[start]
        double_click(env, window, button, gap_ms)
        window = stays(env, target, 2 * DOUBLE_CLICK_MS / 1000)
        # What was dropped of the double-click leaves the new window's next click alone.
        click(env, window, SWITCHES[target][1])
        only_window(env, start)
    return row


def click_after_switch(env, *_):
    window = only_window(env, "main")
    activate(env, window)
    click(env, window, MAIN_TO_LIST)
    opened = time.monotonic()
    window = only_window(env, "list")
    # The first moment the click is no longer the second half of a double-click.
    time.sleep(max(0.0, opened + DOUBLE_CLICK_MS / 1000 + 0.05 - time.monotonic()))
    click(env, window, LIST_BACK)
    only_window(env, "main")


INPUT_RECT = inside_text_box(MAIN_QUERY_BOX)
IDLE_SPELL = 2.0
HUGE_PASTE = ("Москва " * (10_000_000 // 7 + 1))[:10_000_000]


def idles(env, app):
    """With nothing happening the program comes to rest: within a few seconds, it uses less than
    a tenth of a core over two (a bound far above what it needs, far below a blinking cursor
    that lays out a huge text again at each blink)."""
    def resting():
        before = processor_seconds(app.pid)
        time.sleep(IDLE_SPELL)
        return processor_seconds(app.pid) - before < IDLE_SPELL / 10
    wait_for("the program at rest", resting, timeout=3 * IDLE_SPELL)


@contextlib.contextmanager
def pasted_from_xclip(env, selection, text, paste):
    """Another program, xclip, holds the text in the selection (clipboard or primary) while it
    is pasted into the main window's text box, and for the rest of the block; yields the main
    window."""
    window = only_window(env, "main")
    activate(env, window)
    holder = subprocess.Popen(["xclip", "-selection", selection, "-quiet"], env=env,
                              stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
    try:
        holder.stdin.write(text.encode())
        holder.stdin.close()
        wait_for("xclip to hold the text", lambda: run(
            env, "xclip", "-selection", selection, "-o", "-t", "TARGETS"))
        run(env, "xdotool", "mousemove", "--window", window, *map(str, MAIN_QUERY), *paste)
        yield window
    finally:
        kill(holder)


def huge_paste(selection, paste):
    def row(env, app, _):
        with pasted_from_xclip(env, selection, HUGE_PASTE, paste) as window:
            wait_for("the pasted text across the box", lambda: span(
                capture(env, window).points(INPUT_RECT, dark)) > 150)
            idles(env, app)
            # Everything pasted is selected and typed over.
            run(env, "xdotool", "key", "ctrl+a")
            run(env, "xdotool", "type", "--delay", "30", "77")
            run(env, "xdotool", "key", "Return")
            wait_for_ink(env, window, "the answer", MAIN_ANSWER, blue)
    return row


# The longest text the box takes, in UTF-16 units, and a paste with an emoji (two of them) whose
# first half would be the last unit kept.
LONGEST_QUERY = 131072
EMOJI_AT_THE_CUT = ("Москва " * (LONGEST_QUERY // 7 + 1))[:LONGEST_QUERY - 1] + "🚗 Москва"


def emoji_at_the_cut(selection, paste):
    def row(env, app, reader):
        program = reader.application("Nomerograf")
        frame_seen(reader, program, "Nomerograf 2.0", "Код или название региона")
        with pasted_from_xclip(env, selection, EMOJI_AT_THE_CUT, paste):
            box = next(node for node in reader.tree(program)
                       if node.name == "Код или название региона")
            kept = EMOJI_AT_THE_CUT[:LONGEST_QUERY - 1]
            try:
                reader.wait_for("the text cut before the emoji", lambda: (
                    box.queryText().getText(0, -1) == kept))
            except Failure:
                tail = box.queryText().getText(0, -1)[-3:]
                raise Failure(f"the box ends in {tail!r}, not {kept[-3:]!r}") from None
    return row


def frame_seen(reader, program, caption, focus):
    """Waits for the program's one frame to be the captioned one, checks what a screen reader
    reads in it, and returns it."""
    def probe():
        frames = [node for node in program if node is not None]
        if len(frames) == 1 and frames[0].name == caption:
            return frames[0]
        return None
    frame = reader.wait_for(f"the frame {caption!r}", probe)
    if reader.role(frame) != "frame":
        raise Failure(f"{caption!r} is a {reader.role(frame)}, not a frame")

    def focused_ones():
        nodes = list(reader.tree(frame))
        spaced = [node.name for node in nodes if node.name.endswith(" ")]
        if spaced:
            raise Failure(f"{caption!r}: names ending in a space: {spaced}")
        return [node for node in nodes if reader.focused(node)]

    def only_focus():
        focused = focused_ones()
        owners = {node.name if node.name == focus else node.parent.name for node in focused}
        return focused if owners == {focus} else None
    try:
        reader.wait_for(f"{focus!r} as the only focused control", only_focus)
    except Failure:
        raise Failure(f"{caption!r}: focused: {[node.name for node in focused_ones()]}, "
                      f"not {focus!r} alone") from None
    return frame


def described(reader, frame, name, description):
    reader.wait_for(f"{name!r} telling {description!r}", lambda: any(
        node.name == name and node.description == description for node in reader.tree(frame)))


def screen_reader_windows(env, app, reader):
    program = reader.application("Nomerograf")
    window = only_window(env, "main")
    activate(env, window)
    frame_seen(reader, program, "Nomerograf 2.0", "Код или название региона")
    click(env, window, MAIN_TO_LIST)

    window = only_window(env, "list")
    wait_for_focus(env, window)
    frame = frame_seen(reader, program, "Список", "Регионы")
    run(env, "xdotool", "key", "End")
    described(reader, frame, "Выбранный регион", "Резерв МВД России")
    described(reader, frame, "Код выбранного региона", "90-99")
    run(env, "xdotool", "key", "Tab")
    frame_seen(reader, program, "Список", "Обратно")
    run(env, "xdotool", "key", "Return")

    window = only_window(env, "main")
    wait_for_focus(env, window)
    click(env, window, MAIN_TO_ABOUT)
    only_window(env, "about")
    frame_seen(reader, program, "О программе!", "ОК")


def screen_reader_answer(env, app, reader):
    program = reader.application("Nomerograf")
    window = only_window(env, "main")
    activate(env, window)
    frame_seen(reader, program, "Nomerograf 2.0", "Код или название региона")
    reader.pump(0.2)
    reader.events.clear()
    run(env, "xdotool", "type", "--delay", "30", "77")
    run(env, "xdotool", "key", "Return")
    spoken = ("object:property-change:accessible-description", "text",
              "Код или название региона", "Ответ: Москва")
    shown = ("object:property-change:accessible-description", "label", "Ответ", "Москва")
    try:
        reader.wait_for("the answer's events", lambda: {spoken, shown} <= set(reader.events))
    finally:
        reader.pump(0.3)
        print("a listener received after 77 and Enter:")
        for event in reader.events:
            print("  %s from %s %r: %r" % event)


# In the list window's client coordinates: the third entry, "Бурятия", as the list opens.
LIST_THIRD_ENTRY = (100, 78)


def list_opened(env, reader):
    """Opens the list window from the main window and returns it and its frame on the bus once
    the list has the focus, clear of the double-click time of the click that opened it."""
    program = reader.application("Nomerograf")
    window = only_window(env, "main")
    activate(env, window)
    click(env, window, MAIN_TO_LIST)
    window = only_window(env, "list")
    wait_for_focus(env, window)
    frame = frame_seen(reader, program, "Список", "Регионы")
    time.sleep(DOUBLE_CLICK_MS / 1000 + 0.1)
    return window, frame


def keys_after_deselection(deselect):
    def row(env, app, reader):
        window, frame = list_opened(env, reader)
        click(env, window, LIST_THIRD_ENTRY)
        described(reader, frame, "Код выбранного региона", "03")
        # A second click sooner would make a double-click of the two.
        time.sleep(DOUBLE_CLICK_MS / 1000 + 0.1)
        run(env, "xdotool", *deselect)
        described(reader, frame, "Выбранный регион", "")
        run(env, "xdotool", "key", "Down")
        described(reader, frame, "Выбранный регион", "Горный алтай")
        described(reader, frame, "Код выбранного региона", "04")
    return row


def code_spoken(pick, name, said):
    def row(env, app, reader):
        window, frame = list_opened(env, reader)
        reader.pump(0.2)
        reader.events.clear()
        run(env, "xdotool", "mousemove", "--window", window, *map(str, LIST_THIRD_ENTRY),
            *pick)
        focus = ("object:state-changed:focused", "list item", name, 1)
        try:
            reader.wait_for(f"the focus on {name!r}", lambda: focus in reader.events)
            reader.wait_for(f"the focused {name!r} telling {said!r}", lambda: any(
                reader.focused(node) and (node.name, node.description) == (name, said)
                for node in reader.tree(frame)))
        finally:
            reader.pump(0.3)
            print(f"a listener received after {' '.join(pick)}:")
            for event in reader.events:
                print("  %s from %s %r: %r" % event)
    return row


MAIN_HELP_TEXT = ("Впишите в строку город область или номер где зарегистрирован этот "
                  "автомобиль а вам покажется обратная информация.")
LIST_HELP_TEXT = ("Выбирайте город или область из спиская, а внизу будет показан код где "
                  "зарегистрирован этот автомобиль. (Зорвельд)")


def print_events(reader, after):
    reader.pump(0.3)
    print(f"a listener received after {after}:")
    for event in reader.events:
        print("  %s from %s %r: %r" % event)


def help_spoken(name, help_button, said):
    def row(env, app, reader):
        if name == "list":
            window, frame = list_opened(env, reader)
        else:
            program = reader.application("Nomerograf")
            window = only_window(env, "main")
            activate(env, window)
            frame = frame_seen(reader, program, "Nomerograf 2.0", "Код или название региона")
        reader.pump(0.2)
        reader.events.clear()
        run(env, "xdotool", "mousemove", "--window", window, *map(str, help_button),
            "click", "1")
        focus = ("object:state-changed:focused", "push button", "Скрыть", 1)
        try:
            reader.wait_for("the focus on 'Скрыть'", lambda: focus in reader.events)
            reader.wait_for("the focused 'Скрыть' telling the help text", lambda: any(
                reader.focused(node) and (node.name, node.description) == ("Скрыть", said)
                for node in reader.tree(frame)))
        finally:
            print_events(reader, "a click on 'Помощь'")
    return row


def list_opens_with_no_entry(env, app, reader):
    reader.pump(0.2)
    reader.events.clear()
    try:
        _, frame = list_opened(env, reader)
        reader.pump(0.5)
        entries = [event for event in reader.events
                   if event[:2] == ("object:state-changed:focused", "list item") and event[3]]
        if entries:
            raise Failure(f"entries focused as the list opened: {entries}")
        focused = [node.name for node in reader.tree(frame)
                   if reader.role(node) == "list item" and reader.focused(node)]
        if focused:
            raise Failure(f"entries focused in the opened list: {focused}")
    finally:
        print_events(reader, "a click on 'Список'")


# What a screen reader's listener asks the bus for, in the rows that have one.
SCREEN_READER_EVENTS = ("object:property-change:accessible-description",
                        "object:property-change:accessible-name", "object:state-changed:focused",
                        "object:text-changed", "window:activate")

ROWS = {
    "double-click-list-fast": double_click_row("main", 40),
    "double-click-list-slow": double_click_row("main", 300),
    "double-click-back": double_click_row("list", 100),
    "click-after-switch": click_after_switch,
    "huge-paste-keyboard": huge_paste("clipboard", ["key", "ctrl+v"]),
    "huge-paste-middle-button": huge_paste("primary", ["click", "2"]),
    "emoji-at-the-cut-keyboard": emoji_at_the_cut("clipboard", ["click", "1", "key", "ctrl+v"]),
    "emoji-at-the-cut-middle-button": emoji_at_the_cut("primary", ["click", "2"]),
    "keys-after-ctrl-click": keys_after_deselection(["keydown", "ctrl", "click", "1",
                                                     "keyup", "ctrl"]),
    "keys-after-ctrl-space": keys_after_deselection(["key", "ctrl+space"]),
    "screen-reader-windows": screen_reader_windows,
    "screen-reader-answer": screen_reader_answer,
    "screen-reader-code-keyboard": code_spoken(["key", "End"], "Резерв МВД России",
                                               "Код: 90-99"),
    "screen-reader-code-mouse": code_spoken(["click", "1"], "Бурятия", "Код: 03"),
    "screen-reader-help-main": help_spoken("main", MAIN_HELP, MAIN_HELP_TEXT),
    "screen-reader-help-list": help_spoken("list", LIST_HELP, LIST_HELP_TEXT),
    "screen-reader-list-opens": list_opens_with_no_entry,
}
# The rows that read the program through a screen reader.
LISTENING = {"keys-after-ctrl-click", "keys-after-ctrl-space", "screen-reader-windows",
             "screen-reader-answer", "screen-reader-code-keyboard", "screen-reader-code-mouse",
             "emoji-at-the-cut-keyboard", "emoji-at-the-cut-middle-button",
             "screen-reader-help-main", "screen-reader-help-list", "screen-reader-list-opens"}


def main():
    row, program = sys.argv[1], sys.argv[2]
    with VirtualDesktop() as desktop:
        # A screen reader runs before the program starts, as it does on a user's desktop.
        reader = (ScreenReader(desktop.env, *SCREEN_READER_EVENTS)
                  if row in LISTENING else None)
        with running(program, desktop.env) as app:
            ROWS[row](desktop.env, app, reader)
    print(f"{row}: ok")


if __name__ == "__main__":
    run_table_test(main, ROWS)
