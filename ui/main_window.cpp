// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

#include "main_window.h"

#include "fitting_label.h"
#include "fonts.h"
#include "light_surface.h"
#include "lookup/resolve_query.h"
#include "picture_button.h"
#include "pictures.h"
#include "switch_window.h"
#include "text_colour.h"
#include "text_fit.h"
#include "twips.h"
#include "utf16_text.h"
#include "window_frame.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyleHints>

#include <initializer_list>

namespace {

// The longest text T takes; a longer paste is cut to it. Qt 6.4's line edit measures its whole
// text again at every repaint, so the time it takes to answer a key grows with the text: on the
// display tests' desktop a key is drawn within 100 ms up to about this length (the paste
// benchmark gives the figures).
constexpr int LongestQuery = 131072;

// Beyond this length, far more than anyone types, the cursor stops blinking: each blink would
// repaint, and so measure, the whole text, and keep the processor busy while nothing happens.
constexpr int LongestBlinkingQuery = 4096;

// The text box for the query. Qt cuts a paste longer than the room left in it one character at
// a time, copying the rest of the paste at each (a second for a long paste); a paste that does
// not fit is therefore cut here first, and given to Qt as one that does.
class QueryBox : public QLineEdit
{
public:
    explicit QueryBox(QWidget *parent)
        : QLineEdit(parent)
    {
        setMaxLength(LongestQuery);
        connect(this, &QLineEdit::textChanged, this, &QueryBox::TextChanged);
    }

    ~QueryBox() override { Blink(true); }

    QueryBox(const QueryBox &) = delete;
    QueryBox &operator=(const QueryBox &) = delete;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->matches(QKeySequence::Paste) && PasteCut(QClipboard::Clipboard)) {
            event->accept();
            return;
        }
        QLineEdit::keyPressEvent(event);
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The middle button pastes the X selection, as Qt's own handler would.
        if (event->button() == Qt::MiddleButton &&
            QGuiApplication::clipboard()->supportsSelection()) {
            deselect();
            if (PasteCut(QClipboard::Selection)) {
                event->accept();
                return;
            }
        }
        QLineEdit::mouseReleaseEvent(event);
    }

    void contextMenuEvent(QContextMenuEvent *event) override
    {
        QMenu *menu = createStandardContextMenu();
        // Qt's menu item "Вставить" is the one wired to paste(), by name.
        for (QAction *action : menu->actions()) {
            if (disconnect(action, SIGNAL(triggered()), this, SLOT(paste())))
                connect(action, &QAction::triggered, this, &QueryBox::PasteFromMenu);
        }
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(event->globalPos());
    }

private:
    // Inserts the clipboard's text cut to the room there is, when it is longer; false, doing
    // nothing, when it fits and Qt's own paste can take it.
    bool PasteCut(QClipboard::Mode mode)
    {
        if (isReadOnly())
            return false;
        const QString pasted = QGuiApplication::clipboard()->text(mode);
        const qsizetype room = maxLength() - text().size() + selectedText().size();
        if (pasted.size() <= room)
            return false;
        if (!hasSelectedText())
            EndUndoStep();
        insert(pasted.left(room));
        EndUndoStep();
        return true;
    }

    // A paste is an undo step of its own, apart from the typing before and after it, as in Qt's
    // own paste. Qt ends a step whenever the cursor moves.
    void EndUndoStep()
    {
        const int cursor = cursorPosition();
        if (text().isEmpty())
            return;
        setCursorPosition(cursor > 0 ? cursor - 1 : cursor + 1);
        setCursorPosition(cursor);
    }

    void PasteFromMenu()
    {
        if (!PasteCut(QClipboard::Clipboard))
            paste();
    }

    void TextChanged(const QString &text) { Blink(text.size() <= LongestBlinkingQuery); }

    // The flash time is the application's; only one main window is ever open, and it gives the
    // desktop's period back as soon as its text is short again or it closes.
    void Blink(bool blinking)
    {
        QStyleHints *hints = QGuiApplication::styleHints();
        if (!blinking && StoppedPeriod == 0) {
            StoppedPeriod = hints->cursorFlashTime();
            hints->setCursorFlashTime(0);
        } else if (blinking && StoppedPeriod != 0) {
            hints->setCursorFlashTime(StoppedPeriod);
            StoppedPeriod = 0;
        }
    }

    int StoppedPeriod = 0;
};

// Screen readers speak a change of the focused control's description, not a change elsewhere in
// the window; the focus stays where the query was asked from, in the text box or on the button,
// while the answer shows in its label. Both carry the last answer so.
void AnnounceAnswer(const QString &answer, std::initializer_list<QWidget *> askedFrom)
{
    const QString said = QStringLiteral("Ответ: ") + answer;
    for (QWidget *control : askedFrom)
        control->setAccessibleDescription(said);
}

} // namespace

Форма1::Форма1(QWidget *parent)
    : QWidget(parent)
    , Комманда5(new PictureButton(QStringLiteral("Скрыть "), u"bulb_unlit", this))
    , Комманда4(new PictureButton(QStringLiteral("Помощь"), u"bulb_lit", this))
    , Комманда3(new PictureButton(QStringLiteral("О программе"), u"app_icon_32", this))
    , Комманда1(new PictureButton(QStringLiteral("Список"), u"sign_arrow_right", this))
    , Комманда2(new QPushButton(QStringLiteral("Показать"), this))
    , T(new QueryBox(this))
    , Рамка1(new QGroupBox(QStringLiteral("Данные"), this))
    , M(new FittingLabel(Рамка1))
    , Изображение2(new QLabel(this))
    , Изображение1(new QLabel(this))
    , Метка1(new FittingLabel(this))
{
    setObjectName(QStringLiteral("Форма1"));
    setWindowTitle(QStringLiteral("Nomerograf 2.0"));
    setWindowIcon(
        LoadIcon({QStringLiteral(":/app_icon_16.png"), QStringLiteral(":/app_icon_32.png")}));
    ApplyWindowFrame(this,
                     {.Left = 3615,
                      .Top = 3330,
                      .Width = 5550,
                      .Height = 4110,
                      .Buttons = TitleBar::MenuAndClose,
                      .OnTaskbar = true});
    KeepSurfaceLight(this);

    Комманда5->setObjectName(QStringLiteral("Комманда5"));
    Комманда5->setGeometry(TwipsRect(480, 3120, 1335, 855));
    Комманда5->hide();
    // Spoken without the caption's trailing space.
    Комманда5->setAccessibleName(QStringLiteral("Скрыть"));

    Комманда4->setObjectName(QStringLiteral("Комманда4"));
    Комманда4->setGeometry(TwipsRect(480, 3120, 1335, 855));

    Комманда3->setObjectName(QStringLiteral("Комманда3"));
    Комманда3->setGeometry(TwipsRect(2160, 3120, 1335, 855));

    Комманда1->setObjectName(QStringLiteral("Комманда1"));
    Комманда1->setGeometry(TwipsRect(3960, 3120, 1335, 855));

    Комманда2->setObjectName(QStringLiteral("Комманда2"));
    Комманда2->setGeometry(TwipsRect(3600, 960, 1695, 375));
    Комманда2->setDefault(true);

    // Enter clicks whichever button has the focus, as in a dialog; outside a dialog Qt leaves
    // this off unless asked.
    const QList<QPushButton *> buttons = {Комманда5, Комманда4, Комманда3, Комманда1, Комманда2};
    for (QPushButton *button : buttons)
        button->setAutoDefault(true);

    T->setObjectName(QStringLiteral("T"));
    T->setGeometry(TwipsRect(240, 960, 3135, 315));
    T->setAccessibleName(QStringLiteral("Код или название региона"));

    Рамка1->setObjectName(QStringLiteral("Рамка1"));
    Рамка1->setGeometry(TwipsRect(120, 1440, 5295, 1575));

    M->setObjectName(QStringLiteral("M"));
    M->setGeometry(TwipsRect(120, 480, 5055, 975));
    M->setAlignment(Qt::AlignCenter);
    SetTextColour(M, QPalette::WindowText, QColor(0, 0, 255));
    M->setFont(LayoutFont(MsSerif, 18.75, 500));
    M->setAccessibleName(QStringLiteral("Ответ"));

    Изображение2->setObjectName(QStringLiteral("Изображение2"));
    Изображение2->setGeometry(TwipsRect(3360, -240, 1920, 1140));
    ShowPicture(Изображение2, {QStringLiteral(":/minivan.gif"), QStringLiteral(":/minivan@2x.gif")},
                QStringLiteral("Фотография минивэна"));

    Изображение1->setObjectName(QStringLiteral("Изображение1"));
    Изображение1->setGeometry(TwipsRect(240, 0, 1875, 930));
    ShowPicture(Изображение1, {QStringLiteral(":/sedan.gif"), QStringLiteral(":/sedan@2x.gif")},
                QStringLiteral("Фотография серебристого седана сбоку"));

    Метка1->setObjectName(QStringLiteral("Метка1"));
    Метка1->setGeometry(TwipsRect(120, 240, 5055, 495));
    Метка1->setAlignment(Qt::AlignCenter);
    SetTextColour(Метка1, QPalette::WindowText, QColor(255, 0, 0));
    Метка1->setText(QStringLiteral("Впишите в строку город область или номер где "
                                   "зарегистрирован этот автомобиль а вам покажется обратная "
                                   "информация."));
    Метка1->hide();

    FitFixedTexts(this);

    setTabOrder(T, Комманда2);
    setTabOrder(Комманда2, Комманда1);
    setTabOrder(Комманда1, Комманда3);
    setTabOrder(Комманда3, Комманда4);
    setTabOrder(Комманда4, Комманда5);
    T->setFocus();

    connect(qApp, &QApplication::focusChanged, this, &Форма1::FocusChanged);
    connect(Комманда2, &QPushButton::clicked, this, &Форма1::Комманда2Click);
    connect(Комманда4, &QPushButton::clicked, this, &Форма1::Комманда4Click);
    connect(Комманда5, &QPushButton::clicked, this, &Форма1::Комманда5Click);
    connect(Комманда1, &QPushButton::clicked, this, &Форма1::Комманда1Click);
    connect(Комманда3, &QPushButton::clicked, this, &Форма1::Комманда3Click);
}

Форма1::~Форма1()
{
    // Tearing the window down moves the focus once more, after this object has stopped being a
    // Форма1; the handler must not see that.
    disconnect(qApp, &QApplication::focusChanged, this, &Форма1::FocusChanged);
}

void Форма1::keyPressEvent(QKeyEvent *event)
{
    // Reached only by an Enter no focused button took, so it belongs to the default button.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        Комманда2->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Форма1::FocusChanged(QWidget *, QWidget *now)
{
    // As in a dialog: a focused button is the one Enter presses and is drawn as the default, so
    // "Показать" gives up its default look meanwhile and takes it back when the focus moves on
    // (Qt would otherwise draw two defaults, and drop the look for good once "Показать" itself
    // had the focus).
    auto *button = qobject_cast<QPushButton *>(now);
    const bool otherButton = button && button != Комманда2 && button->window() == this;
    if (!now || now->window() == this)
        Комманда2->setDefault(!otherButton);
}

void Форма1::Комманда2Click()
{
    if (const auto answer = lookup::ResolveQuery(ToUtf16(T->text()))) {
        M->setText(ToQString(*answer));
        T->setText(QString());
        AnnounceAnswer(ToQString(*answer), {T, Комманда2});
    }
}

void Форма1::Комманда4Click()
{
    Метка1->show();
    Комманда5->show();
    Изображение1->hide();
    Изображение2->hide();
    Комманда4->hide();
}

void Форма1::Комманда5Click()
{
    Метка1->hide();
    Комманда5->hide();
    Изображение1->show();
    Изображение2->show();
    Комманда4->show();
}

void Форма1::Комманда1Click()
{
    SwitchWindow(this, Window::List);
}

void Форма1::Комманда3Click()
{
    SwitchWindow(this, Window::About);
}
