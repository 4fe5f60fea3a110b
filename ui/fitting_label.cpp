#include "fitting_label.h"

#include <QFontInfo>
#include <QFontMetrics>

FittingLabel::FittingLabel(QWidget *parent)
    : QLabel(parent)
    , m_fullFont(font())
{
    // Plain text only: a name is never taken for markup.
    setTextFormat(Qt::PlainText);
}

void FittingLabel::setText(const QString &text)
{
    QLabel::setText(text);
    Fit();
}

void FittingLabel::setFont(const QFont &font)
{
    m_fullFont = font;
    Fit();
}

void FittingLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    Fit();
}

void FittingLabel::showEvent(QShowEvent *event)
{
    QLabel::showEvent(event);
    if (m_fitPending)
        Fit();
}

bool FittingLabel::FitsOneLine(const QFont &font) const
{
    const QSize needed = QFontMetrics(font, this).size(Qt::TextSingleLine, text());
    const QSize room = contentsRect().size();
    return needed.width() <= room.width() && needed.height() <= room.height();
}

bool FittingLabel::FitsWrapped(const QFont &font) const
{
    const QRect room = contentsRect();
    // A word longer than the line comes back wider than the room, so it counts as not fitting.
    const int flags = static_cast<int>(Qt::TextWordWrap | alignment());
    const QRect needed =
        QFontMetrics(font, this).boundingRect(QRect(QPoint(), room.size()), flags, text());
    return needed.width() <= room.width() && needed.height() <= room.height();
}

void FittingLabel::Fit()
{
    // Each size tried loads a font of its own, so a label nobody can see yet (the help texts
    // hidden until asked for) is fitted when it is first shown, not while its window starts.
    m_fitPending = !isVisible();
    if (m_fitPending)
        return;

    QFont font = m_fullFont;
    bool wrap = false;
    if (!text().isEmpty()) {
        qreal size = m_fullFont.pointSizeF() > 0 ? m_fullFont.pointSizeF()
                                                 : QFontInfo(m_fullFont).pointSizeF();
        for (;;) {
            font.setPointSizeF(size);
            if (FitsOneLine(font)) {
                wrap = false;
                break;
            }
            if (FitsWrapped(font)) {
                wrap = true;
                break;
            }
            if (size - PointStep < SmallestPointSize)
                break;
            size -= PointStep;
        }
    }
    setWordWrap(wrap);
    QLabel::setFont(font);
}
