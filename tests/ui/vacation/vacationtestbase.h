#pragma once

#include "accountsharness.h"
#include "jobstesthelpers.h"
#include "jobwatcher.h"
#include "zskip.h"

#include "multiimapvacationdialog.h"
#include "vacationeditwidget.h"
#include "vacationpagewidget.h"

#include "searchserverwithvacationsupportjob.h"
#include "vacationcreatescriptjob.h"
#include "zmessagebox.h"
#include "zmodalanswerer.h"

#include <identitymanager.h>
#include <networkmanager.h>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QIcon>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QObject>
#include <QTest>

using Server = ZSieveTest::AccountsHarness::Server;

// What the out-of-office tests on real servers share: the harness's servers, accounts of alice
// on them and the identity whose addresses are the default aliases.
class VacationTestBase : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        const QString reason = ZSieveTest::AccountsHarness::unavailableReason();
        if (!reason.isEmpty()) {
            ZSIEVE_SKIP(reason);
        }
        QVERIFY2(startHarness(), qPrintable(mHarness.errorString()));
    }

protected:
    ZSieveTest::AccountsHarness mHarness;

    static QString primaryAddress()
    {
        return QStringLiteral("alice@work.example");
    }
    static QString aliasAddress()
    {
        return QStringLiteral("a.smith@work.example");
    }

    bool startHarness()
    {
        ZSieveTest::AccountsHarness::prepareDesktop();
        ZIdentityManagementCore::IdentityManager::self()->setIdentities({ZIdentityManagementCore::Identity(primaryAddress(), {aliasAddress()})});
        return mHarness.start();
    }

    // The account list holds one account of alice on each server named, whose scripts are
    // exactly scripts (the one named active made active, after the others).
    bool prepare(const QList<Server> &servers, const QMap<QString, QByteArray> &scripts = {}, const QString &active = {})
    {
        mHarness.clearAccounts();
        for (const Server server : servers) {
            if (!addAccount(server, scripts, active)) {
                return false;
            }
        }
        return true;
    }

    // One more account, of alice on server, whose scripts are exactly scripts.
    bool addAccount(Server server, const QMap<QString, QByteArray> &scripts = {}, const QString &active = {})
    {
        if (!mHarness.setScripts(server, scripts, active)) {
            return false;
        }
        mHarness.addAccount(ZSieveTest::AccountsHarness::accountName(server), server);
        return true;
    }

    // A KEP:14 account without a reply: "USER" includes one rule of the user's.
    static QMap<QString, QByteArray> kep14Scripts()
    {
        return {{QStringLiteral("other"), "keep;\n"}, {QStringLiteral("USER"), "require \"include\";\ninclude :personal \"other\";\n"}};
    }

    // The accounts as the dialog finds them: name to Sieve URL and settings.
    QMap<QString, ZSieveCore::Util::AccountInfo> findAccounts()
    {
        auto *job = new ZSieveCore::SearchServerWithVacationSupportJob(this);
        job->setPasswordProvider(&mHarness.provider());
        const QList<QVariantList> results = ZSieveTest::runSelfDeletingJob(job, &ZSieveCore::SearchServerWithVacationSupportJob::searchServerWithVacationSupportFinished);
        return results.isEmpty() ? QMap<QString, ZSieveCore::Util::AccountInfo>() : results.at(0).at(0).value<QMap<QString, ZSieveCore::Util::AccountInfo>>();
    }

    static ZSieveUi::VacationEditWidget *form(ZSieveUi::VacationPageWidget *page)
    {
        return page->findChild<ZSieveUi::VacationEditWidget *>(QStringLiteral("mVacationEditWidget"));
    }
    // As the user does it: a click on the box, which counts as an edit.
    static void switchReply(ZSieveUi::VacationPageWidget *page, bool on)
    {
        auto box = page->findChild<QCheckBox *>(QStringLiteral("mActiveCheck"));
        if (box->isChecked() != on) {
            box->click();
        }
    }
    static bool pageSettled(ZSieveUi::VacationPageWidget *page)
    {
        return form(page)->isEnabled() || page->findChild<QStackedWidget *>(QStringLiteral("mStackWidget"))->currentIndex() == 1;
    }
    // The dialog's pages in tab order.
    static QList<ZSieveUi::VacationPageWidget *> pages(const ZSieveUi::MultiImapVacationDialog *dialog)
    {
        QList<ZSieveUi::VacationPageWidget *> result;
        const auto tabs = dialog->findChild<QTabWidget *>(QStringLiteral("tabWidget"));
        for (int i = 0; i < tabs->count(); ++i) {
            result << qobject_cast<ZSieveUi::VacationPageWidget *>(tabs->widget(i));
        }
        return result;
    }
    static ZSieveUi::VacationPageWidget *page(const ZSieveUi::MultiImapVacationDialog *dialog, const QString &serverName)
    {
        const QList<ZSieveUi::VacationPageWidget *> all = pages(dialog);
        for (ZSieveUi::VacationPageWidget *page : all) {
            if (page->serverName() == serverName) {
                return page;
            }
        }
        return nullptr;
    }
    static QPushButton *button(const ZSieveUi::MultiImapVacationDialog *dialog, QDialogButtonBox::StandardButton which)
    {
        return dialog->findChild<QDialogButtonBox *>(QStringLiteral("mButtonBox"))->button(which);
    }
    // Until the account search has ended and every page has its account's answer.
    static bool waitUntilSettled(const ZSieveUi::MultiImapVacationDialog *dialog, int pageCount)
    {
        return QTest::qWaitFor(
            [&] {
                const QList<ZSieveUi::VacationPageWidget *> all = pages(dialog);
                return all.size() == pageCount && std::all_of(all.cbegin(), all.cend(), pageSettled)
                    && !dialog->findChild<QDialogButtonBox *>(QStringLiteral("mButtonBox"))->buttons().isEmpty();
            },
            30000);
    }

    QByteArray stored(Server server, const QString &name) const
    {
        bool exists = false;
        const QByteArray text = mHarness.server(server)->scriptContent(QStringLiteral("alice"), name, &exists);
        return exists ? text : QByteArray("<missing>");
    }

    struct Upload {
        bool success = false;
        QList<QPair<bool, QString>> scriptActive;
        QStringList boxes;
    };

    // Runs an upload job to its end, answering its information box.
    static Upload runUpload(ZSieveCore::VacationCreateScriptJob *job, bool kep14)
    {
        Upload upload;
        ZSieveTest::QuestionRecorder recorder;
        recorder.answer(ZModalAnswerer::Kind::MessageBox, QVariant(int(ZMessageBox::Ok)));
        QObject::connect(job, &ZSieveCore::VacationCreateScriptJob::scriptActive, job, [&upload](bool active, const QString &serverName) {
            upload.scriptActive.append({active, serverName});
        });
        job->setKep14Support(kep14);
        const QList<QVariantList> results = ZSieveTest::runSelfDeletingJob(job, &ZSieveCore::VacationCreateScriptJob::result);
        upload.success = results.size() == 1 && results.at(0).at(0).toBool();
        for (const ZModalAnswerer::Question &question : std::as_const(recorder.questions)) {
            upload.boxes << question.text;
        }
        return upload;
    }
};
