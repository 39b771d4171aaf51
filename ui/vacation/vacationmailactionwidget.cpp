/*
 * Keeps a stack of three pages, an empty one, a folder selector and an address edit, and shows the
 * one that fits a mail action. pageFor turns the action into a stack index, and
 * updateForMailAction and setMailAction both switch the stack by it. mailActionRecipient then
 * reads from whichever page is current, so the stack index is the state these methods share. Edits
 * in the folder and address fields are passed on as wasChanged.
 */
#include "vacationmailactionwidget.h"

#include "abstractmoveimapfolderwidget.h"
#include "abstractselectemaillineedit.h"
#include "scripttextutil.h"

#include <QHBoxLayout>
#include <QStackedWidget>

using namespace ZSieveUi;
using ZSieveCore::VacationUtils::MailAction;

namespace ZSieveUi
{
class VacationMailActionWidgetPrivate
{
public:
    // The values are stack indexes, so the constructor must add its pages in this order: empty,
    // folder, address.
    enum Page { EmptyPage = 0, FolderPage = 1, AddressPage = 2 };

    static Page pageFor(MailAction action)
    {
        switch (action) {
        case ZSieveCore::VacationUtils::Redirect:
        case ZSieveCore::VacationUtils::CopyTo:
            return AddressPage;
        case ZSieveCore::VacationUtils::Keep:
        case ZSieveCore::VacationUtils::Discard:
            break;
        }
        // Keep and Discard end here, and so would a value the switch does not list, which then
        // gets the empty page.
        return EmptyPage;
    }

    QStackedWidget *mStackedWidget = nullptr;
    AbstractMoveImapFolderWidget *mMoveImapFolderWidget = nullptr;
    AbstractSelectEmailLineEdit *mSelectEmailLineEdit = nullptr;
    QWidget *mEmptyPage = nullptr;
};
}

VacationMailActionWidget::VacationMailActionWidget(QWidget *parent)
    : QWidget(parent)
    , d(std::make_unique<VacationMailActionWidgetPrivate>())
{
    auto mainLayout = new QHBoxLayout(this);
    mainLayout->setObjectName(QStringLiteral("mainlayout"));
    mainLayout->setContentsMargins({});
    d->mStackedWidget = new QStackedWidget(this);
    d->mStackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    mainLayout->addWidget(d->mStackedWidget);

    d->mEmptyPage = new QWidget(this);
    d->mEmptyPage->setObjectName(QStringLiteral("mailActionRecipient"));
    d->mStackedWidget->addWidget(d->mEmptyPage);

    // Kept for the account's folders, although no action shows it: a redirect cannot name one.
    d->mMoveImapFolderWidget = ScriptTextUtil::makeFolderSelector();
    d->mMoveImapFolderWidget->setObjectName(QStringLiteral("moveImapFolderWidget"));
    connect(d->mMoveImapFolderWidget, &AbstractMoveImapFolderWidget::textChanged, this, &VacationMailActionWidget::wasChanged);
    d->mStackedWidget->addWidget(d->mMoveImapFolderWidget);

    d->mSelectEmailLineEdit = ScriptTextUtil::makeAddressEdit();
    d->mSelectEmailLineEdit->setObjectName(QStringLiteral("selectEmailLineEdit"));
    d->mSelectEmailLineEdit->setMultiSelection(false);
    connect(d->mSelectEmailLineEdit, &AbstractSelectEmailLineEdit::valueChanged, this, &VacationMailActionWidget::wasChanged);
    d->mStackedWidget->addWidget(d->mSelectEmailLineEdit);

    d->mStackedWidget->setCurrentIndex(VacationMailActionWidgetPrivate::EmptyPage);
    setEnabled(false);
}

VacationMailActionWidget::~VacationMailActionWidget() = default;

// Leaves the address text alone. Going from Redirect to Keep moves from index 2 to 0 and disables
// the widget; going back to Redirect shows the address typed before.
void VacationMailActionWidget::updateForMailAction(MailAction action)
{
    const auto page = VacationMailActionWidgetPrivate::pageFor(action);
    setEnabled(page != VacationMailActionWidgetPrivate::EmptyPage);
    d->mStackedWidget->setCurrentIndex(page);
}

// The recipient reaches the edit only if the action has the address page; with Keep or Discard it
// is ignored.
void VacationMailActionWidget::setMailAction(MailAction action, const QString &recipient)
{
    const auto page = VacationMailActionWidgetPrivate::pageFor(action);
    d->mStackedWidget->setCurrentIndex(page);
    if (page == VacationMailActionWidgetPrivate::AddressPage) {
        d->mSelectEmailLineEdit->setText(recipient);
    }
}

// The page shown decides which field is read, so an address left over in the edit is not returned
// after a switch to Keep. valid is written only while the address edit is current; the caller must
// set it to true beforehand.
QString VacationMailActionWidget::mailActionRecipient(bool &valid) const
{
    const QWidget *current = d->mStackedWidget->currentWidget();
    if (current == d->mSelectEmailLineEdit) {
        valid = d->mSelectEmailLineEdit->isValid();
        return d->mSelectEmailLineEdit->text();
    }
    if (current == d->mMoveImapFolderWidget) {
        return d->mMoveImapFolderWidget->text();
    }
    return {};
}

void VacationMailActionWidget::setSieveImapAccountSettings(const ZSieveCore::SieveImapAccountSettings &account)
{
    d->mMoveImapFolderWidget->setSieveImapAccountSettings(account);
}
