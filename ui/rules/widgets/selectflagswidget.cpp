/*
 * Lets the user tick mail flags in a modal dialog and keeps the choice as Sieve list text in a
 * read-only line edit. That text is the outer widget's only record of the choice: code() returns
 * it as it stands, and each click builds a new dialog, fills it from the text and writes the
 * ticked flags back if it is accepted. List and dialog work on values with a doubled backslash,
 * while the outer setFlags() takes them with a single one.
 */
#include "selectflagswidget.h"

#include "scripttextutil.h"
#include "zlineediteventhandler.h"
#include "zlocalizedstring.h"
#include "zmodaldialog.h"
#include "zwindowstatesaver.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace ZSieveUi
{
namespace
{
constexpr int kFlagRole = Qt::UserRole + 1;
}

SelectFlagsListWidget::SelectFlagsListWidget(QWidget *parent)
    : QListWidget(parent)
{
    // The C++ literal escapes each backslash, so the four typed here are two in memory, the form a
    // flag has inside a quoted Sieve string.
    const std::pair<QString, QString> flags[] = {{i18n("Deleted"), QStringLiteral("\\\\Deleted")},
                                                 {i18n("Answered"), QStringLiteral("\\\\Answered")},
                                                 {i18n("Flagged"), QStringLiteral("\\\\Flagged")},
                                                 {i18n("Seen"), QStringLiteral("\\\\Seen")},
                                                 {i18n("Draft"), QStringLiteral("\\\\Draft")}};
    for (const auto &[label, value] : flags) {
        auto *item = new QListWidgetItem(label, this);
        item->setData(kFlagRole, value);
        item->setCheckState(Qt::Unchecked);
    }
}

SelectFlagsListWidget::~SelectFlagsListWidget() = default;

void SelectFlagsListWidget::setFlags(const QStringList &list)
{
    // Only ticks, never unticks: a second call adds to the first. The dialog gets an exact
    // selection because its list is new and the constructor left each item unchecked. A value that
    // matches no item is passed over.
    for (int i = 0; i < count(); ++i) {
        QListWidgetItem *it = item(i);
        if (list.contains(it->data(kFlagRole).toString())) {
            it->setCheckState(Qt::Checked);
        }
    }
}

QStringList SelectFlagsListWidget::flags() const
{
    // The result follows the order of the items, not the order of ticking: Seen ticked before
    // Deleted still comes after it.
    QStringList result;
    for (int i = 0; i < count(); ++i) {
        const QListWidgetItem *it = item(i);
        if (it->checkState() == Qt::Checked) {
            result << it->data(kFlagRole).toString();
        }
    }
    return result;
}

SelectFlagsListDialog::SelectFlagsListDialog(QWidget *parent)
    : QDialog(parent)
    , mListWidget(new SelectFlagsListWidget(this))
{
    setWindowTitle(i18nc("@title:window", "Flags"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(mListWidget);
    auto *buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton *okButton = buttonBox->button(QDialogButtonBox::Ok);
    okButton->setDefault(true);
    okButton->setShortcut(Qt::CTRL | Qt::Key_Return);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttonBox);
    okButton->setFocus();
    new ZWindowStateSaver(this, QStringLiteral("SelectFlagsListDialog"), QSize(300, 200));
}

SelectFlagsListDialog::~SelectFlagsListDialog() = default;

void SelectFlagsListDialog::setFlags(const QStringList &list)
{
    mListWidget->setFlags(list);
}

QStringList SelectFlagsListDialog::flags() const
{
    return mListWidget->flags();
}

SelectFlagsWidget::SelectFlagsWidget(QWidget *parent)
    : QWidget(parent)
    , mEdit(new QLineEdit(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins({});
    ZLineEditEventHandler::catchReturnKey(mEdit);
    mEdit->setReadOnly(true);
    mEdit->setPlaceholderText(i18nc("@info:placeholder", "Click on button for selecting flags…"));
    // textChanged also fires for setText(), so setFlags() and an accepted dialog both lead to
    // valueChanged, but only if the text really differs.
    connect(mEdit, &QLineEdit::textChanged, this, &SelectFlagsWidget::valueChanged);
    layout->addWidget(mEdit);
    auto *selectFlags = new QToolButton(this);
    selectFlags->setText(i18n("…"));
    selectFlags->setToolTip(i18nc("@info:tooltip", "Select Flags"));
    connect(selectFlags, &QToolButton::clicked, this, &SelectFlagsWidget::selectFlags);
    layout->addWidget(selectFlags);
}

SelectFlagsWidget::~SelectFlagsWidget() = default;

void SelectFlagsWidget::selectFlags()
{
    // The dialog can be destroyed while its event loop runs, for instance along with its parent.
    // The QPointer is then null, the check after exec() skips the members of this widget, and the
    // delete does nothing.
    QPointer<SelectFlagsListDialog> dialog = new SelectFlagsListDialog(this);
    dialog->setFlags(ScriptTextUtil::listFromText(mEdit->text()));
    if (ZModalDialog::exec(dialog) == QDialog::Accepted && dialog) {
        const QStringList flags = dialog->flags();
        // The values already carry their doubled backslash.
        mEdit->setText(flags.isEmpty() ? QString() : ScriptTextUtil::quotedList(flags, true, false));
    }
    delete dialog;
}

void SelectFlagsWidget::setFlags(const QStringList &flags)
{
    // No flags is no list: "[ ];" is no valid argument.
    mEdit->setText(flags.isEmpty() ? QString() : ScriptTextUtil::quotedList(flags, true, true));
}

QString SelectFlagsWidget::code() const
{
    return mEdit->text();
}
}
