#include "multiimapvacationdialog.h"
#include "vacationpagewidget.h"

#include "multiimapvacationmanager.h"
#include "searchserverwithvacationsupportjob.h"
#include "util.h"
#include "vacationcreatescriptjob.h"
#include "zguiitem.h"
#include "zlocalizedstring.h"
#include "zmessagebox.h"
#include "zwindowstatesaver.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace ZSieveUi;

namespace ZSieveUi
{
class MultiImapVacationDialogPrivate
{
public:
    explicit MultiImapVacationDialogPrivate(MultiImapVacationDialog *dialog)
        : q(dialog)
    {
    }

    void slotAccountsFound(const QMap<QString, ZSieveCore::Util::AccountInfo> &info);
    void createPage(const QString &serverName, const ZSieveCore::Util::AccountInfo &info);
    void slotOkClicked();
    void slotCancelClicked();
    void slotRestoreDefaults();
    QList<VacationPageWidget *> pages() const;
    bool anyPageChanged() const;
    bool cancelConfirmed();

    MultiImapVacationDialog *const q;
    QList<ZSieveCore::VacationCreateScriptJob *> mListCreateJob;
    QDialogButtonBox *mButtonBox = nullptr;
    QTabWidget *mTabWidget = nullptr;
    QStackedWidget *mStackedWidget = nullptr;
    ZSieveCore::MultiImapVacationManager *mVacationManager = nullptr;
    // An account asked for before the pages existed.
    QString mPendingServerName;
    bool mAccountsFound = false;
};
}

MultiImapVacationDialog::MultiImapVacationDialog(ZSieveCore::MultiImapVacationManager *manager, QWidget *parent)
    : QDialog(parent)
    , d(std::make_unique<MultiImapVacationDialogPrivate>(this))
{
    d->mVacationManager = manager;
    setWindowTitle(i18n("Configure \"Out of Office\" Replies"));

    auto layout = new QVBoxLayout(this);
    d->mStackedWidget = new QStackedWidget(this);
    d->mStackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    layout->addWidget(d->mStackedWidget);

    d->mTabWidget = new QTabWidget(this);
    d->mTabWidget->setObjectName(QStringLiteral("tabWidget"));
    d->mStackedWidget->addWidget(d->mTabWidget);

    auto noServerPage = new QWidget(this);
    auto noServerLayout = new QVBoxLayout(noServerPage);
    auto noServer = new QLabel(i18n("Postwick's Out of Office Reply functionality relies on server-side filtering. You have not yet configured an IMAP server for this. "
                                    "You can do this on the \"Filtering\" tab of the IMAP account configuration."),
                               noServerPage);
    noServer->setObjectName(QStringLiteral("noServerLabel"));
    noServer->setWordWrap(true);
    noServer->setAlignment(Qt::AlignCenter);
    QFont font = noServer->font();
    font.setWeight(QFont::Bold);
    font.setPointSize(font.pointSize() + 2);
    noServer->setFont(font);
    noServerLayout->addWidget(noServer);
    d->mStackedWidget->addWidget(noServerPage);
    d->mStackedWidget->setCurrentIndex(0);

    d->mButtonBox = new QDialogButtonBox(this);
    d->mButtonBox->setObjectName(QStringLiteral("mButtonBox"));
    layout->addWidget(d->mButtonBox);

    auto search = new ZSieveCore::SearchServerWithVacationSupportJob(this);
    search->setPasswordProvider(manager->passwordProvider());
    connect(search, &ZSieveCore::SearchServerWithVacationSupportJob::searchServerWithVacationSupportFinished, this, [this](const QMap<QString, ZSieveCore::Util::AccountInfo> &info) {
        d->slotAccountsFound(info);
    });
    search->start();

    new ZWindowStateSaver(this, QStringLiteral("MultiImapVacationDialog"), QSize(600, 400));
}

MultiImapVacationDialog::~MultiImapVacationDialog() = default;

void MultiImapVacationDialogPrivate::slotAccountsFound(const QMap<QString, ZSieveCore::Util::AccountInfo> &info)
{
    mAccountsFound = true;
    if (info.isEmpty()) {
        mStackedWidget->setCurrentIndex(1);
        mButtonBox->setStandardButtons(QDialogButtonBox::Close);
        QObject::connect(mButtonBox, &QDialogButtonBox::rejected, q, &MultiImapVacationDialog::cancelClicked);
    } else {
        for (auto it = info.cbegin(); it != info.cend(); ++it) {
            createPage(it.key(), it.value());
        }
        mButtonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::RestoreDefaults);
        QPushButton *okButton = mButtonBox->button(QDialogButtonBox::Ok);
        okButton->setDefault(true);
        okButton->setShortcut(Qt::CTRL | Qt::Key_Return);
        QObject::connect(mButtonBox, &QDialogButtonBox::accepted, q, [this]() {
            slotOkClicked();
        });
        QObject::connect(mButtonBox, &QDialogButtonBox::rejected, q, [this]() {
            slotCancelClicked();
        });
        QObject::connect(mButtonBox->button(QDialogButtonBox::RestoreDefaults), &QPushButton::clicked, q, [this]() {
            slotRestoreDefaults();
        });
    }
    if (mTabWidget->count() < 2) {
        mTabWidget->tabBar()->hide();
    }
    if (!mPendingServerName.isEmpty()) {
        q->switchToServerNamePage(std::exchange(mPendingServerName, QString()));
    }
}

void MultiImapVacationDialogPrivate::createPage(const QString &serverName, const ZSieveCore::Util::AccountInfo &info)
{
    auto page = new VacationPageWidget;
    page->setServerUrl(info.url);
    page->setServerName(serverName);
    page->setVacationManager(mVacationManager);
    page->setSieveImapAccountSettings(info.sieveImapAccountSettings);
    mTabWidget->addTab(page, serverName + QStringLiteral(" (%1)").arg(info.url.userName(QUrl::FullyDecoded)));
}

QList<VacationPageWidget *> MultiImapVacationDialogPrivate::pages() const
{
    QList<VacationPageWidget *> result;
    for (int i = 0; i < mTabWidget->count(); ++i) {
        if (auto page = qobject_cast<VacationPageWidget *>(mTabWidget->widget(i))) {
            result.append(page);
        }
    }
    return result;
}

bool MultiImapVacationDialogPrivate::anyPageChanged() const
{
    const QList<VacationPageWidget *> all = pages();
    return std::any_of(all.cbegin(), all.cend(), [](const VacationPageWidget *page) {
        return page->changed();
    });
}

void MultiImapVacationDialogPrivate::slotOkClicked()
{
    // Jobs of an earlier OK belong to whoever received it.
    mListCreateJob.clear();
    const QList<VacationPageWidget *> all = pages();
    for (VacationPageWidget *page : all) {
        // A page left as it was read is not written: its reply stays exactly as the server
        // has it, also one the form could not read back.
        if (!page->changed()) {
            continue;
        }
        bool errorFound = false;
        ZSieveCore::VacationCreateScriptJob *job = page->writeScript(errorFound);
        if (errorFound) {
            delete job;
            qDeleteAll(mListCreateJob);
            mListCreateJob.clear();
            return;
        }
        if (job) {
            mListCreateJob.append(job);
        }
    }
    Q_EMIT q->okClicked();
}

void MultiImapVacationDialogPrivate::slotCancelClicked()
{
    if (!anyPageChanged() || cancelConfirmed()) {
        Q_EMIT q->cancelClicked();
    }
}

void MultiImapVacationDialogPrivate::slotRestoreDefaults()
{
    const QList<VacationPageWidget *> all = pages();
    for (VacationPageWidget *page : all) {
        page->setDefault();
    }
}

bool MultiImapVacationDialogPrivate::cancelConfirmed()
{
    return ZMessageBox::questionTwoActions(q,
                                           i18n("Do you really want to cancel?"),
                                           i18n("Confirmation"),
                                           ZGuiItem(i18n("Cancel Editing"), QStringLiteral("dialog-ok")),
                                           ZGuiItem(i18n("Do Not Cancel"), QStringLiteral("dialog-cancel")))
        == ZMessageBox::PrimaryAction;
}

void MultiImapVacationDialog::switchToServerNamePage(const QString &serverName)
{
    if (!d->mAccountsFound) {
        d->mPendingServerName = serverName;
        return;
    }
    for (int i = 0; i < d->mTabWidget->count(); ++i) {
        const auto page = qobject_cast<VacationPageWidget *>(d->mTabWidget->widget(i));
        if (page && page->serverName() == serverName) {
            d->mTabWidget->setCurrentIndex(i);
            return;
        }
    }
}

QList<ZSieveCore::VacationCreateScriptJob *> MultiImapVacationDialog::listCreateJob() const
{
    return d->mListCreateJob;
}

void MultiImapVacationDialog::reject()
{
    if (!d->anyPageChanged() || d->cancelConfirmed()) {
        QDialog::reject();
    }
}
