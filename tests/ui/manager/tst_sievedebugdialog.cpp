// The diagnostics report over the host's accounts on real servers: its exact text for the
// cases a user meets, failures that must not read as empty accounts, the time limit of a
// step that gets no answer, and what it must never show.

#include "managertestbase.h"

#include "sievedebugdialog.h"
#include "ztestmain.h"

#include <QTcpSocket>

using namespace ZSieveUi;
using ZSieveTest::AccountsHarness;
using ZSieveTest::HarnessPasswordProvider;
using ZSieveTest::ModalScript;

namespace
{
// The report is compared character by character, so the length of 60 has to match the dialog's own
// line. It is used under each account heading and around the contents of a script.
const QString rule = QString(60, QLatin1Char('-'));

// The extensions the server announces in its greeting, read without the library's client.
QStringList announcedExtensions(quint16 port)
{
    // The expected capabilities come from the running server, so the tests hold no fixed list that
    // would depend on its version or setup.
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(5000)) {
        // An empty list leaves the capability lines out of the expected report, and the comparison
        // that uses it then fails.
        return {};
    }
    QByteArray line;
    // Reads line by line up to the closing OK. The limit of 50 lines ends the loop if OK never
    // comes.
    for (int i = 0; i < 50 && !line.startsWith("OK"); ++i) {
        // readLine() would also return half a line, so this waits for a complete one, or gives up
        // after five seconds without new data.
        while (!socket.canReadLine() && socket.waitForReadyRead(5000)) { }
        line = socket.readLine().trimmed();
        if (line.startsWith("\"SIEVE\" ")) {
            // The name in quotes and the space after it take 8 characters. A line such as "SIEVE"
            // "fileinto reject" thus leaves the quoted value, and then the two entries fileinto
            // and reject.
            const QString value = QString::fromUtf8(line.mid(8)).remove(QLatin1Char('"'));
            return value.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        }
    }
    return {};
}

// The report's pieces, each a paragraph of its own as the dialog appends them.
QString report(const QStringList &pieces)
{
    // Most pieces end with a newline of their own, and the join adds another: "Sieve
    // capabilities:\n" followed by "* fileinto\n" has an empty line in between.
    return pieces.join(QLatin1Char('\n'));
}

QStringList accountHeading(const QString &identifier)
{
    // Two pieces, not one, because the dialog appends the heading and the line below it
    // separately.
    return {QStringLiteral("Collecting data for account '%1'…\n").arg(identifier), rule + QLatin1Char('\n')};
}

const QString opening = QStringLiteral("Collecting diagnostic information about Sieve support…\n\n");
}

// Each test sets up scripts and accounts, opens a dialog, which starts on its own, and polls
// reportText(). Where the whole text is known, it is put together from the same pieces the dialog
// appends: the opening, accountHeading(), listing() and then the contents of the scripts. The
// servers and their scripts are shared by all tests, while init() removes the accounts in between.
class SieveDebugDialogTest : public ManagerTestBase
{
    Q_OBJECT

private:
    // The account's heading, capabilities and listing lines of a successful listing.
    QStringList listing(const QString &identifier, Server server, const QStringList &scripts, const QString &active)
    {
        QStringList pieces = accountHeading(identifier);
        pieces << QStringLiteral("Sieve capabilities:\n");
        const QStringList extensions = announcedExtensions(mHarness.server(server)->port());
        // The report keeps the order in which the server announced the extensions.
        for (const QString &extension : extensions) {
            pieces << QStringLiteral("* ") + extension + QLatin1Char('\n');
        }
        pieces << QStringLiteral("\n") << QStringLiteral("Available Sieve scripts:\n");
        if (scripts.isEmpty()) {
            // Without scripts the report has neither a list nor a line about the active one, hence
            // the early return.
            pieces << QStringLiteral("(No Sieve scripts available on this server)\n\n");
            return pieces;
        }
        for (const QString &script : scripts) {
            pieces << QStringLiteral("* ") + script + QLatin1Char('\n');
        }
        // The line is there even when no script is active, with nothing between the quotes.
        pieces << QStringLiteral("\n") << QStringLiteral("Active script: '%1'\n\n").arg(active);
        return pieces;
    }

    // Replaces everything on the server with the given scripts. A script becomes active if its
    // name equals the last argument, so a name that matches none leaves all of them inactive. The
    // first failure ends it with false, and callers check that before going on.
    bool putScripts(Server server, const QMap<QString, QByteArray> &scripts, const QString &active)
    {
        if (!mHarness.resetScripts(server)) {
            return false;
        }
        for (auto it = scripts.cbegin(); it != scripts.cend(); ++it) {
            if (!mHarness.server(server)->putScript(QStringLiteral("alice"), it.key(), it.value(), it.key() == active)) {
                return false;
            }
        }
        return true;
    }

private Q_SLOTS:
    // QtTest calls this before each test function and before each data row. It removes accounts
    // only, so a test has to reset the scripts itself.
    void init()
    {
        mHarness.clearAccounts();
    }

    void exactReport_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a script, active") << QStringLiteral("scripts");
        QTest::newRow("an empty script, none active") << QStringLiteral("empty");
        QTest::newRow("no scripts") << QStringLiteral("none");
        QTest::newRow("no Sieve, unusable instance left out") << QStringLiteral("nosieve");
        QTest::newRow("no resource") << QStringLiteral("noresource");
    }

    // Each branch sets up one situation and builds the complete text expected for it. The account
    // has to be added first, as the heading contains the identifier that addAccount() returns.
    void exactReport()
    {
        QFETCH(QString, kind);

        QString expected;
        if (kind == QLatin1String("scripts")) {
            QVERIFY(putScripts(Server::Plain, {{QStringLiteral("alpha"), "keep;\n"}}, QStringLiteral("alpha")));
            const QString identifier = mHarness.addAccount(AccountsHarness::accountName(Server::Plain), Server::Plain);
            QStringList pieces = listing(identifier, Server::Plain, {QStringLiteral("alpha")}, QStringLiteral("alpha"));
            pieces.prepend(opening);
            // The script "keep;\n" brings the first newline after its text, and the report adds
            // the second, which gives an empty line before the closing line of dashes.
            pieces << QStringLiteral("Contents of script 'alpha':\n") << rule + QStringLiteral("\nkeep;\n\n") + rule + QStringLiteral("\n\n");
            expected = report(pieces);
        } else if (kind == QLatin1String("empty")) {
            QVERIFY(putScripts(Server::Plain, {{QStringLiteral("empty"), ""}}, QString()));
            const QString identifier = mHarness.addAccount(AccountsHarness::accountName(Server::Plain), Server::Plain);
            QStringList pieces = listing(identifier, Server::Plain, {QStringLiteral("empty")}, QString());
            pieces.prepend(opening);
            pieces << QStringLiteral("Contents of script 'empty':\n") << QStringLiteral("(This script is empty)\n\n");
            expected = report(pieces);
        } else if (kind == QLatin1String("none")) {
            QVERIFY(mHarness.resetScripts(Server::Plain));
            const QString identifier = mHarness.addAccount(AccountsHarness::accountName(Server::Plain), Server::Plain);
            QStringList pieces = listing(identifier, Server::Plain, {}, {});
            pieces.prepend(opening);
            expected = report(pieces);
        } else if (kind == QLatin1String("nosieve")) {
            // This instance is in the provider's list, but the expected text does not mention it.
            mHarness.addUnusableInstance(AccountsHarness::unusableName());
            const QString identifier = mHarness.addAccountWithoutSieve(AccountsHarness::noSieveName());
            QStringList pieces = accountHeading(identifier);
            pieces.prepend(opening);
            pieces << QStringLiteral("(Account does not support Sieve)\n\n");
            expected = report(pieces);
        } else {
            // Here the message is the whole report: even the opening is missing.
            expected = QStringLiteral("No IMAP resource found.");
        }

        SieveDebugDialog dialog(&mHarness.provider());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Sieve Diagnostics"));
        // The report grows piece by piece through the event loop, so the text is compared again
        // and again until it matches or 20 seconds have passed.
        QTRY_COMPARE_WITH_TIMEOUT(dialog.reportText(), expected, 20000);
    }

    // A refused login is reported as such, with the server's words, not as an empty account.
    void failedListingSaysWhy()
    {
        // The script really exists, so its absence from the report below shows that the listing
        // failed.
        QVERIFY(putScripts(Server::Plain, {{QStringLiteral("alpha"), "keep;\n"}}, QStringLiteral("alpha")));
        const QString identifier = mHarness.addAccount(QStringLiteral("Failing"), Server::Plain);
        mHarness.provider().setAnswer(identifier, HarnessPasswordProvider::Answer::Wrong);
        ModalScript modal;
        // The refused login asks for a password in a modal dialog. The answer is queued beforehand
        // and carries no new password, so the listing ends as failed.
        modal.add(ZModalAnswerer::Kind::PasswordDialog, QVariant());

        SieveDebugDialog dialog(&mHarness.provider());
        const QString head = report(QStringList{opening} + accountHeading(identifier) + QStringList{QStringLiteral("Listing the scripts failed.\n")});
        // The ending alone is not enough to wait for, as the opening already ends with two
        // newlines. Only together with "Listing" does it mean that the failure has been written
        // out.
        QTRY_VERIFY2_WITH_TIMEOUT(dialog.reportText().contains(QLatin1String("Listing")) && dialog.reportText().endsWith(QLatin1String("\n\n")),
                                  qPrintable(dialog.reportText()), 20000);
        const QString text = dialog.reportText();
        // Everything up to the failure line is compared exactly; the reason that follows is only
        // searched for its important parts.
        QVERIFY2(text.startsWith(head), qPrintable(text));
        // The client's reason and Dovecot's own words.
        QVERIFY2(text.contains(QLatin1String("Most likely the password is wrong.\nThe server responded:\nNO \"Authentication failed.\"")), qPrintable(text));
        QVERIFY(!text.contains(QLatin1String("Available Sieve scripts")));
        QVERIFY(!text.contains(QLatin1String("alpha")));
        QVERIFY(text.endsWith(QLatin1String("\n\n")));
    }

    // No password, and no URL that could carry one, in anything the report shows.
    void reportShowsNoPassword()
    {
        // One account works and one fails, so the search covers both the contents of a script and
        // the text of an error.
        QVERIFY(putScripts(Server::Plain, {{QStringLiteral("alpha"), "keep;\n"}}, QStringLiteral("alpha")));
        mHarness.addAccount(AccountsHarness::accountName(Server::Plain), Server::Plain);
        const QString failing = mHarness.addAccount(QStringLiteral("Failing"), Server::Plain);
        mHarness.provider().setAnswer(failing, HarnessPasswordProvider::Answer::Wrong);
        ModalScript modal;
        modal.add(ZModalAnswerer::Kind::PasswordDialog, QVariant());

        SieveDebugDialog dialog(&mHarness.provider());
        QTRY_VERIFY_WITH_TIMEOUT(dialog.reportText().contains(QLatin1String("Listing the scripts failed.")), 20000);
        const QString text = dialog.reportText();
        // Shows that the working account is already in the text, so the search below does not run
        // over the failure alone.
        QVERIFY(text.contains(QLatin1String("keep;")));
        // The search is case sensitive and needs the colon right after the word, so the line
        // "Sieve capabilities:" is no match for the last entry. A failure prints the string that
        // was found.
        for (const QString &secret : {mHarness.server(Server::Plain)->password(QStringLiteral("alice")), QStringLiteral("wrong-password"), QStringLiteral("sieve:")}) {
            QVERIFY2(!text.contains(secret), qPrintable(secret));
        }
    }

    // Destroyed while its listing waits on a server that never answers: the job is killed and
    // reports to nothing, and a later report runs to its end.
    void destroyedWhileListing()
    {
        // Declared before the dialogs, so the connection is still held open when the first one is
        // destroyed.
        ZSieveTest::SilentServer silent;
        mHarness.addAccountOnPort(QStringLiteral("Hanging"), silent.serverPort());
        auto dialog = std::make_unique<SieveDebugDialog>(&mHarness.provider());
        // A connection shows that the listing has started. Destroying the dialog earlier would not
        // test a running job.
        QTRY_COMPARE_WITH_TIMEOUT(silent.connectionCount(), 1, 20000);
        dialog.reset();

        // The account on the silent server has to go, or the next report would wait on it too.
        mHarness.clearAccounts();
        QVERIFY(mHarness.resetScripts(Server::Plain));
        mHarness.addAccount(AccountsHarness::accountName(Server::Plain), Server::Plain);
        SieveDebugDialog next(&mHarness.provider());
        QTRY_VERIFY_WITH_TIMEOUT(next.reportText().endsWith(QLatin1String("(No Sieve scripts available on this server)\n\n")), 20000);
    }

    void timeLimit_data()
    {
        // The number says how many password requests get an answer. With 0 the account's own
        // lookup hangs; with 1 the listing succeeds and the lookup for the script "alpha" hangs.
        QTest::addColumn<int>("answered");
        QTest::newRow("lookup of the account unanswered") << 0;
        QTest::newRow("lookup of a script unanswered") << 1;
    }

    // A step without an answer ends at the time limit, the walk goes on with the next account,
    // and the late lookup adds nothing.
    void timeLimit()
    {
        QFETCH(int, answered);

        QVERIFY(putScripts(Server::Plain, {{QStringLiteral("alpha"), "keep;\n"}}, QStringLiteral("alpha")));
        const QString identifier = mHarness.addAccount(AccountsHarness::accountName(Server::Plain), Server::Plain);
        // A second account that needs no password shows whether the walk goes on after the time
        // limit.
        const QString noSieve = mHarness.addAccountWithoutSieve(AccountsHarness::noSieveName());

        // Answers the first answered requests, then never again.
        class SilentAfter : public ZSieveTest::TestPasswordProvider
        {
        public:
            int remaining = 0;
            void requestPasswords(const QString &identifier) override
            {
                // The answer mode is set for each request before the base class handles it. With
                // remaining at 1, the first request sees 1 > 0 and is answered, the second sees 0
                // > 0 and stays pending, as do all later ones.
                setSynchronous(identifier, remaining-- > 0);
                TestPasswordProvider::requestPasswords(identifier);
            }
        } provider;
        provider.remaining = answered;
        // The password is right and ready from the start, so an unanswered request is the only
        // thing that can go wrong here.
        provider.setPasswords(identifier, mHarness.server(Server::Plain)->password(QStringLiteral("alice")), QString());

        SieveDebugDialog dialog(&provider);
        // A short limit keeps the test quick. The pause at the end is based on the same 200 ms.
        dialog.setTimeLimit(200);
        QStringList pieces{opening};
        // The heading is written before the lookup, so it is there even when nothing was answered.
        // With one answer the report gets as far as the heading for the contents of "alpha".
        if (answered == 0) {
            pieces << accountHeading(identifier);
        } else {
            pieces << listing(identifier, Server::Plain, {QStringLiteral("alpha")}, QStringLiteral("alpha")) << QStringLiteral("Contents of script 'alpha':\n");
        }
        // The message about the missing answer takes the place of the step that hung, and the next
        // account follows as usual.
        pieces << QStringLiteral("Unable to get the info\n\n") << accountHeading(noSieve) << QStringLiteral("(Account does not support Sieve)\n\n");
        QTRY_COMPARE_WITH_TIMEOUT(dialog.reportText(), report(pieces), 20000);
        // Only the lookup that hung is still open; the account without Sieve left no request
        // behind.
        QCOMPARE(provider.pendingCount(), 1);

        // The abandoned request answered late reaches nothing, and no time limit runs out
        // after the last account.
        QVERIFY(provider.answerNext());
        // Three times the limit: a timer still running after the last account would fire in this
        // pause and add to the text.
        QTest::qWait(3 * 200);
        QCOMPARE(dialog.reportText(), report(pieces));
    }
};

ZSIEVE_TEST_GUI_MAIN(SieveDebugDialogTest)

#include "tst_sievedebugdialog.moc"
