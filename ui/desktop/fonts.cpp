// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

#include "desktop/fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace {

// A family the font database does not hold sends Qt through fontconfig's sorted list of every
// installed face, once for each font that names it (some milliseconds each on a machine with
// thousands of faces); a family it holds is taken as it is. So the face is looked up here, by
// its exact name, once for the run: by the styles the database holds for that one family, since
// the list of all families names a family that several foundries make with the foundry added.
QString InstalledFace(const QStringList &faces)
{
    for (const QString &face : faces) {
        if (!QFontDatabase::styles(face).isEmpty())
            return face;
    }
    // None of them: Qt finds a face of the style hint's kind.
    return faces.constFirst();
}

} // namespace

QFont LayoutFont(const QString &family, qreal pointSize, int weight)
{
    static const QString serif =
        InstalledFace({MsSerif, QStringLiteral("Liberation Serif"),
                       QStringLiteral(NOMEROGRAF_SERIF_COPY), QStringLiteral("DejaVu Serif")});
    static const QString sansSerif =
        InstalledFace({MsSansSerif, QStringLiteral("Liberation Sans"),
                       QStringLiteral(NOMEROGRAF_SANS_COPY), QStringLiteral("DejaVu Sans")});
    const bool isSerif = family == MsSerif;
    QFont font(isSerif ? serif : sansSerif);
    font.setStyleHint(isSerif ? QFont::Serif : QFont::SansSerif);
    font.setPointSizeF(pointSize);
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setItalic(false);
    return font;
}
