/*
 * Checks how one account's out-of-office page turns a report about its script into a filled form,
 * and that form back into an upload job. Each test builds a fresh page, emits a signal on the
 * manager the page listens to, then reads the embedded form at once, without running an event
 * loop. What the tests compare is the state of the form, whether the page counts as changed, and
 * whether writing yields a job, nothing, or an error. The jobs are created but not started, so the
 * tests upload no script.
 */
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

using namespace ZSieveUi;
using ZMime::Types::AddrSpec;
namespace VacationUtils = ZSieveCore::VacationUtils;

namespace
{
const QStringList capabilities{QStringLiteral("fileinto"), QStringLiteral("vacation"), QStringLiteral("date"), QStringLiteral("relational")};

// The interval of 3 and the reply domain differ from the form's defaults (7 and empty), so a test
// can tell a loaded reply from a form that merely fell back to its defaults. No dates are set; a
// test that needs them adds them.
VacationUtils::Vacation reply(bool active)
{
    VacationUtils::Vacation vacation;
    vacation.valid = true;
    vacation.active = active;
    vacation.messageText = QStringLiteral("Away until Monday.");
    vacation.subject = QStringLiteral("Away");
    vacation.notificationInterval = 3;
    vacation.aliases = {{QStringLiteral("me"), QStringLiteral("work.example")}};
    vacation.sendForSpam = false;
    vacation.reactOnDomain = QStringLiteral("work.example");
    return vacation;
}
}

// The page is fed through the manager's own report signal: which account's check produces
// which report belongs to the manager's tests; here matters what the page makes of it.
class VacationPageWidgetTest : public QObject
{
    Q_OBJECT

    struct Page {
        // Declared before the page, so it is destroyed after it: the page holds a pointer to this
        // manager.
        ZSieveCore::MultiImapVacationManager manager{nullptr};
        VacationPageWidget page;
        // Belongs to the page; valid only as long as the page lives.
        VacationEditWidget *form = nullptr;

        Page()
        {
            page.setServerUrl(QUrl(QStringLiteral("sieve://alice@127.0.0.1:1/vacation.siv")));
            page.setServerName(QStringLiteral("work"));
            page.setVacationManager(&manager);
            // Found by object name, so renaming the widget leaves this null and the tests would
            // dereference it.
            form = page.findChild<VacationEditWidget *>(QStringLiteral("mVacationEditWidget"));
        }
        // The server name has to match the one given to the page in the constructor; a report
        // under another name leaves the form disabled.
        void report(const QString &script, bool active, const QStringList &caps = capabilities, const QString &server = QStringLiteral("work"))
        {
            Q_EMIT manager.scriptAvailable(server, caps, QStringLiteral("vacation.siv"), script, active);
        }
        bool warningShown() const
        {
            // isHidden() rather than !isVisible(): the page itself is not shown here, so
            // isVisible() would be false for the warning in every case.
            return !page.findChild<ZMessageWidget *>(QStringLiteral("mVacationWarningWidget"))->isHidden();
        }
        int stackIndex() const
        {
            return page.findChild<QStackedWidget *>(QStringLiteral("mStackWidget"))->currentIndex();
        }
        // Takes ownership of the job, which is deleted unstarted when the test ends. A null result
        // has two meanings, told apart by errorFound: false when the page has nothing to write,
        // true when the form's input is wrong.
        std::unique_ptr<ZSieveCore::VacationCreateScriptJob> write(bool &errorFound)
        {
            return std::unique_ptr<ZSieveCore::VacationCreateScriptJob>(page.writeScript(errorFound));
        }
    };

private Q_SLOTS:
    // Qt Test runs this once before the tests; the identity's address is what the default alias
    // list is compared with.
    void initTestCase()
    {
        ZIdentityManagementCore::IdentityManager::self()->setIdentities({ZIdentityManagementCore::Identity(QStringLiteral("Me <me@work.example>"))});
    }

    void beforeAnyReportThePageTakesNoPart()
    {
        Page page;
        QVERIFY(!page.form->isEnabled());
        page.report(QString(), false, capabilities, QStringLiteral("home"));
        QVERIFY(!page.form->isEnabled());
        bool errorFound = false;
        QVERIFY(!page.write(errorFound));
        QVERIFY(!errorFound);
        // On a filled form this switches the reply on, so a box that is still off shows that the
        // call did nothing before a report.
        page.page.setDefault();
        QVERIFY(!page.form->activateVacation());
    }

    void withoutVacationTheServerIsNotSupported()
    {
        Page page;
        page.report(QString(), false, {QStringLiteral("fileinto")});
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
        // The extra parentheses keep the commas inside the braces from being read as further macro
        // arguments.
        QCOMPARE(page.form->mailAliases(ok), (QList<AddrSpec>{{QStringLiteral("me"), QStringLiteral("work.example")}}));
        // Filling in defaults must not count as an edit by the user.
        QVERIFY(!page.page.changed());
    }

    // An account without a reply yet (also in KEP:14 mode, where the search found none) opens
    // with the defaults, for its first one; the job writes the script the core named.
    void missingScriptGivesTheDefaults()
    {
        Page page;
        // A missing script reported for another account must not open this form.
        Q_EMIT page.manager.scriptMissing(QStringLiteral("home"), capabilities, QStringLiteral("other.siv"));
        QVERIFY(!page.form->isEnabled());
        Q_EMIT page.manager.scriptMissing(QStringLiteral("work"), capabilities, QStringLiteral("first.siv"));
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
        // Reported as the active script, yet the box must stay off: a running script that only
        // files mail is no reply.
        page.report(QStringLiteral("require \"fileinto\";\nfileinto \"Junk\";\n"), true);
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
        // The two flags differ in this row and the next, so a page that took the script's state
        // for the reply's would fail: here the box must be on although the script is not active.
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
        QCOMPARE(page.form->domainName(), QStringLiteral("work.example"));
        QVERIFY(!page.form->sendForSpam());
        QVERIFY(!page.page.changed());
    }

    void aReplyForNextWeekStaysOnWhenWrittenBack()
    {
        Page page;
        VacationUtils::Vacation later = reply(true);
        // Not in force for another 7 days, but the box must still be on: it shows the switch, not
        // whether today lies between the dates.
        later.startDate = QDate::currentDate().addDays(7);
        later.endDate = QDate::currentDate().addDays(14);
        page.report(VacationUtils::composeScript(later), true);
        QVERIFY(page.form->activateVacation());
        QCOMPARE(page.form->startDate(), later.startDate);
        bool errorFound = false;
        auto job = page.write(errorFound);
        QVERIFY(job);
        QVERIFY(!errorFound);
        QCOMPARE(job->serverName(), QStringLiteral("work"));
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
            // Counts as an edit, although it comes from code and not from typing.
            page.form->setSubject(QStringLiteral("Back next year"));
        }
        VacationUtils::Vacation newer = reply(true);
        newer.subject = QStringLiteral("Changed elsewhere");
        page.report(VacationUtils::composeScript(newer), true);
        QCOMPARE(page.form->subject(), edited ? QStringLiteral("Back next year") : QStringLiteral("Changed elsewhere"));
        // Only the subject was edited, yet the box keeps the first report's "off" too: one edit
        // holds back the whole second report, not just the field touched.
        QCOMPARE(page.form->activateVacation(), !edited);
        QCOMPARE(page.page.changed(), edited);
    }

    void formErrorsBlockTheJob_data()
    {
        QTest::addColumn<QString>("aliases");
        // The enum travels through the data table as an int and is cast back in the test.
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("recipient");
        // Each row has a single fault, so the error can only come from that one: keeping the mail
        // needs no recipient, and the other two rows have a valid alias.
        QTest::newRow("alias line does not parse") << QStringLiteral("not an address") << int(VacationUtils::Keep) << QString();
        QTest::newRow("redirect without address") << QStringLiteral("me@work.example") << int(VacationUtils::Redirect) << QString();
        QTest::newRow("copy to a folder name") << QStringLiteral("me@work.example") << int(VacationUtils::CopyTo) << QStringLiteral("Archive");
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
        // Restoring defaults turns the reply on, unlike the defaults given for a blank script,
        // which leave it off. The interval goes from 3 to 7 and the domain is emptied.
        QVERIFY(page.form->activateVacation());
        QCOMPARE(page.form->notificationInterval(), 7);
        QCOMPARE(page.form->domainName(), QString());
    }
};

// Supplies main(). The moc output is included below because the Q_OBJECT class is defined in this
// source file and not in a header.
ZSIEVE_TEST_GUI_MAIN(VacationPageWidgetTest)

#include "tst_vacationpagewidget.moc"
