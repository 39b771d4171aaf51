/*
 * Feeds short Sieve scripts to extractors that walk a table of nodes, moving on parser events and
 * storing strings on the way. Small tables made for the purpose pin down the rules of the walk.
 * The spam, domain and date extractors then share one parse through a builder that passes
 * callbacks on to several others, and the order of that forwarding is checked with recorders.
 * Nodes name their successors by index, so the shape of the real tables is tested as well.
 */
#include "dateextractor.h"
#include "domainrestrictiondataextractor.h"
#include "multiscriptbuilder.h"
#include "parsingutil.h"
#include "spamdataextractor.h"
#include "ztestmain.h"

#include <zsieveerror.h>
#include <zsieveparser.h>

using namespace Qt::Literals::StringLiterals;
using ZSieveCore::DateExtractor;
using ZSieveCore::DomainRestrictionDataExtractor;
using ZSieveCore::GenericInformationExtractor;
using ZSieveCore::SpamDataExtractor;
using Node = GenericInformationExtractor::StateNode;
using E = GenericInformationExtractor::BuilderEvent;
using Results = QMap<QString, QString>;

Q_DECLARE_METATYPE(QList<Node>)

namespace
{
// Returns false when the parser reports an error, which some tests below expect.
bool parse(const QByteArray &script, ZSieve::ScriptBuilder *builder)
{
    return ZSieveCore::ParsingUtil::parseInto(script, builder);
}

// Writes each callback's name, so that a test sees what a builder received and in which order.
class Recorder : public ZSieveCore::EmptyScriptBuilder
{
public:
    // The log is borrowed and has to outlive the recorder. Two recorders write to the same one, so
    // that it shows how their callbacks interleave.
    explicit Recorder(QString name, QStringList *log)
        : mName(std::move(name))
        , mLog(log)
    {
    }
    void commandStart(const QString &identifier, int line) override
    {
        *mLog << QStringLiteral("%1:cmd(%2,%3)").arg(mName, identifier).arg(line);
    }
    void stringArgument(const QString &string, bool, const QString &) override
    {
        *mLog << QStringLiteral("%1:s(%2)").arg(mName, string);
    }
    void commandEnd(int) override
    {
        *mLog << mName + QStringLiteral(":end");
    }
    void error(const ZSieve::Error &) override
    {
        *mLog << mName + QStringLiteral(":error");
    }
    void finished() override
    {
        *mLog << mName + QStringLiteral(":finished");
    }

private:
    QString mName;
    QStringList *mLog;
};

// Holds the guards for all three extractors in one test list, so each has to find its own among
// the tests meant for the others. The reply is followed by a second command.
const QByteArray fullGuard =
    "require [\"vacation\", \"date\", \"relational\"];\n\n"
    "if allof(currentdate :value \"ge\" \"date\" \"2030-01-01\", currentdate :value \"le\" \"date\" \"2030-01-08\", "
    "not header :contains \"X-Spam-Flag\" \"YES\", address :domain :contains \"from\" \"example.org\")\n"
    "{\n\tvacation :days 7 text:\nAway.\n.\n;\ndiscard;\n}\n"_ba;
}

class InformationExtractorsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tablesLeadOnlyToTheirOwnNodes_data()
    {
        // The sizes are written out on purpose: adding or removing a node shifts the indexes after
        // it, and the number here has to change with the table.
        QTest::addColumn<QList<Node>>("nodes");
        QTest::addColumn<int>("size");
        QTest::newRow("spam") << SpamDataExtractor().nodes() << 26;
        QTest::newRow("domain") << DomainRestrictionDataExtractor().nodes() << 25;
        QTest::newRow("date") << DateExtractor().nodes() << 40;
    }

    void tablesLeadOnlyToTheirOwnNodes()
    {
        QFETCH(QList<Node>, nodes);
        QFETCH(int, size);
        QCOMPARE(nodes.size(), size);
        for (const Node &node : nodes) {
            // Both successors are used as indexes into the same table, so they have to stay within
            // it: 0 to 25 for a table of 26.
            QVERIFY(node.nextIfMatch >= 0 && node.nextIfMatch < size);
            QVERIFY(node.nextIfNoMatch >= 0 && node.nextIfNoMatch < size);
            QVERIFY(node.depth >= -1 && node.depth <= 1);
        }
        // Each ends in a node that keeps the walk for good.
        const Node &last = nodes.last();
        QCOMPARE(last.event, E::Any);
        QCOMPARE(last.nextIfMatch, size - 1);
    }

    // The walk over small tables of its own: how nodes match, where an event is tried again.
    void walk_data()
    {
        QTest::addColumn<QList<Node>>("nodes");
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<unsigned>("current");
        QTest::addColumn<Results>("results");

        // A node gives its depth, the event, the text to match, the next node on a match, the next
        // node without one, and the key to store under. A null text matches any content, and a
        // null key stores nothing. Here "if" leads from node 0 to 1, which looks for test "a" and
        // passes anything else on to node 3, which looks for "b".
        const QList<Node> ifThenTest = {
            {0, E::CommandStart, "if", 1, 0, nullptr},
            {0, E::TestStart, "a", 2, 3, "a"},
            {-1, E::Any, nullptr, 2, 2, nullptr},
            {0, E::TestStart, "b", 2, 1, "b"},
        };
        // Matching ignores case, but the result keeps the spelling of the script: node "a" matches
        // and "A" is stored.
        QTest::newRow("a match moves on and stores the content as written")
            << ifThenTest << "if A {}"_ba << 2u << Results{{QStringLiteral("a"), QStringLiteral("A")}};
        QTest::newRow("without a match the event is tried at the next node")
            << ifThenTest << "if b {}"_ba << 2u << Results{{QStringLiteral("b"), QStringLiteral("b")}};
        // Test "c" fails at node 1, then at node 3, which points back to node 1. As node 1 has
        // already seen this event, the walk rests there; otherwise the two nodes would hand it
        // back and forth forever.
        QTest::newRow("a node already tried for the event ends the retries") << ifThenTest << "if c {}"_ba << 1u << Results{};

        // Without a match node 0 leads to itself, so commands, tags, numbers and other strings
        // pass by until "x" turns up. Node 1 then takes any string and stays where it is.
        const QList<Node> waitForString = {
            {0, E::StringArgument, "x", 1, 0, "x"},
            {-1, E::StringArgument, nullptr, 1, 1, "last"},
        };
        QTest::newRow("a node leading to itself waits for its event")
            << waitForString << "keep; stop :t 5 \"y\"; fileinto \"X\";"_ba << 1u << Results{{QStringLiteral("x"), QStringLiteral("X")}};
        // The "x" moves the walk to node 1, where "p" is stored under "last" and then replaced by
        // "q".
        QTest::newRow("a later store replaces the value")
            << waitForString << "a \"x\" \"p\"; b \"q\";"_ba << 1u << Results{{QStringLiteral("x"), QStringLiteral("x")}, {QStringLiteral("last"), QStringLiteral("q")}};

        const QList<Node> topLevelOnly = {
            {0, E::StringArgument, nullptr, 0, 0, "top"},
        };
        QTest::newRow("a node of one level ignores the others")
            << topLevelOnly << "a \"1\"; if true { b \"2\"; } c \"3\";"_ba << 0u << Results{{QStringLiteral("top"), QStringLiteral("3")}};

        // Node 0 takes a plain string, and node 1 the start of a list, whose entries node 2 stores
        // one after the other. The end of the list matches nowhere: it goes from node 2 to 0, to 1
        // and back to 0, where the walk rests.
        const QList<Node> lists = {
            {0, E::StringArgument, nullptr, 0, 1, "string"},
            {0, E::StringListArgumentStart, nullptr, 2, 0, nullptr},
            {0, E::StringListEntry, nullptr, 2, 0, "entry"},
        };
        // A list of one arrives as a plain string argument, so it is node 0 that stores it and no
        // list nodes are involved.
        QTest::newRow("a list of one string is that string") << lists << "a [\"one\"];"_ba << 0u << Results{{QStringLiteral("string"), QStringLiteral("one")}};
        // Both entries are stored under the same key, so the second, "two", is what remains.
        QTest::newRow("a longer list stays a list") << lists << "a [\"one\", \"two\"];"_ba << 0u << Results{{QStringLiteral("entry"), QStringLiteral("two")}};
    }

    void walk()
    {
        QFETCH(QList<Node>, nodes);
        QFETCH(QByteArray, script);
        QFETCH(unsigned, current);
        QFETCH(Results, results);
        GenericInformationExtractor walker(nodes);
        QVERIFY(parse(script, &walker));
        QCOMPARE(walker.results(), results);
        // The same results can be reached at a different node, so the resting place is checked
        // too.
        QCOMPARE(walker.currentNode(), current);
    }

    void errorRestartsTheWalk()
    {
        // The first command moves the walk to node 1, which holds it for whatever follows. Ending
        // at node 0 therefore shows that the parse error brought it back.
        GenericInformationExtractor walker({{0, E::CommandStart, nullptr, 1, 0, nullptr}, {-1, E::Any, nullptr, 1, 1, nullptr}});
        QVERIFY(!parse("keep; ]"_ba, &walker));
        QCOMPARE(walker.currentNode(), 0u);
    }

    // A null string, date or time in a row means that the extractor must find nothing of that
    // kind.
    void guards_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<bool>("spam");
        QTest::addColumn<QString>("domain");
        QTest::addColumn<QDate>("startDate");
        QTest::addColumn<QTime>("startTime");
        QTest::addColumn<QDate>("endDate");
        QTest::addColumn<QTime>("endTime");

        const QDate jan1(2030, 1, 1);
        const QDate jan8(2030, 1, 8);
        // Guards of the "date" kind carry no time of day, so both times stay null although the
        // dates are found.
        QTest::newRow("all guards") << fullGuard << true << QStringLiteral("example.org") << jan1 << QTime() << jan8 << QTime();
        QTest::newRow("no guards") << "require \"vacation\";\nvacation \"a\";"_ba << false << QString() << QDate() << QTime() << QDate() << QTime();
        QTest::newRow("spam guard in capitals, value in lower case")
            << "if allof(not header :contains \"X-SPAM-FLAG\" \"yes\") { vacation \"a\"; }"_ba << true << QString() << QDate() << QTime() << QDate()
            << QTime();
        // The wanted header is the second entry of its list, so the walk has to look beyond the
        // first.
        QTest::newRow("spam guard with header and value lists")
            << "if allof(not header :contains [\"X-Other\", \"X-Spam-Flag\"] [\"YES\", \"yes\"]) { vacation \"a\"; }"_ba << true << QString() << QDate()
            << QTime() << QDate() << QTime();
        QTest::newRow("spam guard alone, without allof")
            << "if not header :contains \"X-Spam-Flag\" \"YES\" { vacation \"a\"; }"_ba << true << QString() << QDate() << QTime() << QDate() << QTime();
        // The same spam test counts only when its block sends a vacation reply. Here it files the
        // message instead, and nothing is found.
        QTest::newRow("spam guard of a block without a reply")
            << "if not header :contains \"X-Spam-Flag\" \"YES\" { fileinto \"a\"; }"_ba << false << QString() << QDate() << QTime() << QDate()
            << QTime();
        QTest::newRow("domain tags in the other order, from in a list")
            << "if address :contains :domain [\"from\"] \"example.net\" { vacation \"a\"; }"_ba << false << QStringLiteral("example.net") << QDate() << QTime()
            << QDate() << QTime();
        QTest::newRow("domain as a list of one")
            << "if allof(address :domain :contains \"from\" [\"example.net\"]) { vacation \"a\"; }"_ba << false << QStringLiteral("example.net") << QDate() << QTime()
            << QDate() << QTime();
        QTest::newRow("start date only")
            << "if allof(currentdate :value \"ge\" \"date\" \"2030-01-01\") { vacation \"a\"; }"_ba << false << QString() << jan1 << QTime() << QDate()
            << QTime();
        // The comparison decides which end a date is, not its position: "ge" gives the start and
        // "le" the end, though the end comes first here.
        QTest::newRow("end before start, with times")
            << "if allof(currentdate :value \"le\" \"iso8601\" \"2030-01-08T18:30:00\", currentdate :value \"ge\" \"iso8601\" \"2030-01-01T08:00:00\") "
               "{ vacation \"a\"; }"_ba
            << false << QString() << jan1 << QTime(8, 0) << jan8 << QTime(18, 30);
        // In Central European time the clock jumps from 02:00 to 03:00 on this day, so 02:30 does
        // not exist there. Turning it into a local date and time could shift it, so date and time
        // have to be read as they stand.
        QTest::newRow("a time that a clock change skips reads back as written")
            << "if allof(currentdate :value \"ge\" \"iso8601\" \"2030-03-31T02:30:00\") { vacation \"a\"; }"_ba << false << QString()
            << QDate(2030, 3, 31) << QTime(2, 30) << QDate() << QTime();
        QTest::newRow("dates in lists of one")
            << "if allof(currentdate :value \"ge\" \"date\" [\"2030-01-01\"], currentdate :value \"le\" \"date\" [\"2030-01-08\"]) { vacation \"a\"; }"_ba
            << false << QString() << jan1 << QTime() << jan8 << QTime();
    }

    void guards()
    {
        QFETCH(QByteArray, script);
        QFETCH(bool, spam);
        QFETCH(QString, domain);
        QFETCH(QDate, startDate);
        QFETCH(QTime, startTime);
        QFETCH(QDate, endDate);
        QFETCH(QTime, endTime);

        // The builder below holds plain pointers to these three, so they are declared before it
        // and outlive it.
        SpamDataExtractor spamData;
        DomainRestrictionDataExtractor domainData;
        DateExtractor dates;
        ZSieveExt::MultiScriptBuilder all({&spamData, &domainData, &dates});
        QVERIFY(parse(script, &all));
        QCOMPARE(spamData.found(), spam);
        QCOMPARE(domainData.domainName(), domain);
        QCOMPARE(dates.startDate(), startDate);
        QCOMPARE(dates.startTime(), startTime);
        QCOMPARE(dates.endDate(), endDate);
        QCOMPARE(dates.endTime(), endTime);
    }

    void multiBuilderFeedsEachInOrder()
    {
        QStringList log;
        Recorder first(QStringLiteral("1"), &log);
        Recorder second(QStringLiteral("2"), &log);
        ZSieveExt::MultiScriptBuilder both({&first, &second});
        QVERIFY(parse("x \"a\";"_ba, &both));
        // A callback reaches both builders, in the order they were given, before the next one is
        // passed on. Line numbers count from 0.
        QCOMPARE(log, (QStringList{QStringLiteral("1:cmd(x,0)"), QStringLiteral("2:cmd(x,0)"), QStringLiteral("1:s(a)"), QStringLiteral("2:s(a)"), QStringLiteral("1:end"), QStringLiteral("2:end"), QStringLiteral("1:finished"), QStringLiteral("2:finished")}));

        log.clear();
        // Replaces the whole list, so the first recorder must not appear in the log again.
        both.setBuilders({&second});
        QCOMPARE(both.builders(), (QList<ZSieve::ScriptBuilder *>{&second}));
        // Without its semicolon the command is incomplete, so the parser reports an error in place
        // of the command's end, and finished() is not called.
        QVERIFY(!parse("y"_ba, &both));
        QCOMPARE(log, (QStringList{QStringLiteral("2:cmd(y,0)"), QStringLiteral("2:error")}));
    }
};

ZSIEVE_TEST_MAIN(InformationExtractorsTest)

#include "tst_informationextractors.moc"
