/*
 * Implements the three abstract inputs with a plain QLineEdit each, built by one shared helper.
 * Text goes straight to and from that edit, and its change signal is passed on as the widget's
 * own. The address input also keeps a verdict on its text, updated on each change, and colours the
 * edit by it. The colouring waits until the widget is first shown.
 */
#include "fallbackwidgets_p.h"

#include "zlineediteventhandler.h"
#include "zlocalizedstring.h"
#include "zstatefulbrush.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>

namespace ZSieveUi
{
namespace
{
// The layout and the edit become children of owner, which deletes them. Both object names are the
// same in all three widgets.
QLineEdit *addLineEdit(QWidget *owner)
{
    auto *layout = new QHBoxLayout(owner);
    layout->setObjectName(QStringLiteral("mainlayout"));
    layout->setContentsMargins({});
    auto *lineEdit = new QLineEdit(owner);
    lineEdit->setObjectName(QStringLiteral("lineedit"));
    ZLineEditEventHandler::catchReturnKey(lineEdit);
    layout->addWidget(lineEdit);
    return lineEdit;
}
}

RegexpEditorLineEdit::RegexpEditorLineEdit(QWidget *parent)
    : AbstractRegexpEditorLineEdit(parent)
    , mLineEdit(addLineEdit(this))
{
    connect(mLineEdit, &QLineEdit::textChanged, this, &RegexpEditorLineEdit::textChanged);
}

RegexpEditorLineEdit::~RegexpEditorLineEdit() = default;

void RegexpEditorLineEdit::setRegexpMode(bool regexpMode)
{
    // A plain line edit treats both modes alike.
    Q_UNUSED(regexpMode)
}

void RegexpEditorLineEdit::setCode(const QString &str)
{
    mLineEdit->setText(str);
}

QString RegexpEditorLineEdit::code() const
{
    return mLineEdit->text();
}

void RegexpEditorLineEdit::setClearButtonEnabled(bool enabled)
{
    mLineEdit->setClearButtonEnabled(enabled);
}

void RegexpEditorLineEdit::setPlaceholderText(const QString &text)
{
    mLineEdit->setPlaceholderText(text);
}

MoveImapFolderWidget::MoveImapFolderWidget(QWidget *parent)
    : AbstractMoveImapFolderWidget(parent)
    , mLineEdit(addLineEdit(this))
{
    mLineEdit->setClearButtonEnabled(true);
    mLineEdit->setPlaceholderText(i18nc("@info:placeholder", "Define Folder"));
    connect(mLineEdit, &QLineEdit::textChanged, this, &MoveImapFolderWidget::textChanged);
}

MoveImapFolderWidget::~MoveImapFolderWidget() = default;

void MoveImapFolderWidget::setText(const QString &str)
{
    mLineEdit->setText(str);
}

QString MoveImapFolderWidget::text() const
{
    return mLineEdit->text();
}

void MoveImapFolderWidget::setSieveImapAccountSettings(const ZSieveCore::SieveImapAccountSettings &account)
{
    // This input offers no folder list, so the account makes no difference.
    Q_UNUSED(account)
}

AddressLineEdit::AddressLineEdit(QWidget *parent)
    : AbstractSelectEmailLineEdit(parent)
    , mLineEdit(addLineEdit(this))
{
    mLineEdit->setClearButtonEnabled(true);
    mLineEdit->setPlaceholderText(i18nc("@info:placeholder", "Define Email Address…"));
    // Focus events of the inner edit go to that edit and not to this widget, hence the filter.
    mLineEdit->installEventFilter(this);
    connect(mLineEdit, &QLineEdit::textChanged, this, [this]() {
        // Comes before the signal, so that a receiver calling isValid() gets the verdict on the
        // new text.
        verifyAddress();
        Q_EMIT valueChanged();
    });
    // The edit starts empty and has sent no change signal, so the first verdict is made here: not
    // valid.
    verifyAddress();
}

AddressLineEdit::~AddressLineEdit() = default;

void AddressLineEdit::setText(const QString &str)
{
    mLineEdit->setText(str);
}

QString AddressLineEdit::text() const
{
    return mLineEdit->text();
}

bool AddressLineEdit::isValid() const
{
    return !mIncorrectEmail;
}

bool AddressLineEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == mLineEdit && event->type() == QEvent::FocusOut) {
        verifyAddress();
    }
    // Passes the event on, so the edit still handles its own loss of focus.
    return AbstractSelectEmailLineEdit::eventFilter(watched, event);
}

void AddressLineEdit::showEvent(QShowEvent *event)
{
    // Applies the verdict that verifyAddress() held back while the widget was not visible.
    showVerdict();
    AbstractSelectEmailLineEdit::showEvent(event);
}

void AddressLineEdit::verifyAddress()
{
    const QString text = mLineEdit->text();
    // Looks for an @ and nothing more: "a@b" counts as valid, "ab" and the empty text do not.
    mIncorrectEmail = text.isEmpty() || !text.contains(QLatin1Char('@'));
    // A style sheet costs more than the rest of the edit: a row filled before it is seen
    // gets the colour of its final text only.
    if (mVerdictShown || isVisible()) {
        showVerdict();
    }
}

void AddressLineEdit::showVerdict()
{
    // Stays set, so later changes are coloured at once even while the widget is hidden.
    mVerdictShown = true;
    // Built on first use and then kept for this widget.
    if (mNegativeBackground.isEmpty()) {
        const QColor color = ZStatefulBrush(ZColorScheme::View, ZColorScheme::NegativeBackground).brush(palette()).color();
        mNegativeBackground = QStringLiteral("QLineEdit{ background-color:%1 }").arg(color.name());
    }
    const QString sheet = mIncorrectEmail ? mNegativeBackground : QString();
    // Setting a style sheet is costly, so typing that leaves the verdict unchanged does not set it
    // again. An empty sheet takes the colour away.
    if (mLineEdit->styleSheet() != sheet) {
        mLineEdit->setStyleSheet(sheet);
    }
}
}
