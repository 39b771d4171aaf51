/*
 * Follows one account's out-of-office page through its whole round: openPage() finds the account,
 * hands it to the page and waits for the server's answer, a test edits the form, and write() takes
 * the page's job and runs it. The result is then read back from the server as bytes, parsed,
 * compiled, opened in a new page or run on a sample mail. prepare() has to come before openPage(),
 * as it sets up the accounts the page looks for. A page and its manager live together in Page, so
 * opening another page starts from the server's state again.
 */
#include "vacationeditwidget.h"
#include "vacationpagewidget.h"
#include "vacationtestbase.h"
#include "ztestmain.h"

#include "multiimapvacationmanager.h"
#include "sievetools.h"
#include "vacationutils.h"

#include <QStackedWidget>

#include <memory>

using namespace ZSieveUi;
using ZMime::Types::AddrSpec;
namespace VacationUtils = ZSieveCore::VacationUtils;

namespace
{
// The user's own rules, with a require line of their own and an older reply among them.
const QByteArray ownRequire = "require [\"fileinto\", \"vacation\"];\r\n";
// The pieces are kept as raw bytes with their comment, spacing and CRLF line ends, because the
// test looks for each of them unchanged in the uploaded script.
const QList<QByteArray> ownRules = {
    "# sort the lists\r\nif header :contains \"list-id\" \"dev.example.org\" {\r\n    fileinto \"INBOX.dev\";\r\n}\r\n",
    "if address :is \"from\" \"boss@example.org\" { fileinto \"INBOX.boss\"; stop; }\r\nfileinto \"INBOX.rest\";\r\n",
};
// A bare vacation command without conditions around it, unlike the replies these tests write
// through the form.
const QByteArray oldReply = "vacation :days 1 :subject \"Old reply\" \"I was away last year.\";\r\n";

// extraHeaders is put in the middle of the header block, so each header passed in must end with
// its own CRLF; otherwise the Subject line would be glued to it.
QByteArray mail(const QByteArray &from, const QByteArray &to, const QByteArray &extraHeaders = {})
{
    return "From: <" + from + ">\r\nTo: <" + to + ">\r\n" + extraHeaders + "Subject: Hello\r\nMessage-ID: <1@example.org>\r\n\r\nHi.\r\n";
}
}

// One account's out-of-office page against real Dovecot servers, with the account read over
// D-Bus from a fake IMAP resource: what it reads, what its job writes, and what the server
// then does with mail.
class VacationPageOnServerTest : public VacationTestBase
{
    Q_OBJECT

    struct Page {
        // The page keeps a pointer to the manager. Members are destroyed in reverse order, so with
        // the manager declared first the page goes before it.
        ZSieveCore::MultiImapVacationManager manager;
        VacationPageWidget page;
        VacationEditWidget *form = nullptr;
        QString name;

        explicit Page(ZSieveCore::SieveImapPasswordProvider *provider)
            : manager(provider)
        {
            form = page.findChild<VacationEditWidget *>(QStringLiteral("mVacationEditWidget"));
        }
        // Index 0 is the form and index 1 is the page shown when the server has no support for
        // vacation scripts.
        int stackIndex() const
        {
            return page.findChild<QStackedWidget *>(QStringLiteral("mStackWidget"))->currentIndex();
        }
        bool settled() const
        {
            // There are two ways to be finished: the form is enabled once the script or the
            // defaults are in, or the page has turned to "not supported", where the form may never
            // be enabled.
            return form->isEnabled() || stackIndex() == 1;
        }
    };

    // The page of the one account of server, once its check has answered; null when not in time.
    std::unique_ptr<Page> openPage(Server server)
    {
        const QMap<QString, ZSieveCore::Util::AccountInfo> accounts = findAccounts();
        const QString name = ZSieveTest::AccountsHarness::accountName(server);
        if (!accounts.contains(name)) {
            qWarning() << "account not found:" << accounts.keys();
            return nullptr;
        }
        // Page holds QObjects, which can be neither copied nor moved, so it is built on the heap
        // and handed on by pointer.
        auto page = std::make_unique<Page>(&mHarness.provider());
        page->name = name;
        // No separate call starts the check: handing over these values is what sets the page
        // going, and the wait below picks up the result.
        page->page.setServerUrl(accounts.value(name).url);
        page->page.setServerName(name);
        page->page.setVacationManager(&page->manager);
        page->page.setSieveImapAccountSettings(accounts.value(name).sieveImapAccountSettings);
        if (!QTest::qWaitFor(
                [&] {
                    return page->settled();
                },
                20000)) {
            qWarning("the page did not receive its account's script");
            return nullptr;
        }
        return page;
    }

    // Writes the page's job and runs it; fails the test when the page has no job.
    Upload write(Page &page)
    {
        bool errorFound = false;
        // A null job has two meanings, told apart by errorFound: false when there is nothing to
        // write, true when the input is invalid. A caller that expects a job treats both as a
        // failure.
        ZSieveCore::VacationCreateScriptJob *job = page.page.writeScript(errorFound);
        if (!job || errorFound) {
            qWarning("the page wrote no job");
            return {};
        }
        // Whether the server works in KEP:14 mode was learned by this page's own manager during
        // the check, so it is asked here rather than given by the test.
        return runUpload(job, page.manager.kep14Support(page.name));
    }

    // A KEP:14 account needs its set of scripts on the server from the start; a plain one begins
    // empty.
    static QMap<QString, QByteArray> accountScripts(Server server)
    {
        return server == Server::Kep14 ? kep14Scripts() : QMap<QString, QByteArray>{};
    }

    static QString activeScriptFor(Server server)
    {
        // In KEP:14 mode the active script is "USER", which includes the others, so the account
        // must start with it active.
        return server == Server::Kep14 ? QStringLiteral("USER") : QString();
    }

    static void addServerRows()
    {
        // The server travels as an int and is cast back in the test, which spares the enum a
        // metatype declaration.
        QTest::addColumn<int>("server");
        QTest::newRow("plain") << int(Server::Plain);
        QTest::newRow("KEP:14") << int(Server::Kep14);
    }

private Q_SLOTS:
    void blankAccountGivesTheDefaults_data()
    {
        addServerRows();
    }

    // Also in KEP:14 mode, where no report of a script comes: the form opens for the first reply.
    void blankAccountGivesTheDefaults()
    {
        QFETCH(int, server);
        const auto kind = Server(server);
        QVERIFY(prepare({kind}, accountScripts(kind), activeScriptFor(kind)));
        const auto page = openPage(kind);
        QVERIFY(page);
        QCOMPARE(page->stackIndex(), 0);
        QVERIFY(page->form->isEnabled());
        // The form's own setDefault() switches the reply on, but an account without a reply must
        // open switched off, so that looking at the page does not put one in force.
        QVERIFY(!page->form->activateVacation());
        QCOMPARE(page->form->notificationInterval(), 7);
        QCOMPARE(page->form->subject(), VacationUtils::defaultSubject());
        bool ok = false;
        // With no script to read, the alias line is filled with the user's own addresses, the
        // primary one first.
        QCOMPARE(page->form->mailAliases(ok), (QList<AddrSpec>{{QStringLiteral("alice"), QStringLiteral("work.example")}, {QStringLiteral("a.smith"), QStringLiteral("work.example")}}));
        QVERIFY(ok);
        // Filling in the defaults must not count as an edit.
        QVERIFY(!page->page.changed());
    }

    void writeAndReadBack_data()
    {
        QTest::addColumn<int>("server");
        QTest::addColumn<bool>("active");
        QTest::newRow("plain, on") << int(Server::Plain) << true;
        QTest::newRow("plain, off") << int(Server::Plain) << false;
        QTest::newRow("KEP:14, on") << int(Server::Kep14) << true;
        QTest::newRow("KEP:14, off") << int(Server::Kep14) << false;
    }

    // OK's job uploads the composed script and activates it (in KEP:14 mode by including it
    // first in "USER", the reply itself not made active); a new page reads the same values.
    void writeAndReadBack()
    {
        QFETCH(int, server);
        QFETCH(bool, active);
        const auto kind = Server(server);
        QVERIFY(prepare({kind}, accountScripts(kind), activeScriptFor(kind)));
        auto page = openPage(kind);
        QVERIFY(page);
        page->form->setActivateVacation(active);
        page->form->setMessageText(QStringLiteral("Back on Monday.\nUrgent: call Bob."));
        // The capital umlaut checks that text outside ASCII survives the way to the server and
        // back.
        page->form->setSubject(QStringLiteral("Away, Ära"));
        page->form->setNotificationInterval(3);
        page->form->setMailAliases(QStringLiteral("alice@work.example, Zoë <zoe@work.example>"));
        const Upload upload = write(*page);
        QVERIFY(upload.success);
        // The job reports once, with the state just written and the account's name, also when the
        // reply is switched off.
        QCOMPARE(upload.scriptActive, (QList<QPair<bool, QString>>{{active, page->name}}));
        QCOMPARE(upload.boxes.size(), 1);
        QVERIFY2(upload.boxes.at(0).endsWith(active ? QStringLiteral("Out of Office reply is now active.") : QStringLiteral("Out of Office reply has been deactivated.")),
                 qPrintable(upload.boxes.at(0)));

        // The script is fetched from the server and parsed anew, so the checks rest on what was
        // stored and not on what the form holds.
        const QByteArray text = stored(kind, QStringLiteral("vacation.siv"));
        const VacationUtils::Vacation written = VacationUtils::parseScript(QString::fromUtf8(text));
        QVERIFY2(written.valid, text.constData());
        QCOMPARE(written.active, active);
        // The parser above belongs to the tested code, so the Sieve compiler gives a second
        // opinion on the same bytes.
        const QString complaint = ZSieveTest::sievecErrors(text);
        QVERIFY2(complaint.isEmpty(), qPrintable(complaint));
        if (kind == Server::Kep14) {
            QCOMPARE(mHarness.activeScript(kind), QStringLiteral("USER"));
            // The reply has to stand before "other" in the include list. Switched off, it
            // disappears from the list, although vacation.siv itself stays stored.
            QCOMPARE(mHarness.userScriptIncludes(kind), active ? (QStringList{QStringLiteral("vacation.siv"), QStringLiteral("other")}) : QStringList{QStringLiteral("other")});
            QCOMPARE(mHarness.userScriptComplaint(kind), QString());
        } else {
            // On a plain server a reply that is switched off leaves no script active.
            QCOMPARE(mHarness.activeScript(kind), active ? QStringLiteral("vacation.siv") : QString());
        }

        // The new page comes with a new manager, so nothing it shows can be left over from the
        // first one; the old pair is destroyed by the assignment.
        page = openPage(kind);
        QVERIFY(page);
        QCOMPARE(page->form->activateVacation(), active);
        QCOMPARE(page->form->messageText(), QStringLiteral("Back on Monday.\nUrgent: call Bob."));
        QCOMPARE(page->form->subject(), QStringLiteral("Away, Ära"));
        QCOMPARE(page->form->notificationInterval(), 3);
        bool ok = false;
        QCOMPARE(page->form->mailAliases(ok), (QList<AddrSpec>{{QStringLiteral("alice"), QStringLiteral("work.example")}, {QStringLiteral("zoe"), QStringLiteral("work.example")}}));
        QVERIFY(!page->page.changed());
    }

    // The reply switched off is written as such, and a second upload replaces the first.
    void switchingOffWritesTheSwitchedOffForm()
    {
        QVERIFY(prepare({Server::Plain}));
        auto page = openPage(Server::Plain);
        QVERIFY(page);
        page->form->setActivateVacation(true);
        QVERIFY(write(*page).success);
        // Opening the page again makes the second upload start from the stored script, as it would
        // for a user who returns later.
        page = openPage(Server::Plain);
        QVERIFY(page);
        QVERIFY(page->form->activateVacation());
        page->form->setActivateVacation(false);
        const Upload upload = write(*page);
        QVERIFY(upload.success);
        QCOMPARE(upload.scriptActive, (QList<QPair<bool, QString>>{{false, page->name}}));
        const QByteArray text = stored(Server::Plain, QStringLiteral("vacation.siv"));
        // A reply that is switched off is still in the script, so the count stays at one; two
        // would mean that the second upload was added to the first. The name in the require line
        // is followed by a quote, not by a space and a colon, and is not counted.
        QCOMPARE(text.count("vacation :"), 1);
        const VacationUtils::Vacation written = VacationUtils::parseScript(QString::fromUtf8(text));
        QVERIFY(written.valid);
        QVERIFY(!written.active);
        // The skip comes after the checks that need just the server, so they still run where the
        // Sieve tools are not installed.
        const QString reason = ZSieveTest::SieveTools::unavailableReason();
        if (!reason.isEmpty()) {
            ZSIEVE_SKIP(reason);
        }
        // Option -r gives sieve-test the recipient address. The mail is one that an active reply
        // would answer, so silence can be put down to the switch.
        const auto run = ZSieveTest::SieveTools::run(text, mail("bob@work.example", "alice@work.example"), {QStringLiteral("-r"), primaryAddress()});
        QVERIFY2(run.ok, qPrintable(run.output));
        // A run without errors is checked first, because a script that failed would send no reply
        // either.
        QVERIFY2(!run.actions.contains(QStringLiteral("send vacation message")), qPrintable(run.output));
    }

    // The server copy holds the user's rules and a require line of its own: every rule stays
    // byte for byte, the older reply is replaced, and the require line names both needs.
    void otherRulesStay()
    {
        // The old reply stands between two of the user's rules, so replacing it means cutting from
        // the middle without touching either neighbour.
        QByteArray copy = ownRequire + ownRules.at(0) + oldReply + ownRules.at(1);
        QVERIFY(prepare({Server::Plain}, {{QStringLiteral("vacation.siv"), copy}}, QStringLiteral("vacation.siv")));
        auto page = openPage(Server::Plain);
        QVERIFY(page);
        page->form->setActivateVacation(true);
        page->form->setSendForSpam(false);
        page->form->setMessageText(QStringLiteral("Away this week."));
        // The date range brings in extensions the user's script did not ask for, which puts the
        // merging of the require lines to the test.
        page->form->setStartDate(QDate::currentDate());
        page->form->setEndDate(QDate::currentDate().addDays(5));
        QVERIFY(write(*page).success);
        const QByteArray text = stored(Server::Plain, QStringLiteral("vacation.siv"));
        for (const QByteArray &rule : ownRules) {
            QVERIFY2(text.contains(rule), text.constData());
        }
        // The older reply was read into the form: its subject stays, its text is replaced.
        QVERIFY2(!text.contains("I was away last year."), text.constData());
        QVERIFY2(text.contains("Away this week."), text.constData());
        QCOMPARE(text.count("vacation :"), 1);
        // The one require line is the sorted union of both needs: fileinto comes from the user's
        // rules, date and relational from the date range, and vacation from both sides, yet it is
        // listed once.
        QVERIFY2(text.startsWith("require [\"date\", \"fileinto\", \"relational\", \"vacation\"];\r\n"), text.constData());
        // A second require further down would be invalid, since Sieve allows it only at the top of
        // a script, so the user's own line must be merged and not kept beside the new one.
        QCOMPARE(text.count("require"), 1);
        QCOMPARE(mHarness.activeScript(Server::Plain), QStringLiteral("vacation.siv"));
        const QString complaint = ZSieveTest::sievecErrors(text);
        QVERIFY2(complaint.isEmpty(), qPrintable(complaint));
    }

    void serverWithoutVacationIsNotSupported()
    {
        QVERIFY(prepare({Server::NoVacation}));
        const auto page = openPage(Server::NoVacation);
        QVERIFY(page);
        // openPage() got here through the second half of settled(), as this page never receives a
        // script to fill the form with.
        QCOMPARE(page->stackIndex(), 1);
        bool errorFound = false;
        QVERIFY(!page->page.writeScript(errorFound));
        // An unsupported server is not a mistake in the user's input: there is no job, but no
        // error either.
        QVERIFY(!errorFound);
    }

    void badAliasLineBlocksTheJob()
    {
        QVERIFY(prepare({Server::Plain}));
        const auto page = openPage(Server::Plain);
        QVERIFY(page);
        page->form->setMailAliases(QStringLiteral("not an address"));
        bool errorFound = false;
        QVERIFY(!page->page.writeScript(errorFound));
        // The same null job as for an unsupported server, but this time flagged, because the alias
        // line cannot be read as addresses.
        QVERIFY(errorFound);
        // Nothing may reach the server when the input is refused.
        QCOMPARE(mHarness.scriptNames(Server::Plain), QStringList());
    }

    // What the server does with the uploaded reply, as sieve-test runs it: mail to an alias is
    // answered; a mailing list's mail from outside the domain the reply is kept to is not.
    void uploadedReplyAnswersAsItSays_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<bool>("answered");
        // The alias is not the address given to sieve-test as recipient, so an answer here depends
        // on the alias list that the reply carries.
        QTest::newRow("to an alias") << mail("bob@work.example", "a.smith@work.example") << true;
        QTest::newRow("to the primary address") << mail("bob@work.example", "alice@work.example") << true;
        // The sender's domain is lists.example.org, outside the work.example that the test sets on
        // the form.
        QTest::newRow("from a mailing list") << mail("dev@lists.example.org", "a.smith@work.example", "List-Id: <dev.lists.example.org>\r\n") << false;
        // Sender and recipient are those of the answered row for the primary address. The spam
        // header is the one difference, so it must be the cause of the silence.
        QTest::newRow("marked as spam") << mail("bob@work.example", "alice@work.example", "X-Spam-Flag: YES\r\n") << false;
    }

    void uploadedReplyAnswersAsItSays()
    {
        QFETCH(QByteArray, message);
        QFETCH(bool, answered);
        // Here the whole test depends on the tools, so it is skipped before any account is set up.
        const QString reason = ZSieveTest::SieveTools::unavailableReason();
        if (!reason.isEmpty()) {
            ZSIEVE_SKIP(reason);
        }
        QVERIFY(prepare({Server::Plain}));
        const auto page = openPage(Server::Plain);
        QVERIFY(page);
        page->form->setActivateVacation(true);
        // These settings stand behind the two unanswered rows: no reply to spam, and none to
        // senders outside the domain.
        page->form->setSendForSpam(false);
        page->form->setDomainCheck(true);
        page->form->setDomainName(QStringLiteral("work.example"));
        QVERIFY(write(*page).success);
        const QByteArray text = stored(Server::Plain, QStringLiteral("vacation.siv"));
        const auto run = ZSieveTest::SieveTools::run(text, message, {QStringLiteral("-r"), primaryAddress()});
        QVERIFY2(run.ok, qPrintable(run.output));
        // Comparing with answered covers both directions in one check, and a failure prints the
        // script next to the tool's output.
        QVERIFY2(run.actions.contains(QStringLiteral("send vacation message")) == answered, qPrintable(run.output + QString::fromUtf8(text)));
    }
};

ZSIEVE_TEST_GUI_MAIN(VacationPageOnServerTest)

#include "tst_vacationpageonserver.moc"
