#include "vacationeditwidget.h"
#include "vacationpagewidget.h"
#include "ztestmain.h"

#include "multiimapvacationmanager.h"
#include "vacationcreatescriptjob.h"
#include "vacationutils.h"
#include "zmessagewidget.h"

#include <identitymanager.h>

#include <QCheckBox>
#include <QStackedWidget>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace ZSieveUi;
using ZMime::Types::AddrSpec;
namespace VacationUtils = ZSieveCore::VacationUtils;

namespace
{
const QStringList capabilities{u"fileinto"_s, u"vacation"_s, u"date"_s, u"relational"_s};

VacationUtils::Vacation reply(bool active)
{
    VacationUtils::Vacation vacation;
    vacation.valid = true;
    vacation.active = active;
    vacation.messageText = u"Away until Monday."_s;
    vacation.subject = u"Away"_s;
    vacation.notificationInterval = 3;
    vacation.aliases = {{u"me"_s, u"work.example"_s}};
    vacation.sendForSpam = false;
    vacation.reactOnDomain = u"work.example"_s;
    return vacation;
}
}

// The page is fed through the manager's own report signal: which account's check produces
// which report belongs to the manager's tests; here matters what the page makes of it.
class VacationPageWidgetTest : public QObject
{
    Q_OBJECT

    struct Page {
        ZSieveCore::MultiImapVacationManager manager{nullptr};
        VacationPageWidget page;
        VacationEditWidget *form = nullptr;

        Page()
        {
            page.setServerUrl(QUrl(u"sieve://alice@127.0.0.1:1/vacation.siv"_s));
            page.setServerName(u"work"_s);
            page.setVacationManager(&manager);
            form = page.findChild<VacationEditWidget *>(u"mVacationEditWidget"_s);
        }
        void report(const QString &script, bool active, const QStringList &caps = capabilities, const QString &server = u"work"_s)
        {
            Q_EMIT manager.scriptAvailable(server, caps, u"vacation.siv"_s, script, active);
        }
        bool warningShown() const
        {
            return !page.findChild<ZMessageWidget *>(u"mVacationWarningWidget"_s)->isHidden();
        }
        int stackIndex() const
        {
            return page.findChild<QStackedWidget *>(u"mStackWidget"_s)->currentIndex();
        }
        std::unique_ptr<ZSieveCore::VacationCreateScriptJob> write(bool &errorFound)
        {
            return std::unique_ptr<ZSieveCore::VacationCreateScriptJob>(page.writeScript(errorFound));
        }
    };

private Q_SLOTS:
    void initTestCase()
    {
        ZIdentityManagementCore::IdentityManager::self()->setIdentities({ZIdentityManagementCore::Identity(u"Me <me@work.example>"_s)});
    }

    void beforeAnyReportThePageTakesNoPart()
    {
        Page page;
        QVERIFY(!page.form->isEnabled());
        page.report(QString(), false, capabilities, u"home"_s);
        QVERIFY(!page.form->isEnabled());
        bool errorFound = false;
        QVERIFY(!page.write(errorFound));
        QVERIFY(!errorFound);
        page.page.setDefault();
        QVERIFY(!page.form->activateVacation());
    }

    void withoutVacationTheServerIsNotSupported()
    {
        Page page;
        page.report(QString(), false, {u"fileinto"_s});
        QCOMPARE(page.stackIndex(), 1);
        bool errorFound = false;
        QVERIFY(!page.write(errorFound));
        QVERIFY(!errorFound);
    }

    void blankScriptGivesTheDefaults()
    {
        Page page;
        page.report(QString(), false);
        QVERIFY(page.form->isEnabled());
        QVERIFY(!page.warningShown());
        QVERIFY(!page.form->activateVacation());
        QCOMPARE(page.form->notificationInterval(), 7);
        QCOMPARE(page.form->subject(), VacationUtils::defaultSubject());
        bool ok = false;
        QCOMPARE(page.form->mailAliases(ok), (QList<AddrSpec>{{u"me"_s, u"work.example"_s}}));
        QVERIFY(!page.page.changed());
    }

    // An account without a reply yet (also in KEP:14 mode, where the search found none) opens
    // with the defaults, for its first one; the job writes the script the core named.
    void missingScriptGivesTheDefaults()
    {
        Page page;
        Q_EMIT page.manager.scriptMissing(u"home"_s, capabilities, u"other.siv"_s);
        QVERIFY(!page.form->isEnabled());
        Q_EMIT page.manager.scriptMissing(u"work"_s, capabilities, u"first.siv"_s);
        QVERIFY(page.form->isEnabled());
        QVERIFY(!page.warningShown());
        QVERIFY(!page.form->activateVacation());
        QCOMPARE(page.form->notificationInterval(), 7);
        QCOMPARE(page.form->subject(), VacationUtils::defaultSubject());
        bool errorFound = false;
        auto job = page.write(errorFound);
        QVERIFY(job);
        QVERIFY(!errorFound);
    }

    void foreignScriptWarnsAndGivesTheDefaults()
    {
        Page page;
        page.report(u"require \"fileinto\";\nfileinto \"Junk\";\n"_s, true);
        QVERIFY(page.warningShown());
        QVERIFY(!page.form->activateVacation());
        QCOMPARE(page.form->notificationInterval(), 7);
    }

    // The box is the reply's own switch; whether the script is the server's active one is
    // kept apart (it decides how the upload switches scripts).
    void activeBoxShowsTheReplysOwnSwitch_data()
    {
        QTest::addColumn<bool>("replyOn");
        QTest::addColumn<bool>("scriptActive");
        QTest::newRow("on, active script") << true << true;
        QTest::newRow("on, script not active") << true << false;
        QTest::newRow("off, active script") << false << true;
    }

    void activeBoxShowsTheReplysOwnSwitch()
    {
        QFETCH(bool, replyOn);
        QFETCH(bool, scriptActive);
        Page page;
        page.report(VacationUtils::composeScript(reply(replyOn)), scriptActive);
        QVERIFY(!page.warningShown());
        QCOMPARE(page.form->activateVacation(), replyOn);
        QCOMPARE(page.form->notificationInterval(), 3);
        QCOMPARE(page.form->domainName(), u"work.example"_s);
        QVERIFY(!page.form->sendForSpam());
        QVERIFY(!page.page.changed());
    }

    void aReplyForNextWeekStaysOnWhenWrittenBack()
    {
        Page page;
        VacationUtils::Vacation later = reply(true);
        later.startDate = QDate::currentDate().addDays(7);
        later.endDate = QDate::currentDate().addDays(14);
        page.report(VacationUtils::composeScript(later), true);
        QVERIFY(page.form->activateVacation());
        QCOMPARE(page.form->startDate(), later.startDate);
        bool errorFound = false;
        auto job = page.write(errorFound);
        QVERIFY(job);
        QVERIFY(!errorFound);
        QCOMPARE(job->serverName(), u"work"_s);
    }

    // Another check of the account reports again: an untouched form shows the server's new
    // state, while the user's edits are kept (and still count as edits for OK).
    void laterReportKeepsTheUsersEdits_data()
    {
        QTest::addColumn<bool>("edited");
        QTest::newRow("untouched form") << false;
        QTest::newRow("edited form") << true;
    }

    void laterReportKeepsTheUsersEdits()
    {
        QFETCH(bool, edited);
        Page page;
        page.report(VacationUtils::composeScript(reply(false)), false);
        if (edited) {
            page.form->setSubject(u"Back next year"_s);
        }
        VacationUtils::Vacation newer = reply(true);
        newer.subject = u"Changed elsewhere"_s;
        page.report(VacationUtils::composeScript(newer), true);
        QCOMPARE(page.form->subject(), edited ? u"Back next year"_s : u"Changed elsewhere"_s);
        QCOMPARE(page.form->activateVacation(), !edited);
        QCOMPARE(page.page.changed(), edited);
    }

    void formErrorsBlockTheJob_data()
    {
        QTest::addColumn<QString>("aliases");
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("recipient");
        QTest::newRow("alias line does not parse") << u"not an address"_s << int(VacationUtils::Keep) << QString();
        QTest::newRow("redirect without address") << u"me@work.example"_s << int(VacationUtils::Redirect) << QString();
        QTest::newRow("copy to a folder name") << u"me@work.example"_s << int(VacationUtils::CopyTo) << u"Archive"_s;
    }

    void formErrorsBlockTheJob()
    {
        QFETCH(QString, aliases);
        QFETCH(int, action);
        QFETCH(QString, recipient);
        Page page;
        page.report(QString(), false);
        page.form->setMailAliases(aliases);
        page.form->setMailAction(static_cast<VacationUtils::MailAction>(action), recipient);
        bool errorFound = false;
        QVERIFY(!page.write(errorFound));
        QVERIFY(errorFound);
    }

    void editsAreChangesAndRestoreDefaultsActsOnAFilledForm()
    {
        Page page;
        page.report(VacationUtils::composeScript(reply(false)), false);
        QVERIFY(!page.page.changed());
        page.page.setDefault();
        QVERIFY(page.page.changed());
        QVERIFY(page.form->activateVacation());
        QCOMPARE(page.form->notificationInterval(), 7);
        QCOMPARE(page.form->domainName(), QString());
    }
};

ZSIEVE_TEST_GUI_MAIN(VacationPageWidgetTest)

#include "tst_vacationpagewidget.moc"
