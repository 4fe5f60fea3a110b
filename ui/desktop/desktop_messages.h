// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

#pragma once

// What the program tells its user on standard error when the desktop itself fails it, in place
// of Qt's own reports, which are written for the program's developers.
//
// Where Qt finds no platform it can start (no X server or compositor to connect to: a text
// console, ssh, a container), it lists its plug-ins, advises reinstalling and aborts; where the
// connection to the display breaks while a window is open, it prints a line of its own and
// exits from deep inside its event processing. Here each becomes one plain line in Russian and
// English, and the program ends with status 1 at once: it keeps nothing that could be saved.
//
// Harmless notices of Qt's about a bare session are dropped; everything else Qt says is passed
// on as Qt would print it.

// Takes over Qt's messages. Call it before the QApplication is made: until
// DesktopStarted(), what Qt says is held back, so that a start that finds no desktop prints the
// program's line alone.
void WatchDesktopMessages();

// Call it once the QApplication is made: the held messages are printed, and later ones as they
// come.
void DesktopStarted();
