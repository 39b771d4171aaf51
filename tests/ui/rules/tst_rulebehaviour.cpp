/*
 * Checks that Sieve rules still behave as written after the rule editor's elements have loaded
 * them and written them back. Each data row holds a test, its actions, a mail and the expected
 * outcome. For each part, rules() picks an element by keyword, loads the text into it and takes
 * the code it generates. The extension names gather in one list for the whole row, so the script,
 * which opens with its require line, is put together after the last element has been written. The
 * interpreter then runs the script on the mail, and its actions and implicit keep are compared
 * with the row.
 */
#include "actions/sieveactionabstractflags.h"
#include "actions/sieveactiondiscard.h"
#include "actions/sieveactionfileinto.h"
#include "actions/sieveactionkeep.h"
#include "actions/sieveactionredirect.h"
#include "actions/sieveactionreject.h"
#include "actions/sieveactionvacation.h"
#include "conditions/sieveconditionaddress.h"
#include "conditions/sieveconditionbody.h"
#include "conditions/sieveconditioncurrentdate.h"
#include "conditions/sieveconditionenvelope.h"
#include "conditions/sieveconditionexists.h"
#include "conditions/sieveconditionsize.h"
#include "ruletestsupport.h"
#include "sievetools.h"
#include "ztestmain.h"

#include <QDate>
#include <QTest>

using namespace ZSieveTest::Literals;
using ZSieveTest::SieveTools;

namespace
{
// Handed to the page that rules() builds for each row. A row that uses a further extension needs
// its name here as well.
const QStringList kCapabilities{QStringLiteral("fileinto"),
                                QStringLiteral("copy"),
                                QStringLiteral("envelope"),
                                QStringLiteral("body"),
                                QStringLiteral("date"),
                                QStringLiteral("imap4flags"),
                                QStringLiteral("reject"),
                                QStringLiteral("vacation"),
                                QStringLiteral("subaddress"),
                                QStringLiteral("relational")};

// Maps the keyword found by keywordOf() to the element that can load such a test. There is no
// error branch: a keyword without a case here ends up as an exists element, so a row with a new
// kind of test needs its own case first.
std::unique_ptr<ZSieveUi::SieveCondition> makeCondition(const QString &keyword, ZSieveTest::TestGraphicalModeWidget *page)
{
    if (keyword == QStringLiteral("address")) {
        return std::make_unique<ZSieveUi::SieveConditionAddress>(page);
    }
    if (keyword == QStringLiteral("envelope")) {
        return std::make_unique<ZSieveUi::SieveConditionEnvelope>(page);
    }
    if (keyword == QStringLiteral("size")) {
        return std::make_unique<ZSieveUi::SieveConditionSize>(page);
    }
    if (keyword == QStringLiteral("body")) {
        return std::make_unique<ZSieveUi::SieveConditionBody>(page);
    }
    if (keyword == QStringLiteral("currentdate")) {
        return std::make_unique<ZSieveUi::SieveConditionCurrentDate>(page);
    }
    return std::make_unique<ZSieveUi::SieveConditionExists>(page);
}

// The counterpart of makeCondition() for actions. Here the fallback is vacation, so the vacation
// row has no case of its own and a new action keyword must be added above the last return.
std::unique_ptr<ZSieveUi::SieveAction> makeAction(const QString &keyword, ZSieveTest::TestGraphicalModeWidget *page)
{
    if (keyword == QStringLiteral("fileinto")) {
        return std::make_unique<ZSieveUi::SieveActionFileInto>(page);
    }
    if (keyword == QStringLiteral("discard")) {
        return std::make_unique<ZSieveUi::SieveActionDiscard>(page);
    }
    if (keyword == QStringLiteral("reject")) {
        return std::make_unique<ZSieveUi::SieveActionReject>(page);
    }
    if (keyword == QStringLiteral("redirect")) {
        return std::make_unique<ZSieveUi::SieveActionRedirect>(page);
    }
    if (keyword == QStringLiteral("addflag")) {
        return std::make_unique<ZSieveUi::SieveActionAddFlags>(page);
    }
    if (keyword == QStringLiteral("keep")) {
        return std::make_unique<ZSieveUi::SieveActionKeep>(page);
    }
    return std::make_unique<ZSieveUi::SieveActionVacation>(page);
}

// Builds a complete mail with CRLF line ends, in which the empty line separates headers from body.
// The rows rely on the fixed parts: Subject is there for the exists tests, X-Spam is absent, and
// To names the same address that rules() passes as recipient, because vacation answers just mail
// that is addressed to its user.
QByteArray mail(const QByteArray &from, const QByteArray &body)
{
    return "From: " + from + "\r\nTo: me@example.com\r\nSubject: Hello\r\nDate: Thu, 24 Dec 2026 08:00:00 +0000\r\nMessage-ID: <1@example.org>\r\n\r\n" + body + "\r\n";
}

// The keyword of a statement or test text: its first word after a "not".
QString keywordOf(const QString &text)
{
    // For "not address :domain ..." the four characters of "not " go first and the cut at the next
    // space leaves "address". For "discard;" there is no space to cut at, so the second cut, at
    // the semicolon, gives "discard".
    QString rest = text;
    if (rest.startsWith(QStringLiteral("not "))) {
        rest = rest.mid(4);
    }
    return rest.section(u' ', 0, 0).section(u';', 0, 0);
}

// Writes a loaded element back as Sieve and adds the extensions it needs to requirements. The
// caller passes the same list for the test and all actions of a rule, so a name is added once, in
// order of first use: addflag and keep :flags both rest on imap4flags. The element must have been
// loaded before, since both calls work on the widget in loaded.
QString regenerate(ZSieveUi::SieveCommonActionCondition &element, const ZSieveTest::Loaded &loaded, QStringList &requirements)
{
    for (const QString &name : element.requiredExtensions(loaded.paramWidget)) {
        if (!requirements.contains(name)) {
            requirements << name;
        }
    }
    return element.generateCode(loaded.paramWidget);
}
}

class RuleBehaviourTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // Qt Test calls this once, ahead of the rows. An empty reason means that the tools rules()
        // depends on can be used.
        const QString reason = SieveTools::unavailableReason();
        if (!reason.isEmpty()) {
            ZSIEVE_SKIP(reason);
        }
    }

    void rules_data()
    {
        QTest::addColumn<QString>("test");
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QByteArray>("mail");
        // Each entry is a piece of text that must occur somewhere in the reported actions. An
        // empty list means that no action may be reported.
        QTest::addColumn<QStringList>("expected");
        // Whether the implicit keep still stores the mail in INBOX. It stays true when no action
        // ran, and also after actions that leave the implicit keep in force.
        QTest::addColumn<bool>("kept");
        const QByteArray alice = "alice@example.org";
        const QByteArray bob = "bob@other.net";
        const QStringList toLists{R"(fileinto "Lists";)"_q};
        QTest::newRow("address domain, matching") << R"(address :domain :is "from" "example.org")"_q << toLists << mail(alice, "hi")
                                                  << QStringList{QStringLiteral("store message in folder: Lists")} << false;
        QTest::newRow("address domain, other") << R"(address :domain :is "from" "example.org")"_q << toLists << mail(bob, "hi") << QStringList()
                                               << true;
        QTest::newRow("negated address") << R"(not address :domain :is "from" "example.org")"_q << toLists << mail(bob, "hi")
                                         << QStringList{QStringLiteral("store message in folder: Lists")} << false;
        // The mail's From header names bob, yet the test matches: the envelope sender is the
        // address given to the interpreter with -f.
        QTest::newRow("envelope from") << R"(envelope :all :is "from" "sender@example.org")"_q << QStringList{QStringLiteral("discard;")} << mail(bob, "hi")
                                       << QStringList{QStringLiteral("discard")} << false;
        // 1K is 1024 bytes, so the body of 2000 bytes is enough to pass the limit. The "small"
        // mails stay below 200 bytes, headers included.
        QTest::newRow("size over, big") << QStringLiteral("size :over 1K") << QStringList{QStringLiteral("reject \"Too big\";")} << mail(alice, QByteArray(2000, 'x'))
                                        << QStringList{QStringLiteral("reject message")} << false;
        QTest::newRow("size over, small") << QStringLiteral("size :over 1K") << QStringList{QStringLiteral("reject \"Too big\";")} << mail(alice, "small") << QStringList()
                                          << true;
        QTest::newRow("not size over, small") << QStringLiteral("not size :over 1K") << toLists << mail(alice, "small")
                                              << QStringList{QStringLiteral("store message in folder: Lists")} << false;
        // With :copy the mail is filed and the implicit keep still happens, which is why this row
        // expects both an action and kept.
        QTest::newRow("body contains") << R"(body :text :contains "invoice")"_q << QStringList{R"(fileinto :copy "Bills";)"_q}
                                       << mail(alice, "your invoice is attached") << QStringList{QStringLiteral("store message in folder: Bills")} << true;
        QTest::newRow("body contains, other") << R"(body :contains "invoice")"_q << QStringList{R"(fileinto :copy "Bills";)"_q}
                                              << mail(alice, "nothing to pay") << QStringList() << true;
        // The year is read from the clock when the row is built, so the row does not expire. The
        // Date header of the mail plays no part, because currentdate looks at the time of the run.
        QTest::newRow("currentdate") << R"(currentdate :is "year" "%1")"_q.arg(QDate::currentDate().year()) << toLists << mail(alice, "hi")
                                     << QStringList{QStringLiteral("store message in folder: Lists")} << false;
        QTest::newRow("redirect") << QStringLiteral("exists \"from\"") << QStringList{R"(redirect "deputy@example.com";)"_q} << mail(alice, "hi")
                                  << QStringList{QStringLiteral("redirect message to: <deputy@example.com>")} << false;
        // The flags given to keep replace those collected by addflag, so \Flagged must not be
        // needed here, while the plain keep in the next row uses it. An explicit keep is reported
        // as an action that stores to INBOX, hence kept is false in both rows.
        QTest::newRow("addflag then keep flags") << QStringLiteral("exists \"subject\"")
                                                 << QStringList{QStringLiteral("addflag \"\\\\Flagged\";"), QStringLiteral("keep :flags [\"\\\\Seen\", \"Junk\"];")}
                                                 << mail(alice, "hi") << QStringList{QStringLiteral("store message in folder: INBOX"), QStringLiteral("+ add IMAP flags: \\seen Junk")} << false;
        QTest::newRow("addflag then keep") << QStringLiteral("exists \"subject\"") << QStringList{QStringLiteral("addflag \"\\\\Flagged\";"), QStringLiteral("keep;")} << mail(alice, "hi")
                                           << QStringList{QStringLiteral("store message in folder: INBOX"), QStringLiteral("+ add IMAP flags: \\flagged")} << false;
        // Vacation sends a reply but does not cancel the implicit keep. Its output spans several
        // lines, so the subject and the text are looked for separately.
        QTest::newRow("vacation") << QStringLiteral("not exists \"X-Spam\"") << QStringList{R"(vacation :days 3 :subject "Away" "Back soon";)"_q}
                                  << mail(alice, "hi") << QStringList{QStringLiteral("send vacation message"), QStringLiteral("=> subject : Away"), QStringLiteral("Back soon")} << true;
    }

    // Whole rules, each test and action loaded into its element and written back, do what
    // they say when Pigeonhole runs them on a mail.
    void rules()
    {
        QFETCH(QString, test);
        QFETCH(QStringList, actions);
        // From here on the fetched value hides the function mail().
        QFETCH(QByteArray, mail);
        QFETCH(QStringList, expected);
        QFETCH(bool, kept);
        // Declared before the elements, which get a pointer to it, so that it is destroyed after
        // them.
        ZSieveTest::TestGraphicalModeWidget page(kCapabilities);
        QStringList requirements;

        const std::unique_ptr<ZSieveUi::SieveCondition> condition = makeCondition(keywordOf(test), &page);
        // A test alone is no script, so it is loaded inside a minimal if block whose stop is never
        // written back.
        const ZSieveTest::Loaded loadedTest = ZSieveTest::loadCondition(*condition, QStringLiteral("if %1 { stop; }").arg(test));
        QVERIFY2(loadedTest.ok && loadedTest.error.isEmpty(), qPrintable(loadedTest.error));
        const QString testText = regenerate(*condition, loadedTest, requirements);

        QString body;
        // Keeps the action elements alive until the method ends.
        std::vector<std::unique_ptr<ZSieveUi::SieveAction>> elements;
        for (const QString &statement : actions) {
            elements.push_back(makeAction(keywordOf(statement), &page));
            const ZSieveTest::Loaded loaded = ZSieveTest::loadAction(*elements.back(), statement);
            QVERIFY2(loaded.ok && loaded.error.isEmpty(), qPrintable(loaded.error));
            body += QStringLiteral("    ") + regenerate(*elements.back(), loaded, requirements) + QStringLiteral("\n");
        }
        QString script;
        // An empty list is not valid Sieve, so the line is left out when nothing is required.
        // Otherwise the join supplies the inner quotes and the pattern the outer ones: fileinto
        // and copy become require ["fileinto", "copy"];
        if (!requirements.isEmpty()) {
            script = QStringLiteral("require [\"%1\"];\n").arg(requirements.join(QStringLiteral("\", \"")));
        }
        // Both values go into one arg() call, which replaces them in a single pass, so a percent
        // sign with a digit in the test text is not taken for a place to fill.
        script += QStringLiteral("if %1\n{\n%2}\n").arg(testText, body);

        // -f sets the envelope sender and -r the recipient, neither of which is taken from the
        // headers of the mail.
        const SieveTools::Run run = SieveTools::run(script.toUtf8(), mail, {QStringLiteral("-f"), QStringLiteral("sender@example.org"), QStringLiteral("-r"), QStringLiteral("me@example.com")});
        QVERIFY2(run.ok, qPrintable(run.output + QStringLiteral("\n") + script));
        for (const QString &action : expected) {
            QVERIFY2(run.actions.contains(action), qPrintable(run.actions + QStringLiteral("\n") + script));
        }
        // Without this branch a row that expects nothing would pass whatever the script did,
        // because the loop above has no entries to look for.
        if (expected.isEmpty()) {
            QVERIFY2(run.actions.contains(QStringLiteral("(none)")) || !run.actions.contains(QStringLiteral("*")), qPrintable(run.actions + QStringLiteral("\n") + script));
        }
        // Comparing with kept makes the check work both ways: a missing implicit keep fails, and
        // so does one that should have been cancelled.
        QVERIFY2(run.implicitKeep.contains(QStringLiteral("store message in folder: INBOX")) == kept, qPrintable(run.implicitKeep + QStringLiteral("\n") + script));
    }
};

// The elements are widgets, so this needs the GUI variant of main. The moc include has to follow
// because the class with Q_OBJECT is defined in a source file.
ZSIEVE_TEST_GUI_MAIN(RuleBehaviourTest)
#include "tst_rulebehaviour.moc"
