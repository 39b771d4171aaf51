#include "zmessagewidget.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QStyle>
#include <QToolButton>

class ZMessageWidgetPrivate
{
public:
    QLabel *mIcon = nullptr;
    QLabel *mText = nullptr;
    QToolButton *mClose = nullptr;
    ZMessageWidget::MessageType mType = ZMessageWidget::Information;
};

ZMessageWidget::ZMessageWidget(QWidget *parent)
    : QFrame(parent)
    , d(std::make_unique<ZMessageWidgetPrivate>())
{
    setFrameShape(QFrame::StyledPanel);
    auto layout = new QHBoxLayout(this);
    d->mIcon = new QLabel(this);
    d->mText = new QLabel(this);
    d->mText->setWordWrap(true);
    d->mText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    d->mClose = new QToolButton(this);
    d->mClose->setAutoRaise(true);
    d->mClose->setIcon(QIcon::fromTheme(QStringLiteral("dialog-close"), style()->standardIcon(QStyle::SP_TitleBarCloseButton)));
    d->mClose->setObjectName(QStringLiteral("closebutton"));
    layout->addWidget(d->mIcon);
    layout->addWidget(d->mText, 1);
    layout->addWidget(d->mClose, 0, Qt::AlignTop);
    connect(d->mClose, &QToolButton::clicked, this, &ZMessageWidget::animatedHide);
    setMessageType(Information);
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
    QStyle::StandardPixmap pixmap = QStyle::SP_MessageBoxInformation;
    QString name = QStringLiteral("dialog-information");
    if (type == Warning) {
        pixmap = QStyle::SP_MessageBoxWarning;
        name = QStringLiteral("dialog-warning");
    } else if (type == Error) {
        pixmap = QStyle::SP_MessageBoxCritical;
        name = QStringLiteral("dialog-error");
    } else if (type == Positive) {
        name = QStringLiteral("dialog-ok");
    }
    const int size = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    d->mIcon->setPixmap(QIcon::fromTheme(name, style()->standardIcon(pixmap)).pixmap(size, size));
}

bool ZMessageWidget::isCloseButtonVisible() const
{
    return !d->mClose->isHidden();
}

void ZMessageWidget::setCloseButtonVisible(bool visible)
{
    d->mClose->setVisible(visible);
}

void ZMessageWidget::animatedShow()
{
    show();
}

void ZMessageWidget::animatedHide()
{
    hide();
}
