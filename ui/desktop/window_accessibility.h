// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

#pragma once

// Tells screen readers that the program's windows are windows: Qt presents a plain top-level
// widget as a mere filler, without a role a screen reader announces. Installed once, before the
// first window opens.
void GiveWindowsTheirRole();
