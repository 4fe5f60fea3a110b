#include "fonts.h"

#include <QStringList>

namespace {

void RegisterStandIns()
{
    QFont::insertSubstitutions(
        MsSerif, {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
    QFont::insertSubstitutions(MsSansSerif,
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
}

} // namespace

QFont LayoutFont(const QString &family, qreal pointSize, int weight)
{
    static const bool registered = (RegisterStandIns(), true);
    Q_UNUSED(registered);

    QFont font(family);
    font.setStyleHint(family == MsSerif ? QFont::Serif : QFont::SansSerif);
    font.setPointSizeF(pointSize);
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setItalic(false);
    return font;
}
