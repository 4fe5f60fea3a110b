// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QCache>
#include <QString>

// A window is built anew at every opening and asks again for what it asked the time before:
// the same texts laid out in the same fonts and rooms, the same entries sized. Such answers are
// worked out once and kept under a key that holds everything they depend on. Returns what
// compute() gives for key, from known when it is there.
template<typename Value, typename Compute>
Value Remembered(QCache<QString, Value> &known, const QString &key, Compute compute)
{
    if (const Value *value = known.object(key))
        return *value;
    const Value value = compute();
    known.insert(key, new Value(value));
    return value;
}
