/*
 * Lays out an inline message bar: icon, text, one button per action, then the close button. The
 * private object holds the child widgets and the current type, while text, word wrap and close
 * button visibility are kept in the children themselves. Changing the type runs applyType(), which
 * sets the background colour and the icon. Actions arrive through Qt's action events, which add
 * and remove the matching buttons.
 */
#include "zmessagewidget.h"

#include "zlocalizedstring.h"

#include <QActionEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QStyle>
#include <QToolButton>

// The widgets are children of the message widget, which deletes them; these pointers do not own
// them.
class ZMessageWidgetPrivate
{
public:
    QLabel *mIcon = nullptr;
    QLabel *mText = nullptr;
    QToolButton *mClose = nullptr;
    QHBoxLayout *mLayout = nullptr;
    ZMessageWidget::MessageType mType = ZMessageWidget::Information;
};

ZMessageWidget::ZMessageWidget(QWidget *parent)
    : ZMessageWidget(QString(), parent)
{
}

ZMessageWidget::ZMessageWidget(const QString &text, QWidget *parent)
    : QFrame(parent)
    , d(std::make_unique<ZMessageWidgetPrivate>())
{
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    auto *layout = new QHBoxLayout(this);
    d->mIcon = new QLabel(this);
    d->mText = new QLabel(text, this);
    d->mText->setObjectName(QStringLiteral("messagewidgettext"));
    d->mText->setTextInteractionFlags(Qt::TextBrowserInteraction);
    // With this off, QLabel emits linkActivated for a clicked link instead of opening it, and the
    // signal is forwarded below so the owner decides what a link does.
    d->mText->setOpenExternalLinks(false);
    d->mClose = new QToolButton(this);
    d->mClose->setObjectName(QStringLiteral("messagewidgetclose"));
    d->mClose->setAutoRaise(true);
    d->mClose->setIcon(QIcon::fromTheme(QStringLiteral("dialog-close")));
    d->mClose->setToolTip(i18n("Close message"));
    layout->addWidget(d->mIcon, 0, Qt::AlignTop);
    layout->addWidget(d->mText, 1);
    layout->addWidget(d->mClose, 0, Qt::AlignTop);
    d->mLayout = layout;
    connect(d->mText, &QLabel::linkActivated, this, &ZMessageWidget::linkActivated);
    connect(d->mText, &QLabel::linkHovered, this, &ZMessageWidget::linkHovered);
    connect(d->mClose, &QToolButton::clicked, this, &ZMessageWidget::animatedHide);
    // Comes last because it draws into mIcon, which must exist by then.
    applyType();
}

ZMessageWidget::~ZMessageWidget() = default;

QString ZMessageWidget::text() const
{
    return d->mText->text();
}

void ZMessageWidget::setText(const QString &text)
{
    d->mText->setText(text);
}

ZMessageWidget::MessageType ZMessageWidget::messageType() const
{
    return d->mType;
}

void ZMessageWidget::setMessageType(MessageType type)
{
    d->mType = type;
    applyType();
}

bool ZMessageWidget::wordWrap() const
{
    return d->mText->wordWrap();
}

void ZMessageWidget::setWordWrap(bool wordWrap)
{
    d->mText->setWordWrap(wordWrap);
}

bool ZMessageWidget::isCloseButtonVisible() const
{
    // Asks whether the button was explicitly hidden. isVisible() would also be false while the
    // message widget itself is not yet on screen.
    return !d->mClose->isHidden();
}

void ZMessageWidget::setCloseButtonVisible(bool visible)
{
    d->mClose->setVisible(visible);
}

// The signal is sent before this returns, so directly connected slots run inside the call; connect
// them beforehand.
void ZMessageWidget::animatedShow()
{
    show();
    Q_EMIT showAnimationFinished();
}

void ZMessageWidget::animatedHide()
{
    hide();
    Q_EMIT hideAnimationFinished();
}

// Keeps the row of buttons in step with the widget's actions. With icon, text and close at 0, 1
// and 2, the first action's button goes in at 2 and moves close to 3, where the next one will go.
void ZMessageWidget::actionEvent(QActionEvent *event)
{
    QAction *action = event->action();
    if (event->type() == QEvent::ActionAdded) {
        auto *button = new QToolButton(this);
        button->setDefaultAction(action);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        // In the order added, between the text and the close button.
        d->mLayout->insertWidget(d->mLayout->indexOf(d->mClose), button, 0, Qt::AlignTop);
    } else if (event->type() == QEvent::ActionRemoved) {
        // The search returns a separate list, so deleting a button does not disturb the loop. It
        // stays with direct children to leave out tool buttons nested deeper.
        const QList<QToolButton *> buttons = findChildren<QToolButton *>(QString(), Qt::FindDirectChildrenOnly);
        for (QToolButton *button : buttons) {
            // The close button is a direct QToolButton child too, but belongs to no action and
            // must stay.
            if (button != d->mClose && button->defaultAction() == action) {
                delete button;
            }
        }
    }
    QFrame::actionEvent(event);
}

// Turns the current type into a background colour and an icon; it must run after each change of
// mType. Information keeps the icon set before the switch.
void ZMessageWidget::applyType()
{
    QColor tint;
    QStyle::StandardPixmap icon = QStyle::SP_MessageBoxInformation;
    switch (d->mType) {
    case Positive:
        tint = QColor(39, 174, 96);
        icon = QStyle::SP_DialogApplyButton;
        break;
    case Information:
        tint = QColor(61, 174, 233);
        break;
    case Warning:
        tint = QColor(246, 116, 0);
        icon = QStyle::SP_MessageBoxWarning;
        break;
    case Error:
        tint = QColor(218, 68, 83);
        icon = QStyle::SP_MessageBoxCritical;
        break;
    }
    // Each channel is four parts window colour and one part tint, in integer arithmetic: a window
    // red of 240 with the Positive red of 39 gives (960 + 39) / 5 = 199.
    QPalette pal = palette();
    const QColor base = pal.color(QPalette::Window);
    // A light wash of the kind's colour over the window colour keeps the text readable.
    pal.setColor(QPalette::Window,
                 QColor((base.red() * 4 + tint.red()) / 5, (base.green() * 4 + tint.green()) / 5, (base.blue() * 4 + tint.blue()) / 5));
    setPalette(pal);
    const int extent = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    d->mIcon->setPixmap(style()->standardIcon(icon, nullptr, this).pixmap(extent, extent));
}
