/*
 * Parses small scripts into VacationDataExtractor and RequireExtractor and compares what they
 * gathered: arguments, mail action, line numbers and the exact bytes of the command. extract()
 * runs the parser and gives it to the extractor, which needs it to find byte ranges; cut() turns
 * such a range back into text. The tables separate an if that belongs to the reply, and is part of
 * its block, from an if that is the user's own. Further tests watch the state during parsing and
 * the result without a parser.
 */
#include "parsingutil.h"
#include "requireextractor.h"
#include "vacationdataextractor.h"
#include "ztestmain.h"

#include <zsieveparser.h>

using namespace Qt::Literals::StringLiterals;
using ZSieveCore::RequireExtractor;
using ZSieveCore::VacationDataExtractor;
using ZSieveCore::VacationUtils::MailAction;

// Makes MailAction usable as a column of the tables below; the macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(MailAction)

namespace
{
// Parses script with the extractor, which is given the parser; returns parse()'s result.
template<typename Extractor>
bool extract(const QByteArray &script, Extractor &extractor)
{
    // The callback hands over the parser that parseInto() works with, so that the extractor can
    // ask it for positions.
    return ZSieveCore::ParsingUtil::parseInto(script, &extractor, [&extractor](const ZSieve::Parser *parser) {
        extractor.setParser(parser);
    });
}

QByteArray cut(const QByteArray &script, ZSieve::SourceRange range)
{
    // The range counts bytes, carriage returns included, so it fits just the QByteArray that was
    // parsed and not a QString made from it.
    return script.mid(range.begin, range.size());
}

// The inactive form the out-of-office composer writes.
const QByteArray inactiveReply =
    "require [\"vacation\", \"date\", \"relational\"];\n\n"
    "if false # allof(currentdate :value \"ge\" \"date\" \"2030-01-01\")\n"
    "{\n"
    "\tvacation :days 7 :subject \"Away\" text:\nGone.\n.\n;\n"
    "redirect \"boss@example.com\";\n"
    "}\n";
}

class VacationDataExtractorTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Besides the values of the reply, the rows fix its extent in two ways that can differ:
    // firstLine and lastLine may span an enclosing if while block holds the command alone.
    void vacation_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<bool>("found");
        QTest::addColumn<bool>("active");
        QTest::addColumn<MailAction>("mailAction");
        QTest::addColumn<QString>("recipient");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QStringList>("aliases");
        QTest::addColumn<int>("days");
        QTest::addColumn<int>("firstLine");
        QTest::addColumn<int>("lastLine");
        QTest::addColumn<QString>("ifComment");
        // The bytes the reply owns, without a line break at the end. For inactiveReply these start
        // after 45 bytes, the require line with its two line feeds, and stop before the last line
        // feed.
        QTest::addColumn<QByteArray>("block");

        const QStringList none;
        // The text without a tag is the message; strings after :addresses and :subject go to their
        // own fields.
        QTest::newRow("all arguments")
            << "vacation :days 3 :addresses [\"a@example.com\", \"b@example.com\"] :subject \"S\" \"Body\";"_ba << true << true << MailAction::Keep
            << QString() << QStringLiteral("Body") << QStringLiteral("S") << QStringList{QStringLiteral("a@example.com"), QStringLiteral("b@example.com")} << 3 << 0 << 0 << QString()
            << "vacation :days 3 :addresses [\"a@example.com\", \"b@example.com\"] :subject \"S\" \"Body\";"_ba;
        // Strings after :from and :handle must not be taken for the message, nor the number after
        // :seconds for days, which stays 0. A single address gives a list of one.
        QTest::newRow("tags of other tools, one address as a string")
            << "vacation :from \"me@example.com\" :addresses \"a@example.com\" :handle \"h\" :mime :seconds 60 \"Body\";"_ba << true << true
            << MailAction::Keep << QString() << QStringLiteral("Body") << QString() << QStringList{QStringLiteral("a@example.com")} << 0 << 0 << 0 << QString()
            << "vacation :from \"me@example.com\" :addresses \"a@example.com\" :handle \"h\" :mime :seconds 60 \"Body\";"_ba;
        // The number does not fit an int and is held at the largest int value instead of wrapping.
        QTest::newRow(":days above the int range") << "vacation :days 99999999999 \"a\";"_ba << true << true << MailAction::Keep << QString() << QStringLiteral("a")
                                                    << QString() << none << 2147483647 << 0 << 0 << QString() << "vacation :days 99999999999 \"a\";"_ba;
        // The test stops after found for this row, so the remaining cells merely fill the columns.
        QTest::newRow("no vacation") << "require \"fileinto\";\nfileinto \"x\";"_ba << false << true << MailAction::Keep << QString() << QString()
                                     << QString() << none << 0 << 0 << 0 << QString() << QByteArray();

        // The mail action.
        QTest::newRow("top-level reply, redirect anywhere later")
            << "vacation \"a\";\nif true { redirect \"r@example.com\"; }"_ba << true << true << MailAction::Redirect << QStringLiteral("r@example.com") << QStringLiteral("a")
            << QString() << none << 0 << 0 << 0 << QString() << "vacation \"a\";"_ba;
        // The redirect directly behind the reply is part of the block, the keep after it is not.
        // The :copy tag makes the action CopyTo instead of Redirect.
        QTest::newRow("redirect :copy right after the reply belongs to its block")
            << "vacation \"a\";\nredirect :copy \"r@example.com\";\nkeep;"_ba << true << true << MailAction::CopyTo << QStringLiteral("r@example.com") << QStringLiteral("a")
            << QString() << none << 0 << 0 << 0 << QString() << "vacation \"a\";\nredirect :copy \"r@example.com\";"_ba;
        // Once the if around the reply is closed, later commands no longer set its mail action, so
        // the discard leaves it at Keep.
        QTest::newRow("discard after the reply's block has closed")
            << "if true { vacation \"a\"; }\ndiscard;"_ba << true << true << MailAction::Keep << QString() << QStringLiteral("a") << QString() << none << 0 << 0 << 0
            << QString() << "if true { vacation \"a\"; }"_ba;
        QTest::newRow("discard in a later rule's block")
            << "if true { vacation \"a\"; }\nif header :is \"x\" \"y\" { discard; }"_ba << true << true << MailAction::Keep << QString() << QStringLiteral("a")
            << QString() << none << 0 << 0 << 0 << QString() << "if true { vacation \"a\"; }"_ba;
        // The nested discard still counts as the mail action. The nested if, however, makes the
        // outer one more than a plain guard, so the block shrinks to the vacation command.
        QTest::newRow("discard nested in the reply's block: the if is the user's")
            << "if true { vacation \"a\"; if true { discard; } }"_ba << true << true << MailAction::Discard << QString() << QStringLiteral("a") << QString() << none
            << 0 << 0 << 0 << QString() << "vacation \"a\";"_ba;

        // The guarding if.
        QTest::newRow("inactive reply with its conditions in the comment")
            << inactiveReply << true << false << MailAction::Redirect << QStringLiteral("boss@example.com") << QStringLiteral("Gone.") << QStringLiteral("Away") << none << 7 << 2 << 9
            << QStringLiteral(" allof(currentdate :value \"ge\" \"date\" \"2030-01-01\")") << inactiveReply.sliced(45).chopped(1);
        QTest::newRow("if true") << "if true\n{\n  vacation \"a\";\n}\n"_ba << true << true << MailAction::Keep << QString() << QStringLiteral("a") << QString()
                                 << none << 0 << 0 << 3 << QString() << "if true\n{\n  vacation \"a\";\n}"_ba;
        QTest::newRow("an if false before the reply does not guard it")
            << "if false { fileinto \"x\"; }\nvacation \"a\";"_ba << true << true << MailAction::Keep << QString() << QStringLiteral("a") << QString() << none << 0
            << 1 << 1 << QString() << "vacation \"a\";"_ba;
        // Nothing of the rule before the reply leaks into it: its lines are 5 to 5 and its message
        // is its own.
        QTest::newRow("a fileinto rule before the reply")
            << "require [\"fileinto\", \"vacation\"];\nif header :contains \"subject\" \"list\" {\n  fileinto \"Lists\";\n  stop;\n}\nvacation \"a\";\n"_ba
            << true << true << MailAction::Keep << QString() << QStringLiteral("a") << QString() << none << 0 << 5 << 5 << QString() << "vacation \"a\";"_ba;
        // The two extents part here: the lines are still those of the if, 0 to 3, while the bytes
        // are the second command alone.
        QTest::newRow("two replies in one if: the if is no guard, the last reply counts")
            << "if true {\n  vacation \"a\";\n  vacation \"b\";\n}"_ba << true << true << MailAction::Keep << QString() << QStringLiteral("b") << QString() << none
            << 0 << 0 << 3 << QString() << "vacation \"b\";"_ba;
        QTest::newRow("an if in a block that does not guard the reply")
            << "foreverypart {\n  if false { fileinto \"x\"; }\n  vacation \"a\";\n}"_ba << true << true << MailAction::Keep << QString() << QStringLiteral("a")
            << QString() << none << 0 << 2 << 2 << QString() << "vacation \"a\";"_ba;
        QTest::newRow("a guarding if in a block ends with its own block")
            << "foreverypart {\n  if true {\n    vacation \"a\";\n  }\n}"_ba << true << true << MailAction::Keep << QString() << QStringLiteral("a") << QString()
            << none << 0 << 1 << 3 << QString() << "if true {\n    vacation \"a\";\n  }"_ba;
        // An else cannot be cut out without its if, so the block is the command alone.
        QTest::newRow("reply in an else block")
            << "if true { keep; } else { vacation \"a\"; }"_ba << true << true << MailAction::Keep << QString() << QStringLiteral("a") << QString() << none << 0 << 0
            << 0 << QString() << "vacation \"a\";"_ba;

        // Such a command ends with a brace and not a semicolon. No string was given, so the
        // message is empty, and the stop behind it is not part of the block.
        QTest::newRow("a vacation command with a block of its own ends with its block")
            << "foreverypart {\n  vacation :days 3 { keep; }\n  stop;\n}"_ba << true << true << MailAction::Keep << QString() << QString() << QString()
            << none << 3 << 1 << 1 << QString() << "vacation :days 3 { keep; }"_ba;
        // The brace of the inner if must not be taken for the end; the block closes with the
        // second one.
        QTest::newRow("a vacation command with a block of its own at the top level")
            << "vacation :days 3 { if true { keep; } }\nstop;"_ba << true << true << MailAction::Keep << QString() << QString() << QString() << none << 3
            << 0 << 0 << QString() << "vacation :days 3 { if true { keep; } }"_ba;

        // The bytes of the block.
        QTest::newRow("reply sharing its line with other commands")
            << "keep; vacation \"a\"; stop;"_ba << true << true << MailAction::Keep << QString() << QStringLiteral("a") << QString() << none << 0 << 0 << 0 << QString()
            << "vacation \"a\";"_ba;
        QTest::newRow("CRLF") << "require \"vacation\";\r\nif true\r\n{\r\n\tvacation text:\r\nx\r\n.\r\n;\r\n}\r\nkeep;\r\n"_ba << true << true
                              << MailAction::Keep << QString() << QStringLiteral("x") << QString() << none << 0 << 1 << 7 << QString()
                              << "if true\r\n{\r\n\tvacation text:\r\nx\r\n.\r\n;\r\n}"_ba;
    }

    void vacation()
    {
        QFETCH(QByteArray, script);
        QFETCH(bool, found);
        QFETCH(bool, active);
        QFETCH(MailAction, mailAction);
        QFETCH(QString, recipient);
        QFETCH(QString, message);
        QFETCH(QString, subject);
        QFETCH(QStringList, aliases);
        QFETCH(int, days);
        QFETCH(int, firstLine);
        QFETCH(int, lastLine);
        QFETCH(QString, ifComment);
        QFETCH(QByteArray, block);

        VacationDataExtractor extractor;
        QVERIFY(extract(script, extractor));
        QCOMPARE(extractor.found(), found);
        // The state after parsing and found() must agree in both directions.
        QCOMPARE(extractor.state() == VacationDataExtractor::VacationDone, found);
        // The getters below are compared for scripts with a reply only.
        if (!found) {
            return;
        }
        QCOMPARE(extractor.active(), active);
        QCOMPARE(extractor.mailAction(), mailAction);
        QCOMPARE(extractor.mailActionRecipient(), recipient);
        QCOMPARE(extractor.messageText(), message);
        QCOMPARE(extractor.subject(), subject);
        QCOMPARE(extractor.aliases(), aliases);
        QCOMPARE(extractor.notificationInterval(), days);
        QCOMPARE(extractor.firstLine(), firstLine);
        QCOMPARE(extractor.lastLine(), lastLine);
        QCOMPARE(extractor.ifComment(), ifComment);
        QCOMPARE(cut(script, extractor.blockRange()), block);
        // Read after the whole script, where the context has to be back at 0 even if the reply was
        // in nested blocks.
        QCOMPARE(extractor.actionContext(), 0);
    }

    // Which bytes are the reply's: a whole if only when it is of the composer's kind.
    void blockOfTheReply_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<QByteArray>("block");
        QTest::addColumn<bool>("guardedByIf");

        // One allof with the tests that are accepted as guards: both date bounds, the spam header
        // and the sender's domain.
        const QByteArray guards = "if allof(currentdate :value \"ge\" \"date\" \"2030-01-01\", currentdate :value \"le\" \"iso8601\" \"2030-01-09T10:00:00\", "
                                  "not header :contains \"X-Spam-Flag\" \"YES\", address :contains :domain \"from\" [\"example.org\"])";
        QTest::newRow("all the composer's guards") << guards + " { vacation \"a\"; }" << guards + " { vacation \"a\"; }" << true;
        // A single guard needs no allof around it.
        QTest::newRow("one guard without allof") << "if currentdate :value \"ge\" \"date\" \"2030-01-01\" { vacation \"a\"; }"_ba
                                                 << "if currentdate :value \"ge\" \"date\" \"2030-01-01\" { vacation \"a\"; }"_ba << true;
        // One mail action next to the reply is allowed; the if stays the reply's and the redirect
        // is part of the block.
        QTest::newRow("guard with its redirect") << "if false { vacation \"a\"; redirect \"b@example.org\"; }"_ba
                                                 << "if false { vacation \"a\"; redirect \"b@example.org\"; }"_ba << true;
        // Sieve identifiers ignore case, so the capitals are recognised, and the block returns
        // them as they were written.
        QTest::newRow("identifiers in capitals") << "If FALSE { VACATION \"a\"; Discard; }"_ba << "If FALSE { VACATION \"a\"; Discard; }"_ba << true;

        // A command that is neither the reply nor its mail action makes the if the user's. The
        // next two rows show the same for a command before the reply and for stop.
        QTest::newRow("fileinto after the reply") << "if true { vacation \"a\"; fileinto \"Seen\"; }"_ba << "vacation \"a\";"_ba << false;
        QTest::newRow("fileinto before the reply") << "if true { fileinto \"Seen\"; vacation \"a\"; }"_ba << "vacation \"a\";"_ba << false;
        QTest::newRow("stop after the reply") << "if true { vacation \"a\"; stop; }"_ba << "vacation \"a\";"_ba << false;
        // The first discard is the reply's action and stays in the block; the second is one too
        // many, so the if is left out.
        QTest::newRow("a second action after the reply's own")
            << "if true { vacation \"a\"; discard; discard; }"_ba << "vacation \"a\"; discard;"_ba << false;
        QTest::newRow("the user's condition") << "if header :contains \"subject\" \"x\" { vacation \"a\"; }"_ba << "vacation \"a\";"_ba << false;
        // One test of another kind is enough to make the whole allof the user's, even beside a
        // valid guard.
        QTest::newRow("a guard beside the user's condition")
            << "if allof(header :contains \"subject\" \"x\", not header :contains \"X-Spam-Flag\" \"YES\") { vacation \"a\"; }"_ba << "vacation \"a\";"_ba
            << false;
        // The spam guard is tied to its header name: X-Spam is not X-Spam-Flag.
        QTest::newRow("a spam test on another header") << "if not header :contains \"X-Spam\" \"YES\" { vacation \"a\"; }"_ba << "vacation \"a\";"_ba << false;
        QTest::newRow("an else after it") << "if not exists \"list-id\" { vacation \"a\"; } else { fileinto \"Lists\"; }"_ba << "vacation \"a\";"_ba << false;
        // What follows the closing brace can still undo the guard: taking the if away would leave
        // an ELSE with nothing before it. The capitals check that it is recognised in any case.
        QTest::newRow("a guard with an else after it") << "if true { vacation \"a\"; }\nELSE { keep; }"_ba << "vacation \"a\";"_ba << false;
        QTest::newRow("a guard with an elsif after it")
            << "if false { vacation \"a\"; } elsif true { keep; }"_ba << "vacation \"a\";"_ba << false;
        // The condition is one of the guards, but the branch hangs on the if before it.
        QTest::newRow("reply in an elsif") << "if false { keep; } elsif true { vacation \"a\"; }"_ba << "vacation \"a\";"_ba << false;
        // The inner if is the last thing in another if and is not taken as the reply's, unlike the
        // if inside foreverypart in vacation_data().
        QTest::newRow("a guard closing a block") << "if true { if true { vacation \"a\"; } }"_ba << "vacation \"a\";"_ba << false;
    }

    void blockOfTheReply()
    {
        QFETCH(QByteArray, script);
        QFETCH(QByteArray, block);
        QFETCH(bool, guardedByIf);
        // Runs the row with line feeds and again with CRLF. This matters for rows that contain a
        // line break, where the ranges must count the extra byte.
        for (const bool crlf : {false, true}) {
            // replace() changes the array it is called on, so it works on a copy and script stays
            // as fetched.
            const QByteArray text = crlf ? QByteArray(script).replace("\n", "\r\n") : script;
            VacationDataExtractor extractor;
            QVERIFY(extract(text, extractor));
            QVERIFY(extractor.found());
            QCOMPARE(cut(text, extractor.blockRange()), crlf ? QByteArray(block).replace("\n", "\r\n") : block);
            QCOMPARE(extractor.guardedByIf(), guardedByIf);
        }
    }

    // While the if is read, the extractor tells where it is.
    void statesAlongTheWay()
    {
        // The calls come in this order: the block starts, then the number 2, then "s", then "t".
        const QByteArray script = "if false # c\n{ vacation :days 2 :subject \"s\" \"t\"; }"_ba;
        // Overrides three callbacks to note the state on entry and passes each call on, so the
        // extraction itself runs as usual.
        struct Probe : VacationDataExtractor {
            QList<int> states;
            void stringArgument(const QString &string, bool multiLine, const QString &comment) override
            {
                // Noted before the base class sees the string, since handling it moves the state
                // on: "s" arrives in AwaitSubject, "t" already in InVacation.
                states << state();
                VacationDataExtractor::stringArgument(string, multiLine, comment);
            }
            void numberArgument(quint64 number, char quantifier) override
            {
                states << state();
                VacationDataExtractor::numberArgument(number, quantifier);
            }
            void blockStart(int line) override
            {
                // Adds two entries, the state and whether the block is the if's own. That is the 1
                // after InIfTest in the expected list, so inIfBlock() is already true on entry.
                states << state() << int(inIfBlock());
                VacationDataExtractor::blockStart(line);
            }
        } probe;
        QVERIFY(extract(script, probe));
        QCOMPARE(probe.states,
                 (QList<int>{VacationDataExtractor::InIfTest, 1, VacationDataExtractor::AwaitDays, VacationDataExtractor::AwaitSubject,
                             VacationDataExtractor::InVacation}));
        // foundInBlock() outlasts the block, while the level and inIfBlock() fall back when it
        // closes.
        QVERIFY(probe.foundInBlock());
        QCOMPARE(probe.blockLevel(), 0);
        QVERIFY(!probe.inIfBlock());
    }

    void require_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QStringList>("requirements");
        QTest::addColumn<int>("firstLine");
        QTest::addColumn<int>("lastLine");
        QTest::addColumn<QByteArray>("command");

        QTest::newRow("one string") << "require \"vacation\";\nkeep;"_ba << true << QStringList{QStringLiteral("vacation")} << 0 << 0 << "require \"vacation\";"_ba;
        QTest::newRow("a list over lines") << "# rules\nrequire [\"fileinto\",\n  \"copy\"];\n"_ba << true << QStringList{QStringLiteral("fileinto"), QStringLiteral("copy")} << 1
                                           << 2 << "require [\"fileinto\",\n  \"copy\"];"_ba;
        // Later require commands neither add names nor move the range.
        QTest::newRow("only the first require command")
            << "require \"a\";\nrequire \"b\";"_ba << true << QStringList{QStringLiteral("a")} << 0 << 0 << "require \"a\";"_ba;
        // The parser checks grammar alone, so a require after another command is still found. The
        // "x" that follows on the same line is not a requirement.
        QTest::newRow("strings of other commands are not collected")
            << "keep;\nrequire \"a\"; fileinto \"x\";"_ba << true << QStringList{QStringLiteral("a")} << 1 << 1 << "require \"a\";"_ba;
        // Without a require the lines stay 0 and the range cuts out nothing.
        QTest::newRow("none") << "fileinto \"x\";"_ba << false << QStringList() << 0 << 0 << QByteArray();
    }

    void require()
    {
        QFETCH(QByteArray, script);
        QFETCH(bool, found);
        QFETCH(QStringList, requirements);
        QFETCH(int, firstLine);
        QFETCH(int, lastLine);
        QFETCH(QByteArray, command);

        RequireExtractor extractor;
        QVERIFY(extract(script, extractor));
        QCOMPARE(extractor.found(), found);
        // The state shows the same as found(): it never leaves BeforeRequire if there is no
        // require command.
        QCOMPARE(extractor.state(), found ? RequireExtractor::RequireDone : RequireExtractor::BeforeRequire);
        QCOMPARE(extractor.requirements(), requirements);
        QCOMPARE(extractor.firstLine(), firstLine);
        QCOMPARE(extractor.lastLine(), lastLine);
        QCOMPARE(cut(script, extractor.range()), command);
    }

    // Without a parser the extractors still read everything but the bytes.
    void withoutParser()
    {
        // The parser works on pointers into this array, so the array has to live until parse() is
        // done.
        const QByteArray script = "require \"vacation\";\nvacation \"a\";"_ba;
        VacationDataExtractor vacation;
        ZSieve::Parser parser(script.constBegin(), script.constEnd());
        // The extractor is set as builder, but setParser() is not called, unlike in extract().
        parser.setScriptBuilder(&vacation);
        QVERIFY(parser.parse());
        QVERIFY(vacation.found());
        // Line numbers come with the callbacks and need no parser.
        QCOMPARE(vacation.firstLine(), 1);
        // Byte positions have no other source, so the range stays as constructed.
        QCOMPARE(vacation.blockRange(), ZSieve::SourceRange());
    }
};

ZSIEVE_TEST_MAIN(VacationDataExtractorTest)

#include "tst_vacationdataextractor.moc"
