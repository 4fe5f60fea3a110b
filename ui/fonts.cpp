// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

#include "fonts.h"

#include <QStringList>

// Gives both families fallbacks, tried in the order listed where the family itself is not
// installed; fonts from LayoutFont name the family and rely on these.
void RegisterFontStandIns()
{
    QFont::insertSubstitutions(
        MsSerif, {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
    QFont::insertSubstitutions(MsSansSerif,
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
}

QFont LayoutFont(const QString &family, qreal pointSize, int weight)
{
    QFont font(family);
    font.setStyleHint(family == MsSerif ? QFont::Serif : QFont::SansSerif);
    font.setPointSizeF(pointSize);
    // The cast converts nothing: weight must already be on Qt's scale, where 400 is normal and 700
    // bold.
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setItalic(false);
    return font;
}
