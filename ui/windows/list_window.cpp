// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

#include "windows/list_window.h"

#include "desktop/fonts.h"
#include "lookup/region_table.h"
#include "widgets/fitting_label.h"
#include "widgets/picture_button.h"
#include "widgets/pictures.h"
#include "widgets/text_colour.h"
#include "widgets/twips.h"
#include "widgets/utf16_text.h"
#include "windows/form_window.h"
#include "windows/help_pair.h"
#include "windows/window_switch.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QRawFont>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>
#include <iterator>
#include <optional>

namespace {

// Every entry is one line of plain text in the list's font, so all are as high as one another;
// each is given the size of the widest, as wide as the list then scrolls across anyway. With
// every entry the same size the list lays out its ninety entries without measuring each as it
// opens: only the widest, found by its advance.
class EntryDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QAbstractItemModel *model = index.model();
        if (!model)
            return QStyledItemDelegate::sizeHint(option, index);
        const QString fontKey = option.font.key();
        if (fontKey != WidestFor || model->rowCount() != WidestAmong) {
            WidestFor = fontKey;
            WidestAmong = model->rowCount();
            WidestRow = WidestEntry(*model, option);
        }
        return QStyledItemDelegate::sizeHint(option, model->index(WidestRow, 0));
    }

private:
    // The widest entry by its shaped advance. Only names whose glyphs' advances alone come
    // within an em of the widest are shaped, as are names the face lacks a letter of: kerning
    // moves a line by far less.
    static int WidestEntry(const QAbstractItemModel &model, const QStyleOptionViewItem &option)
    {
        const QRawFont face = QRawFont::fromFont(option.font);
        const int rows = model.rowCount();
        // None for a name the face lacks a letter of; the longest among the others.
        QList<std::optional<qreal>> rough(rows);
        qreal longest = 0;
        for (int row = 0; row < rows; ++row) {
            const QList<quint32> glyphs =
                face.glyphIndexesForString(model.index(row, 0).data().toString());
            if (glyphs.contains(0))
                continue;
            qreal advances = 0;
            for (const QPointF &advance : face.advancesForGlyphIndexes(glyphs))
                advances += advance.x();
            rough[row] = advances;
            longest = qMax(longest, advances);
        }
        const QFontMetricsF metrics(option.font);
        int widestRow = 0;
        qreal widest = -1;
        for (int row = 0; row < rows; ++row) {
            if (rough[row] && *rough[row] < longest - face.pixelSize())
                continue;
            const qreal advance = metrics.horizontalAdvance(model.index(row, 0).data().toString());
            if (advance > widest) {
                widest = advance;
                widestRow = row;
            }
        }
        return widestRow;
    }

    mutable QString WidestFor;
    mutable int WidestAmong = 0;
    mutable int WidestRow = 0;
};

// Qt makes the first entry current as soon as the list takes the focus, without picking it, and
// a screen reader then speaks that entry as the one chosen; so the list takes the focus with no
// entry current until one is picked. Until then, Up, Down, Home, Page Up and Page Down pick the
// first region, End the last, and a letter is looked for from the top. Once one has been
// picked, the keys move from the current entry, also after it has been deselected again
// (Ctrl+click, Ctrl+Space).
class RegionList : public QListWidget
{
public:
    explicit RegionList(QWidget *parent = nullptr)
        : QListWidget(parent)
    {
        setItemDelegate(new EntryDelegate(this));
        setUniformItemSizes(true);
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        static constexpr int towardsTop[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_Home, Qt::Key_PageUp,
                                             Qt::Key_PageDown};
        const int key = event->key();
        const bool fromNowhere = event->modifiers() == Qt::NoModifier && !Picked && count() > 0;
        // The classic algorithm: the browser build's C++ library (emscripten's) lacks the
        // range ones.
        if (fromNowhere &&
            (std::count(std::begin(towardsTop), std::end(towardsTop), key) || key == Qt::Key_End)) {
            setCurrentRow(key == Qt::Key_End ? count() - 1 : 0);
            event->accept();
            return;
        }
        QListWidget::keyPressEvent(event);
    }

    void keyboardSearch(const QString &search) override
    {
        if (!Picked)
            selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        QListWidget::keyboardSearch(search);
    }

    // Screen readers take the current entry for the focused control, whether or not the list
    // has the focus; so the list has no current entry while the focus is elsewhere, and gets
    // back the one it had when the focus returns (before Qt would make the first one current).
    void focusOutEvent(QFocusEvent *event) override
    {
        LeftAt = currentIndex();
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        QListWidget::focusOutEvent(event);
    }

    void focusInEvent(QFocusEvent *event) override
    {
        if (LeftAt.isValid())
            selectionModel()->setCurrentIndex(LeftAt, QItemSelectionModel::NoUpdate);
        if (currentIndex().isValid()) {
            QListWidget::focusInEvent(event);
            return;
        }
        // The item view's own handler is what would make the first entry current.
        QAbstractScrollArea::focusInEvent(event); // NOLINT(bugprone-parent-virtual-call)
        viewport()->update();
    }

    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override
    {
        Picked = Picked || !selected.isEmpty();
        QListWidget::selectionChanged(selected, deselected);
    }

    // A finger put on the list may begin a swipe, which scrolls it with the finger, entry by
    // entry, and picks nothing: the entry under a finger is picked only when it is lifted again
    // where it went down, as a tap. A mouse picks on its press, as ever. (Qt's own kinetic
    // scroller is not used: it loses a gesture recogniser of every list it served.)
    void mousePressEvent(QMouseEvent *event) override
    {
        if (!ByFinger(event)) {
            QListWidget::mousePressEvent(event);
            return;
        }
        FingerDown = event->position();
        TopAtDown = verticalScrollBar()->value();
        Swiped = false;
        event->accept();
    }

    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (!ByFinger(event)) {
            QListWidget::mouseMoveEvent(event);
            return;
        }
        event->accept();
        if (!FingerDown)
            return;
        const QPointF moved = event->position() - *FingerDown;
        if (!Swiped && moved.manhattanLength() < QApplication::startDragDistance())
            return;
        Swiped = true;
        const int entry = qMax(1, sizeHintForRow(0));
        verticalScrollBar()->setValue(TopAtDown - qRound(moved.y() / entry));
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (!ByFinger(event)) {
            QListWidget::mouseReleaseEvent(event);
            return;
        }
        const bool tap = FingerDown && !Swiped &&
            (event->position() - *FingerDown).manhattanLength() < QApplication::startDragDistance();
        FingerDown.reset();
        if (tap) {
            QMouseEvent press(QEvent::MouseButtonPress, event->position(), event->globalPosition(),
                              Qt::LeftButton, Qt::LeftButton, event->modifiers(),
                              event->pointingDevice());
            QListWidget::mousePressEvent(&press);
        }
        QListWidget::mouseReleaseEvent(event);
    }

private:
    static bool ByFinger(const QMouseEvent *event)
    {
        return event->pointingDevice() &&
            event->pointingDevice()->type() == QInputDevice::DeviceType::TouchScreen;
    }

    bool Picked = false;
    std::optional<QPointF> FingerDown;
    int TopAtDown = 0;
    bool Swiped = false;
    QPersistentModelIndex LeftAt;
};

} // namespace

Форма2::Форма2(QWidget *parent)
    : QWidget(parent)
    , Комманда3(new PictureButton(QStringLiteral("Скрыть "), u"face_frowning", this))
    , Комманда2(new PictureButton(QStringLiteral("Помощь"), u"face_smiling", this))
    , Комманда1(new PictureButton(QStringLiteral("Обратно"), u"sign_arrow_left", this))
    , Рамка1(new QGroupBox(QStringLiteral("Данные"), this))
    , Label3(new FittingLabel(Рамка1))
    , Label4(new FittingLabel(Рамка1))
    , List1(new RegionList(this))
    , Метка1(new FittingLabel(this))
{
    PrepareForm(this,
                {.Name = QStringLiteral("Форма2"),
                 .Title = QStringLiteral("Список"),
                 .Icon = LoadIcon({QStringLiteral(":/notebook_icon_16.png"),
                                   QStringLiteral(":/notebook_icon_32.png")}),
                 .Frame = {.Left = 3360,
                           .Top = 3075,
                           .Width = 5655,
                           .Height = 4455,
                           .Buttons = TitleBar::CloseOnly,
                           .OnTaskbar = false}});

    Комманда3->setObjectName(QStringLiteral("Комманда3"));
    Комманда3->setGeometry(TwipsRect(2160, 3480, 1335, 855));
    Комманда3->setEnabled(false);

    Комманда2->setObjectName(QStringLiteral("Комманда2"));
    Комманда2->setGeometry(TwipsRect(360, 3480, 1335, 855));

    Комманда1->setObjectName(QStringLiteral("Комманда1"));
    Комманда1->setGeometry(TwipsRect(3960, 3480, 1335, 855));

    // No default button here, but Enter still clicks the button that has the focus, as Space
    // does.
    for (QPushButton *button : {Комманда3, Комманда2, Комманда1})
        button->setAutoDefault(true);

    Рамка1->setObjectName(QStringLiteral("Рамка1"));
    Рамка1->setGeometry(TwipsRect(120, 1680, 5415, 1695));

    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setGeometry(TwipsRect(120, 240, 5175, 615));
    Label3->setAlignment(Qt::AlignCenter);
    SetTextColour(Label3, QPalette::WindowText, QColor(0, 128, 0));
    Label3->setFont(LayoutFont(MsSansSerif, 18, 700));
    Label3->setAccessibleName(QStringLiteral("Выбранный регион"));

    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setGeometry(TwipsRect(1080, 960, 3135, 615));
    Label4->setAlignment(Qt::AlignCenter);
    SetTextColour(Label4, QPalette::WindowText, QColor(192, 0, 0));
    Label4->setFont(LayoutFont(MsSerif, 30, 700));
    Label4->setAccessibleName(QStringLiteral("Код выбранного региона"));

    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(TwipsRect(120, 600, 5415, 1035));
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    List1->setSortingEnabled(false);
    List1->setAccessibleName(QStringLiteral("Регионы"));

    Метка1->setObjectName(QStringLiteral("Метка1"));
    Метка1->setGeometry(TwipsRect(120, 120, 5295, 495));
    SetTextColour(Метка1, QPalette::WindowText, QColor(0, 0, 255));
    SetUpHelp(Метка1,
              QStringLiteral("Выбирайте город или область из спиская, а внизу будет показан код "
                             "где зарегистрирован этот автомобиль. (Зорвельд)"),
              Комманда3);

    FinishForm(this, {List1, Комманда1, Комманда2, Комманда3});

    connect(List1, &QListWidget::itemSelectionChanged, this, &Форма2::List1Click);
    connect(Комманда2, &QPushButton::clicked, this, &Форма2::Комманда2Click);
    connect(Комманда3, &QPushButton::clicked, this, &Форма2::Комманда3Click);
    connect(Комманда1, &QPushButton::clicked, this, &Форма2::Комманда1Click);
}

void Форма2::Форма2Load()
{
    for (const lookup::RegionRow &row : lookup::RegionTable) {
        auto *entry = new QListWidgetItem(ToQString(row.ListName), List1);
        // A screen reader speaks the control with the focus, here the current entry, and not
        // the code label beside it, which never has the focus; so each entry tells its code as
        // its description, spoken with its name whenever it becomes current.
        entry->setData(Qt::AccessibleDescriptionRole,
                       QStringLiteral("Код: ") + ToQString(row.CodeLabel));
    }
}

void Форма2::List1Click()
{
    const QList<QListWidgetItem *> selected = List1->selectedItems();
    if (selected.isEmpty()) {
        Label3->setText(QString());
        return;
    }
    QListWidgetItem *entry = selected.first();
    Label3->setText(entry->text());
    Label4->setText(ToQString(lookup::RowAtPosition(List1->row(entry)).CodeLabel));
}

void Форма2::Комманда2Click()
{
    Метка1->show();
    Комманда3->setEnabled(true);
    Комманда2->setEnabled(false);
}

void Форма2::Комманда3Click()
{
    // "Помощь" takes the focus back from a keyboard user, which would pass on to the list.
    Метка1->hide();
    Комманда2->setEnabled(true);
    HandFocusBack(Комманда3, Комманда2);
    Комманда3->setEnabled(false);
}

void Форма2::Комманда1Click()
{
    SwitchWindow(this, Window::Main);
}
