/*
 * Checks the vacation scripts that composeScript, mergeRequireLine and updateVacationBlock produce
 * by handing them to real Sieve programs instead of comparing them with expected text. Scripts go
 * through SieveTools::compile for syntax, through a Dovecot server started for one slot to see
 * whether an upload is taken, and through SieveTools::run to see which actions a given mail
 * triggers. The data functions supply records or script texts, and the slot of the same name turns
 * them into a script and judges the outcome. Where a script already holds user rules, the old and
 * the new script run on the same mail and their action lists are compared with the replies taken
 * out. initTestCase has to pass first: when it fails or skips, Qt Test runs none of the other
 * slots.
 */
#include "dovecotserver.h"
#include "zskip.h"
#include "plainmanagesieveclient.h"
#include "requireextractor.h"
#include "sievetools.h"
#include "vacationfixtures.h"
#include "vacationutils.h"
#include "ztestmain.h"

using namespace Qt::Literals::StringLiterals;
using namespace ZSieveCore::VacationUtils;
using ZSieveTest::SieveTools;

// Makes Vacation known to Qt's meta-type system, through which addColumn and QFETCH store and
// check a column of this type.
Q_DECLARE_METATYPE(Vacation)

namespace
{
// Builds a whole message with CRLF line ends. extraHeaders goes right before the empty line that
// closes the header block, so a header passed in must bring its own line end, as "X-Spam-Flag:
// YES\r\n" does. Without it that empty line would be used up as the header's line end and "Hello
// there." would no longer be the body.
QByteArray mail(const QByteArray &from, const QByteArray &extraHeaders = {})
{
    return "From: Sender <" + from + ">\r\nTo: Me <me@example.com>\r\nSubject: Hello\r\nMessage-ID: <hello@example.org>\r\n" + extraHeaders
        + "\r\nHello there.\r\n";
}

// sieve-test's performed actions, one entry per action with its continuation lines, and the
// implicit keep as the last entry.
QStringList actionsOf(const SieveTools::Run &run)
{
    // Built from the text of one run, so two runs can be compared entry by entry and in order,
    // whatever the indentation of the tool's output.
    QStringList entries;
    const QStringList lines = run.actions.split(u'\n');
    for (const QString &line : lines) {
        // Both a star with a blank before it and one at the line start open an action. Trimming
        // gives them the same form, "* ...", on which isReply() relies. Reply texts used with this
        // helper must not have lines beginning with a star and a blank, as such a line would count
        // as an action.
        if (line.startsWith(QStringLiteral(" * ")) || line.startsWith(QStringLiteral("* "))) {
            entries.append(line.trimmed());
        } else if (!entries.isEmpty() && !line.trimmed().isEmpty()) {
            // A line without a star belongs to the action above it, such as the subject and body
            // of a reply. Joined into one entry, a reply can be removed as a whole and leaves no
            // stray lines in the comparison. Lines before the first action have nothing to join
            // and are dropped.
            entries.last() += u'\n' + line.trimmed();
        }
    }
    // Appended even when the keep is empty, so a list has at least one entry and a keep that is
    // lost or gained shows up as a difference. simplified() folds line breaks and indentation into
    // single blanks.
    entries.append(QStringLiteral("keep: ") + run.implicitKeep.simplified());
    return entries;
}

// Expects an entry as actionsOf() trims it. It serves as the predicate for removeIf(), whose
// return value is then the number of replies sent.
bool isReply(const QString &action)
{
    return action.startsWith(QStringLiteral("* send vacation message"));
}

// The bytes of script without its first require command and without the bytes of cut.
QByteArray outside(const QByteArray &script, const QByteArray &cut)
{
    // The require command is located by parsing, not by a text search, because it may be in
    // capitals or have comments between its tokens. Its range is used as byte offsets into script.
    ZSieve::Parser parser(script.constBegin(), script.constEnd());
    ZSieveCore::RequireExtractor require;
    require.setParser(&parser);
    parser.setScriptBuilder(&require);
    if (!parser.parse() || !require.found()) {
        // The markers are no script text, so a failure on one side of the comparison makes the two
        // sides differ and puts the cause into the test output.
        return "<no require command>";
    }
    QByteArray rest = script;
    // The search starts behind the require command. That puts the cut after it, so removing the
    // cut first leaves the range of the require command valid for the second removal; in the other
    // order, at would be off by the length of the require command.
    const qsizetype at = rest.indexOf(cut, require.range().end);
    if (at < 0) {
        return "<not found: " + cut + ">";
    }
    rest.remove(at, cut.size());
    return rest.remove(require.range().begin, require.range().size());
}

// Rows state only what differs from the shared fixture record, so their meaning depends on it: the
// rows with no change expect it to be active, to answer flagged mail and to have the subject "Out
// of office". The test of change is needed because calling an empty std::function throws.
Vacation reply(const std::function<void(Vacation &)> &change = {})
{
    Vacation vacation = VacationFixtures::reply();
    if (change) {
        change(vacation);
    }
    return vacation;
}
}

// The scripts the composer writes, judged by Pigeonhole's own tools and by Dovecot's
// ManageSieve server: they compile, the server takes them, and they act as the record says.
class VacationScriptChecksTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A missing tool skips the whole class here, so the slots that only use SieveTools need no
    // check of their own.
    void initTestCase()
    {
        const QString reason = SieveTools::unavailableReason();
        if (!reason.isEmpty()) {
            ZSIEVE_SKIP(reason);
        }
        // A tool that accepted everything would prove nothing.
        QString errors;
        // The script must be refused, and the message must name the unknown tag. The second check
        // tells a real syntax error from a tool that failed for some other reason.
        QVERIFY(!SieveTools::compile("require \"vacation\";\nvacation :nosuchtag 1 \"x\";\n", {}, &errors));
        QVERIFY(errors.contains(QStringLiteral("nosuchtag")));
    }

    void compiles_data()
    {
        QTest::addColumn<QString>("script");
        for (const VacationFixtures::Record &record : VacationFixtures::records()) {
            QTest::newRow(record.name) << composeScript(record.vacation);
        }
        // The second half covers replies fitted into existing scripts. The require line is merged
        // first, so the result has a require command with the extensions of the new reply before
        // the reply itself is put in.
        for (const VacationFixtures::ServerCopy &copy : VacationFixtures::serverCopies()) {
            const QString newScript = composeScript(copy.reply);
            // The prefix keeps these row names apart from those of the records, which share the
            // same table.
            QTest::newRow(qPrintable(QStringLiteral("server copy: ") + QLatin1StringView(copy.name)))
                << updateVacationBlock(mergeRequireLine(copy.oldScript, newScript), newScript);
        }
    }

    void compiles()
    {
        // On failure both the compiler's message and the script are printed, since the script is
        // generated and stands nowhere in the sources.
        QFETCH(QString, script);
        QString errors;
        QVERIFY2(SieveTools::compile(script.toUtf8(), {}, &errors), qPrintable(errors + QStringLiteral("\n") + script));
    }

    void serverAcceptsEveryScript()
    {
        // The server has needs of its own, so this check stands beside the one in initTestCase:
        // only this slot is skipped when the tools are there and the server is not.
        const QString reason = ZSieveTest::DovecotServer::unavailableReason();
        if (!reason.isEmpty()) {
            ZSIEVE_SKIP(reason);
        }
        ZSieveTest::DovecotServer::Options options;
        // The connection below is made with host, port, user and password only, so the server is
        // started without TLS.
        options.tls = false;
        ZSieveTest::DovecotServer server(options);
        QVERIFY2(server.start(), qPrintable(server.errorString()));

        ZSieveTest::PlainManageSieveClient client;
        QVERIFY2(client.connectAndLogin(server.host(), server.port(), QStringLiteral("alice"), server.password(QStringLiteral("alice"))), qPrintable(client.response()));
        // The counterproof for the server: the script lacks a require command and uses an unknown
        // tag. Were it accepted, the uploads below would show nothing.
        QVERIFY2(!client.putScript(QStringLiteral("broken"), "vacation :nosuchtag \"x\";\r\n"), qPrintable(client.response()));

        // Runs on through both loops and gives each upload a name of its own. With ten records,
        // for example, the names are vacation-1 to vacation-10 and the first server copy is
        // copy-11.
        int index = 0;
        for (const VacationFixtures::Record &record : VacationFixtures::records()) {
            const QByteArray script = composeScript(record.vacation).toUtf8();
            const QString name = QStringLiteral("vacation-%1").arg(++index);
            QVERIFY2(client.putScript(name, script), qPrintable(QLatin1StringView(record.name) + QStringLiteral(": ") + client.response()));
            // Accepting is not enough: the stored script must be byte for byte what was sent, line
            // ends included.
            QCOMPARE(server.scriptContent(QStringLiteral("alice"), name), script);
        }
        for (const VacationFixtures::ServerCopy &copy : VacationFixtures::serverCopies()) {
            const QString newScript = composeScript(copy.reply);
            const QByteArray script = updateVacationBlock(mergeRequireLine(copy.oldScript, newScript), newScript).toUtf8();
            QVERIFY2(client.putScript(QStringLiteral("copy-%1").arg(++index), script), qPrintable(QLatin1StringView(copy.name) + QStringLiteral(": ") + client.response()));
        }
        client.logout();
    }

    void behaviour_data()
    {
        // An empty action means that no further action is looked for. kept says whether the
        // implicit keep still files the mail in INBOX, which is independent of whether a reply is
        // sent.
        QTest::addColumn<Vacation>("vacation");
        QTest::addColumn<QByteArray>("mail");
        QTest::addColumn<bool>("replies");
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("kept");

        // The scripts compare with currentdate, which is evaluated when the script runs, so the
        // windows are computed from today. Fixed dates would sooner or later fall out of their
        // row's case.
        const QDate today = QDate::currentDate();
        // The mails differ in the From header, which the domain condition reads. The envelope
        // sender is the same for all rows, so it cannot decide the outcome.
        const QByteArray insider = mail("alice@example.org");
        const QByteArray outsider = mail("bob@elsewhere.example");
        const QByteArray spam = mail("alice@example.org", "X-Spam-Flag: YES\r\n");

        QTest::newRow("plain reply, mail kept") << reply() << insider << true << QString() << true;
        QTest::newRow("inactive: no reply") << reply([](Vacation &v) {
            v.active = false;
        }) << insider << false
                                            << QString() << true;
        QTest::newRow("spam not answered: flagged mail") << reply([](Vacation &v) {
            v.sendForSpam = false;
        }) << spam << false << QString() << true;
        QTest::newRow("spam not answered: other mail") << reply([](Vacation &v) {
            v.sendForSpam = false;
        }) << insider << true << QString() << true;
        QTest::newRow("spam answered: flagged mail") << reply() << spam << true << QString() << true;
        QTest::newRow("one domain: sender outside") << reply([](Vacation &v) {
            v.reactOnDomain = QStringLiteral("example.org");
        }) << outsider << false << QString() << true;
        QTest::newRow("one domain: sender inside") << reply([](Vacation &v) {
            v.reactOnDomain = QStringLiteral("example.org");
        }) << insider << true << QString() << true;
        // One day on either side leaves room for midnight passing between building the row and
        // running it: what was tomorrow is then today, and the end day still counts as inside.
        QTest::newRow("today inside the window") << reply([today](Vacation &v) {
            v.startDate = today.addDays(-1);
            v.endDate = today.addDays(1);
        }) << insider << true << QString() << true;
        QTest::newRow("today inside the window, with times") << reply([today](Vacation &v) {
            v.startDate = today.addDays(-1);
            v.startTime = QTime(0, 0);
            v.endDate = today.addDays(1);
            v.endTime = QTime(23, 59, 59);
        }) << insider << true << QString() << true;
        // Two days of distance instead of one keep the row true when midnight passes before the
        // script runs. The rows for a window that is over keep the same distance.
        QTest::newRow("today before the window") << reply([today](Vacation &v) {
            v.startDate = today.addDays(2);
            v.endDate = today.addDays(9);
        }) << insider << false << QString() << true;
        QTest::newRow("today after the window") << reply([today](Vacation &v) {
            v.startDate = today.addDays(-9);
            v.endDate = today.addDays(-2);
        }) << insider << false << QString() << true;
        QTest::newRow("end date only, passed") << reply([today](Vacation &v) {
            v.endDate = today.addDays(-2);
        }) << insider << false << QString() << true;
        // A redirect cancels the implicit keep, so the mail does not stay in INBOX. The copy below
        // shows the same redirect action but keeps the mail, because :copy leaves the implicit
        // keep in force.
        QTest::newRow("redirect") << reply([](Vacation &v) {
            v.mailAction = Redirect;
            v.mailActionRecipient = QStringLiteral("deputy@example.com");
        }) << insider << true << QStringLiteral("redirect message to: <deputy@example.com>")
                                  << false;
        QTest::newRow("copy to") << reply([](Vacation &v) {
            v.mailAction = CopyTo;
            v.mailActionRecipient = QStringLiteral("deputy@example.com");
        }) << insider << true << QStringLiteral("redirect message to: <deputy@example.com>")
                                 << true;
        QTest::newRow("discard") << reply([](Vacation &v) {
            v.mailAction = Discard;
        }) << insider << true << QStringLiteral("* discard") << false;
        // The action after the reply stands inside the same switched-off block. If it stood
        // outside, an inactive reply would still throw mail away, and kept would be false here.
        QTest::newRow("discard of an inactive reply does not run") << reply([](Vacation &v) {
            v.mailAction = Discard;
            v.active = false;
        }) << insider << false << QString() << true;
    }

    void behaviour()
    {
        QFETCH(Vacation, vacation);
        QFETCH(QByteArray, mail);
        QFETCH(bool, replies);
        QFETCH(QString, action);
        QFETCH(bool, kept);

        const QByteArray script = composeScript(vacation).toUtf8();
        // The envelope recipient equals the To address that mail() writes. This matters because
        // the vacation action does not answer mail that is not addressed to its user.
        const SieveTools::Run run = SieveTools::run(script, mail, {QStringLiteral("-f"), QStringLiteral("sender@example.org"), QStringLiteral("-r"), QStringLiteral("me@example.com")});
        QVERIFY2(run.ok, qPrintable(run.output));
        // Compared for equality, so a reply sent where none is expected fails as well.
        QCOMPARE(run.actions.contains(QStringLiteral("send vacation message")), replies);
        if (replies) {
            QVERIFY2(run.actions.contains(QStringLiteral("=> subject : Out of office")), qPrintable(run.actions));
            // The text has to follow the marker directly and end with a line break, so a body with
            // something put in front of it or cut short is caught.
            QVERIFY2(run.actions.contains(QStringLiteral("START MESSAGE\n") + vacation.messageText + QStringLiteral("\n")), qPrintable(run.actions));
        }
        if (!action.isEmpty()) {
            QVERIFY2(run.actions.contains(action), qPrintable(run.actions));
        }
        QCOMPARE(run.implicitKeep.contains(QStringLiteral("store message in folder: INBOX")), kept);
    }

    // A new reply fitted into scripts users really have, as the create job does: every rule of
    // the user still acts as before, in order, and exactly one new reply is sent where the
    // old one was. replies names the mails an unguarded new reply answers.
    void userScripts_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<QByteArray>("oldReply");
        QTest::addColumn<QStringList>("replies");
        // The names must match the keys of the mails map in userScripts(), because the expectation
        // for a mail is looked up by its key.
        const QStringList all{QStringLiteral("direct"), QStringLiteral("list"), QStringLiteral("alias"), QStringLiteral("spam")};

        // The reply inside the user's own rule: only the vacation command is the reply's.
        QTest::newRow("fileinto beside the reply") << "require [\"vacation\", \"fileinto\"];\nif true { vacation \"Away\"; fileinto \"Seen\"; }\n"_ba
                                                   << "vacation \"Away\";"_ba << all;
        // The stop ends the script, so the last fileinto never runs. A new reply placed so that
        // the stop were lost would make "Later" appear in the second run.
        QTest::newRow("stop after the reply") << "require [\"vacation\", \"fileinto\"];\nif true {\n  vacation \"Away\";\n  stop;\n}\nfileinto \"Later\";\n"_ba
                                              << "vacation \"Away\";"_ba << all;
        // The four backslashes in the literal are two in the script, which Sieve reads as the one
        // in \Seen. The inner condition holds only for the list mail, so that mail must get both
        // flags and the others just the first.
        QTest::newRow("addflag beside a nested if")
            << "require [\"vacation\", \"imap4flags\"];\nif true {\n  vacation \"Away\";\n  addflag \"\\\\Seen\";\n  if header :contains \"subject\" \"[dev]\" { addflag \"dev\"; }\n}\n"_ba
            << "vacation \"Away\";"_ba << all;
        QTest::newRow("fileinto before the reply, under the user's condition")
            << "require [\"vacation\", \"fileinto\"];\nif header :contains \"subject\" \"Hello\" {\n  fileinto \"Greetings\";\n  vacation \"Away\";\n}\n"_ba
            << "vacation \"Away\";"_ba << QStringList{QStringLiteral("direct"), QStringLiteral("alias")};
        // Only the spam mail has "Buy" in its subject, so it is the one missing from the list. The
        // condition belongs to the user and must go on applying to the new reply, even to one
        // without guards.
        QTest::newRow("the user's condition alone") << "require \"vacation\";\nif not header :contains \"subject\" \"Buy\" { vacation \"Away\"; }\n"_ba
                                                    << "vacation \"Away\";"_ba << QStringList{QStringLiteral("direct"), QStringLiteral("list"), QStringLiteral("alias")};
        // Chains stay whole.
        QTest::newRow("else after the reply's if")
            << "require [\"vacation\", \"fileinto\"];\nif not exists \"list-id\" { vacation \"Away\"; } else { fileinto \"Lists\"; }\n"_ba
            << "vacation \"Away\";"_ba << QStringList{QStringLiteral("direct"), QStringLiteral("alias"), QStringLiteral("spam")};
        // Flagged mail is taken by the first branch and never reaches the elsif, so it gets no
        // reply. That holds only while the chain is kept in one piece.
        QTest::newRow("reply in an elsif")
            << "require [\"vacation\", \"fileinto\"];\nif header :contains \"X-Spam-Flag\" \"YES\" { fileinto \"Junk\"; }\nelsif true {\n  vacation \"Away\";\n}\nelse { keep; }\n"_ba
            << "vacation \"Away\";"_ba << QStringList{QStringLiteral("direct"), QStringLiteral("list"), QStringLiteral("alias")};
        // The if is laid out like the composer's own guard, but an else hangs on it. Replacing the
        // whole if would leave the else without a partner, so only the command is expected to be
        // exchanged.
        QTest::newRow("a guard of ours with an else") << "require [\"vacation\", \"fileinto\"];\nif true\n{\n\tvacation \"Away\";\n}\nelse { fileinto \"Never\"; }\n"_ba
                                                      << "vacation \"Away\";"_ba << all;
        QTest::newRow("a guard of ours nested in the user's rule")
            << "require [\"vacation\", \"fileinto\"];\nif address :contains \"from\" \"example.org\" {\n  if true { vacation \"Away\"; }\n  fileinto \"Org\";\n}\n"_ba
            << "vacation \"Away\";"_ba << QStringList{QStringLiteral("direct"), QStringLiteral("list")};
        // Comments between the tokens of the require line, the user's test and the reply.
        QTest::newRow("comments between tokens")
            << "require /* need */ [\"vacation\", # reply\n \"fileinto\"];\nif /* c */ not /* d */ exists \"list-id\" # e\n{ fileinto \"A\"; vacation /* r */ :days 2 \"Away\" ; }\n"_ba
            << "vacation /* r */ :days 2 \"Away\" ;"_ba << QStringList{QStringLiteral("direct"), QStringLiteral("alias"), QStringLiteral("spam")};
        // Identifiers in any case.
        QTest::newRow("upper-case require and reply") << "REQUIRE \"vacation\";\nVACATION \"Old\";\n"_ba << "VACATION \"Old\";"_ba << all;
        QTest::newRow("a capital in the reply") << "require [\"vacation\", \"fileinto\"];\nVacation \"Old\";\nfileinto \"Archive\";\n"_ba
                                                << "Vacation \"Old\";"_ba << all;
        // Here the whole if is the old reply and not just the command in it: it holds nothing
        // else, so it is replaced as a unit and the new reply answers all four mails.
        QTest::newRow("a switched-off reply in capitals")
            << "require [\"vacation\", \"fileinto\"];\nIf false { vacation \"old\"; }\nfileinto \"Archive\";\n"_ba << "If false { vacation \"old\"; }"_ba << all;
        // Comments and a rule that stops before the reply.
        QTest::newRow("comments and an earlier stop")
            << "require [\"vacation\", \"fileinto\"]; # filters\n/* spam first */\nif header :contains \"X-Spam-Flag\" \"YES\" { fileinto \"Junk\"; stop; }\n"
               "# away\nvacation :days 3 \"Away\"; # mine\nfileinto \"Rest\";\n"_ba
            << "vacation :days 3 \"Away\";"_ba << QStringList{QStringLiteral("direct"), QStringLiteral("list"), QStringLiteral("alias")};
        // The composer's own switched-off reply with its redirect, and a rule after it.
        QTest::newRow("our own switched-off reply")
            << "require [\"vacation\", \"fileinto\"];\n\nif false # allof(not header :contains \"X-Spam-Flag\" \"YES\")\n{\n\tvacation text:\nOld.\n.\n;\nredirect \"deputy@example.org\";\n}\n"
               "fileinto \"Rest\";\n"_ba
            << "if false # allof(not header :contains \"X-Spam-Flag\" \"YES\")\n{\n\tvacation text:\nOld.\n.\n;\nredirect \"deputy@example.org\";\n}"_ba << all;
    }

    void userScripts()
    {
        QFETCH(QByteArray, script);
        QFETCH(QByteArray, oldReply);
        QFETCH(QStringList, replies);

        // The mails differ in what the user rules test: the From address, the subject, a List-Id
        // header and the spam flag. Together they reach both the matching and the other side of
        // those conditions.
        const QMap<QString, QByteArray> mails{
            {QStringLiteral("direct"), mail("alice@example.org")},
            {QStringLiteral("list"), "From: Dev <dev@lists.example.org>\r\nTo: Me <me@example.com>\r\nSubject: [dev] news\r\nList-Id: <dev.example.org>\r\n\r\nNews.\r\n"_ba},
            {QStringLiteral("alias"), "From: Bob <bob@elsewhere.example>\r\nTo: Me <me.alias@example.com>\r\nSubject: Re: Hello\r\n\r\nHi.\r\n"_ba},
            {QStringLiteral("spam"), "From: Shop <shop@spam.example>\r\nTo: Me <me@example.com>\r\nSubject: Buy now\r\nX-Spam-Flag: YES\r\n\r\nBuy.\r\n"_ba},
        };
        // A reply that skips spam, its subject broken by a CR; and a bare one whose text ends
        // with a line break.
        const Vacation guarded = reply([](Vacation &v) {
            v.sendForSpam = false;
            // The line break must come out as one blank. The check of the sent reply further down
            // expects "Out of office" for both replies.
            v.subject = QStringLiteral("Out of\r\noffice");
        });
        const Vacation unguarded = reply([](Vacation &v) {
            // The text already ends its last line, so no empty line may be added. That is why one
            // expected message at the end of the loop fits both replies.
            v.messageText += u'\n';
        });

        // Each row runs in four variants, LF or CRLF script with guarded or bare reply. The row
        // texts use LF only, so a plain replace gives clean CRLF without doubled carriage returns.
        for (const bool crlf : {false, true}) {
            const QByteArray oldScript = crlf ? QByteArray(script).replace("\n", "\r\n") : script;
            // Converted like the script, since outside() searches for these bytes in it.
            const QByteArray oldCut = crlf ? QByteArray(oldReply).replace("\n", "\r\n") : oldReply;
            for (const bool isGuarded : {true, false}) {
                const Vacation &vacation = isGuarded ? guarded : unguarded;
                const QString context = QStringLiteral("%1, %2 reply").arg(crlf ? QStringLiteral("CRLF") : QStringLiteral("LF"), isGuarded ? QStringLiteral("guarded") : QStringLiteral("bare"));
                const QString newScript = composeScript(vacation);
                const QByteArray result = updateVacationBlock(mergeRequireLine(QString::fromUtf8(oldScript), newScript), newScript).toUtf8();
                QString errors;
                QVERIFY2(SieveTools::compile(result, {}, &errors), qPrintable(context + QStringLiteral("\n") + errors + QStringLiteral("\n") + QString::fromUtf8(result)));

                // Outside the require line and the replaced command, not a byte has changed.
                QByteArray newBlock = newScript.toUtf8();
                // A composed script is a require line, an empty line and the block, so the block
                // begins two bytes after the start of the first "\n\n". The last line break ends
                // the script and is not part of the block put in place of the old one: "require
                // ...;\n\nif ...\n}\n" gives "if ...\n}".
                newBlock = newBlock.mid(newBlock.indexOf("\n\n") + 2).chopped(1);
                if (crlf) {
                    // composeScript writes LF, while the block must arrive in the user's script
                    // with that script's own line ends.
                    newBlock.replace("\n", "\r\n");
                }
                QCOMPARE(outside(result, newBlock), outside(oldScript, oldCut));

                for (auto it = mails.cbegin(); it != mails.cend(); ++it) {
                    const QStringList arguments{QStringLiteral("-f"), QStringLiteral("sender@example.org"), QStringLiteral("-r"), QStringLiteral("me@example.com")};
                    // Both scripts get the same mail and the same envelope, so a difference in the
                    // actions can only come from the change to the script.
                    const SieveTools::Run before = SieveTools::run(oldScript, it.value(), arguments);
                    const SieveTools::Run after = SieveTools::run(result, it.value(), arguments);
                    QVERIFY2(before.ok && after.ok, qPrintable(before.output + after.output));
                    // Replies are taken out of both lists, the old one here and the new one below.
                    // What is left, the implicit keep included, must be equal and in the same
                    // order.
                    QStringList userActions = actionsOf(before);
                    userActions.removeIf(isReply);
                    QStringList actions = actionsOf(after);
                    // The number removed is kept, because a reply that is sent twice has to fail
                    // just like one that is missing.
                    const qsizetype sent = actions.removeIf(isReply);
                    const QString where = context + QStringLiteral(", ") + it.key() + QStringLiteral(" mail\n") + QString::fromUtf8(result);
                    QVERIFY2(actions == userActions, qPrintable(where + QStringLiteral("\nbefore: ") + userActions.join(QStringLiteral(" | ")) + QStringLiteral("\nafter: ") + actions.join(QStringLiteral(" | "))));
                    // The list in the row holds for a reply without guards; the guarded one also
                    // leaves out spam. For "stop after the reply", which lists all four mails, the
                    // spam mail expects one bare reply and no guarded one.
                    const bool expected = replies.contains(it.key()) && !(isGuarded && it.key() == QStringLiteral("spam"));
                    QVERIFY2(sent == (expected ? 1 : 0), qPrintable(where + QStringLiteral("\n") + after.actions));
                    if (sent) {
                        // The subject on one line; the text's own lines (sieve-test adds one empty line).
                        QVERIFY2(after.actions.contains(QStringLiteral("=> subject : Out of office\n")), qPrintable(after.actions));
                        QVERIFY2(after.actions.contains(QStringLiteral("START MESSAGE\nI am away until Monday.\nIn urgent cases call 555-0100.\n\nEND MESSAGE")), qPrintable(after.actions));
                    }
                }
            }
        }
    }

    // A reply the user had switched off by a rule of their own that never runs: switched on,
    // it is sent, and the user's rules do what they did.
    void replyOutOfASwitchedOffRule_data()
    {
        // The rows differ in how the old reply sits in the dead rule: beside another command, in
        // the first branch of a chain, and below an inner condition.
        QTest::addColumn<QByteArray>("script");
        QTest::newRow("beside a fileinto") << "require [\"vacation\", \"fileinto\"];\nif false {\n  vacation \"Old\";\n  fileinto \"Seen\";\n}\nfileinto \"Rest\";\n"_ba;
        QTest::newRow("with an elsif") << "require [\"vacation\", \"fileinto\"];\nif false { vacation \"Old\"; } elsif true { fileinto \"Lists\"; }\n"_ba;
        // The inner condition is true, but the outer one keeps it from ever being reached. The new
        // reply has to leave both blocks, not just the nearest.
        QTest::newRow("nested under false") << "require [\"vacation\", \"fileinto\"];\nif false { if true { vacation \"Old\"; } }\nfileinto \"Rest\";\n"_ba;
    }

    void replyOutOfASwitchedOffRule()
    {
        QFETCH(QByteArray, script);
        const QByteArray message = mail("alice@example.org");
        for (const bool crlf : {false, true}) {
            const QByteArray oldScript = crlf ? QByteArray(script).replace("\n", "\r\n") : script;
            for (const bool guarded : {true, false}) {
                const QString newScript = composeScript(reply([guarded](Vacation &v) {
                    // With the spam guard the new reply comes as an if block, without it as a bare
                    // command, so both shapes are moved out of the dead rule.
                    v.sendForSpam = !guarded;
                }));
                const QByteArray result = updateVacationBlock(mergeRequireLine(QString::fromUtf8(oldScript), newScript), newScript).toUtf8();
                QString errors;
                QVERIFY2(SieveTools::compile(result, {}, &errors), qPrintable(errors + QStringLiteral("\n") + QString::fromUtf8(result)));
                const SieveTools::Run before = SieveTools::run(oldScript, message);
                const SieveTools::Run after = SieveTools::run(result, message);
                QVERIFY2(before.ok && after.ok, qPrintable(before.output + after.output));
                QStringList actions = actionsOf(after);
                // Exactly one reply: none would mean that it stayed in the dead rule, two that it
                // was put in twice.
                QVERIFY2(actions.removeIf(isReply) == 1, qPrintable(QString::fromUtf8(result) + QStringLiteral("\n") + after.actions));
                // The actions of the old script need no filtering, since its reply stands in a
                // branch that never runs.
                QCOMPARE(actions, actionsOf(before));
            }
        }
    }

    // The reply's body reaches the sender as written, dots and all.
    void bodyReachesTheSender()
    {
        Vacation vacation = reply();
        // A line with a single dot ends a text: block, so the composer has to double leading dots
        // and the Sieve parser takes one off again. The second line is the sharpest case: written
        // as it is, it would end the text, and "..second" would be read as script.
        vacation.messageText = QStringLiteral(".first\n.\n..second\nthird.");
        const SieveTools::Run run = SieveTools::run(composeScript(vacation).toUtf8(), mail("alice@example.org"));
        QVERIFY2(run.ok, qPrintable(run.output));
        QVERIFY2(run.actions.contains(QStringLiteral("START MESSAGE\n.first\n.\n..second\nthird.\n")), qPrintable(run.actions));
    }
};

ZSIEVE_TEST_MAIN(VacationScriptChecksTest)

#include "tst_vacationscriptchecks.moc"
