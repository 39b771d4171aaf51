/*
 * Feeds whole scripts to VacationConditionExtractor::judgeReply() with a fixed time and compares
 * its verdict on whether the vacation reply is sent. Each row is one script; the expected verdict
 * depends on the tests that enclose the reply, on the branch it stands in and on that time.
 * Unknown stands for scripts that cannot be judged, SomeMail for conditions that depend on the
 * message.
 */
#include "vacationconditionextractor.h"
#include "ztestmain.h"

using ZSieveCore::VacationConditionExtractor;
using Verdict = ZSieveCore::SieveTests::Verdict;

// Stands at global scope because the macro specialises a Qt template; the tables below carry
// Verdict as a column.
Q_DECLARE_METATYPE(Verdict)

// The condition a reply is sent under, judged at a fixed moment.
class VacationConditionExtractorTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void judgeReply_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<Verdict>("verdict");
        const QString require = QStringLiteral("require [\"vacation\", \"date\", \"relational\"];\n");
        QTest::newRow("no condition") << require + QStringLiteral("vacation \"a\";") << Verdict::True;
        // Without a reply there is nothing to judge, which gives Unknown and not False.
        QTest::newRow("no reply") << require + QStringLiteral("keep;") << Verdict::Unknown;
        // The closing brace is missing. A reply was read before the error, yet the script as a
        // whole gives no verdict.
        QTest::newRow("syntax error") << require + QStringLiteral("if true { vacation \"a\";") << Verdict::Unknown;
        // Both bounds are the day of the test itself, so "ge" and "le" include their end points.
        QTest::newRow("date window") << require
                + QStringLiteral("if allof(currentdate :value \"ge\" \"date\" \"2030-06-15\", currentdate :value \"le\" \"date\" \"2030-06-15\") { vacation \"a\"; }")
                                     << Verdict::True;
        // One second past the noon passed as now; the next row, at noon exactly, is already
        // reached.
        QTest::newRow("time not reached") << require + QStringLiteral("if currentdate :value \"ge\" \"iso8601\" \"2030-06-15T12:00:01\" { vacation \"a\"; }") << Verdict::False;
        QTest::newRow("time reached") << require + QStringLiteral("if currentdate :value \"ge\" \"iso8601\" \"2030-06-15T12:00:00\" { vacation \"a\"; }") << Verdict::True;
        QTest::newRow("one of several keys") << require + QStringLiteral("if currentdate :is \"date\" [\"2030-01-01\", \"2030-06-15\"] { vacation \"a\"; }") << Verdict::True;
        QTest::newRow("a zone is not judged") << require + QStringLiteral("if currentdate :zone \"+0100\" :is \"date\" \"2030-06-15\" { vacation \"a\"; }") << Verdict::Unknown;
        QTest::newRow("another part is not judged") << require + QStringLiteral("if currentdate :value \"ge\" \"year\" \"2030\" { vacation \"a\"; }") << Verdict::Unknown;
        QTest::newRow("a count is not judged") << require + QStringLiteral("if currentdate :count \"eq\" \"date\" \"1\" { vacation \"a\"; }") << Verdict::Unknown;
        // The header test is unknown, but "lt" on the same day is false, and one false decides an
        // allof whatever the rest says.
        QTest::newRow("a known false beats what is not judged")
            << require + QStringLiteral("if allof(header :is \"x\" \"y\", currentdate :value \"lt\" \"date\" \"2030-06-15\") { vacation \"a\"; }") << Verdict::False;
        // The mirror case: one true decides an anyof.
        QTest::newRow("a known true beats it in anyof") << require + QStringLiteral("if anyof(header :is \"x\" \"y\", true) { vacation \"a\"; }") << Verdict::True;
        QTest::newRow("the composer's guards") << require
                + QStringLiteral("if allof(not header :contains \"X-Spam-Flag\" \"YES\", address :domain :contains \"from\" \"example.org\") { vacation \"a\"; }")
                                               << Verdict::SomeMail;
        // Outer conditions count together with inner ones: true around a false date gives False.
        QTest::newRow("enclosing ifs") << require + QStringLiteral("if true { if currentdate :value \"gt\" \"date\" \"2030-06-15\" { vacation \"a\"; } }") << Verdict::False;
        // The date is not reached, so the if is skipped and the else with the reply is taken.
        QTest::newRow("else after a date not reached")
            << require + QStringLiteral("if currentdate :value \"ge\" \"date\" \"2030-07-01\" { keep; } else { vacation \"a\"; }") << Verdict::True;
        // The second if starts a new chain. Its else follows from its own false, not from the true
        // of the chain before.
        QTest::newRow("a later chain does not count") << require + QStringLiteral("if true { keep; }\nif false { keep; } else { vacation \"a\"; }") << Verdict::True;
        QTest::newRow("inside another command's block") << QStringLiteral("require [\"vacation\", \"foreverypart\"];\nforeverypart { vacation \"a\"; }") << Verdict::Unknown;
    }

    void judgeReply()
    {
        QFETCH(QString, script);
        QFETCH(Verdict, verdict);
        // Noon matches the bounds used in the rows; a change here shifts the expected verdicts.
        const QDateTime now(QDate(2030, 6, 15), QTime(12, 0));
        QCOMPARE(VacationConditionExtractor::judgeReply(script, now), verdict);
    }
};

ZSIEVE_TEST_MAIN(VacationConditionExtractorTest)

#include "tst_vacationconditionextractor.moc"
