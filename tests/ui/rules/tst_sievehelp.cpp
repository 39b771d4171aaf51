/*
 * Checks the two steps from a Sieve keyword to its help page, keyword to topic and topic to URL,
 * and then the button that opens help links. The lookup tests compare plain return values. The
 * button tests send a click event and wait for what comes out: a URL at a registered handler, or a
 * question when the link cannot be opened. The URL handler and the answerer are set through static
 * calls and outlast the function that sets them, so they must be taken back before anything later
 * could use them.
 */
#include "sievehelp.h"
#include "sievehelpbutton.h"
#include "zmodalanswerer.h"
#include "ztestmain.h"

#include <QDesktopServices>
#include <QTest>
#include <QWhatsThisClickedEvent>

using ZSieveUi::SieveHelpTopic;

namespace
{
// QDesktopServices looks up the receiving slot by name at run time, so this class needs Q_OBJECT
// and a slot that takes one QUrl. Renaming open also means changing the string passed to
// setUrlHandler.
class UrlSink : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public Q_SLOTS:
    void open(const QUrl &url)
    {
        opened << url;
    }
};
}

class SieveHelpTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this after each test function and after each data row, failed ones included.
    // The answerer set in linkThatCannotOpenIsShown refers to a list local to that function, so it
    // must not stay in use for the next test.
    void cleanup()
    {
        ZSieveTest::TestEnvironment::installRefusingAnswerer();
    }

    void links_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<bool>("hasTopic");
        QTest::addColumn<QString>("link");
        QTest::newRow("header") << QStringLiteral("header") << true << QStringLiteral("https://datatracker.ietf.org/doc/html/rfc5228#page-9");
        // The lookup is case-sensitive: "Header" has no topic although "header" has one.
        QTest::newRow("capital letter") << QStringLiteral("Header") << false << QString();
        // A keyword can have a topic and still no page, so hasTopic is a column of its own and is
        // not derived from an empty link.
        QTest::newRow("convert has no page") << QStringLiteral("convert") << true << QString();
        // The whole keyword has to match: "setflag" begins with "set", which has a topic, and
        // still gets none.
        QTest::newRow("setflag") << QStringLiteral("setflag") << false << QString();
        QTest::newRow("set") << QStringLiteral("set") << true << QStringLiteral("https://datatracker.ietf.org/doc/html/rfc5229");
        QTest::newRow("globalvariable") << QStringLiteral("globalvariable") << true << QStringLiteral("https://datatracker.ietf.org/doc/html/rfc5229");
        QTest::newRow("fileinto") << QStringLiteral("fileinto") << true << QStringLiteral("https://datatracker.ietf.org/doc/html/rfc3028#page-20");
        QTest::newRow("reject") << QStringLiteral("reject") << true << QStringLiteral("https://datatracker.ietf.org/doc/html/rfc3028#page-20");
        QTest::newRow("ereject section") << QStringLiteral("ereject") << true << QStringLiteral("https://datatracker.ietf.org/doc/html/rfc5429#section-2.1");
        QTest::newRow("metadata, not metadataexists") << QStringLiteral("metadata") << true << QStringLiteral("https://datatracker.ietf.org/doc/html/rfc5490#page-5");
        QTest::newRow("metadataexists") << QStringLiteral("metadataexists") << true << QStringLiteral("https://datatracker.ietf.org/doc/html/rfc5490#page-6");
        QTest::newRow("editheader") << QStringLiteral("editheader") << true << QStringLiteral("https://datatracker.ietf.org/doc/html/rfc5293");
        QTest::newRow("empty") << QString() << false << QString();
    }

    void links()
    {
        QFETCH(QString, keyword);
        QFETCH(bool, hasTopic);
        QFETCH(QString, link);
        const SieveHelpTopic topic = ZSieveUi::helpTopicForKeyword(keyword);
        QCOMPARE(topic != SieveHelpTopic::NoTopic, hasTopic);
        // This also runs for NoTopic, whose URL has to come out as an empty string.
        QCOMPARE(ZSieveUi::helpUrlForTopic(topic).toString(), link);
    }

    // Every topic a keyword leads to is distinct: no two keywords share one by mistake.
    void topicsAreDistinct()
    {
        const QStringList keywords{QStringLiteral("address"), QStringLiteral("body"), QStringLiteral("currentdate"), QStringLiteral("date"), QStringLiteral("envelope"), QStringLiteral("environment"), QStringLiteral("exists"), QStringLiteral("false"),
                                   QStringLiteral("hasflag"), QStringLiteral("header"), QStringLiteral("ihave"), QStringLiteral("mailboxexists"), QStringLiteral("metadataexists"), QStringLiteral("metadata"),
                                   QStringLiteral("servermetadataexists"), QStringLiteral("servermetadata"), QStringLiteral("size"), QStringLiteral("spamtest"), QStringLiteral("true"), QStringLiteral("virustest"), QStringLiteral("not"),
                                   QStringLiteral("anyof"), QStringLiteral("allof"), QStringLiteral("break"), QStringLiteral("convert"), QStringLiteral("discard"), QStringLiteral("enclose"), QStringLiteral("extracttext"), QStringLiteral("fileinto"),
                                   QStringLiteral("keep"), QStringLiteral("notify"), QStringLiteral("redirect"), QStringLiteral("reject"), QStringLiteral("replace"), QStringLiteral("return"), QStringLiteral("set"), QStringLiteral("stop"),
                                   QStringLiteral("vacation"), QStringLiteral("globalvariable"), QStringLiteral("include"), QStringLiteral("foreverypart"), QStringLiteral("copy"), QStringLiteral("mboxmetadata"),
                                   QStringLiteral("subaddress"), QStringLiteral("ereject"), QStringLiteral("imapflags"), QStringLiteral("editheader")};
        // The set drops duplicates, so equal sizes prove that each keyword gave its own topic.
        // URLs could not show this, because "set" and "globalvariable" lead to the same one.
        QSet<SieveHelpTopic> topics;
        for (const QString &keyword : keywords) {
            topics.insert(ZSieveUi::helpTopicForKeyword(keyword));
        }
        QCOMPARE(topics.size(), keywords.size());
        // The size check alone would miss one keyword without a topic, since NoTopic would then be
        // in the set once and the sizes would still agree.
        QVERIFY(!topics.contains(SieveHelpTopic::NoTopic));
    }

    void buttonOpensClickedLink()
    {
        UrlSink sink;
        QDesktopServices::setUrlHandler(QStringLiteral("zsievehelp"), &sink, "open");
        ZSieveUi::SieveHelpButton button;
        QCOMPARE(button.toolTip(), QStringLiteral("Help"));
        QWhatsThisClickedEvent clicked(QStringLiteral("zsievehelp://rfc/5228#page-9"));
        // sendEvent returns the result of the button's event handling, so the click must also be
        // reported as handled.
        QVERIFY(QCoreApplication::sendEvent(&button, &clicked));
        // The event loop keeps running for up to five seconds, so the link may be opened at once
        // or from a queued call. Comparing the whole list also checks that the fragment "#page-9"
        // survives.
        QTRY_COMPARE_WITH_TIMEOUT(sink.opened, QList<QUrl>{QUrl(QStringLiteral("zsievehelp://rfc/5228#page-9"))}, 5000);
        QDesktopServices::unsetUrlHandler(QStringLiteral("zsievehelp"));
    }

    void linkThatCannotOpenIsShown()
    {
        QStringList texts;
        ZModalAnswerer::install([&texts](const ZModalAnswerer::Question &question) -> std::optional<QVariant> {
            texts << question.text;
            return QVariant(1);
        });
        ZSieveUi::SieveHelpButton button;
        // The test registers no handler for this scheme, which leads to the question instead of an
        // opened page.
        QWhatsThisClickedEvent clicked(QStringLiteral("zsievenohandler:page"));
        QCoreApplication::sendEvent(&button, &clicked);
        // On a timeout this macro leaves the function, so first() below is not reached with an
        // empty list.
        QTRY_COMPARE_WITH_TIMEOUT(texts.size(), 1, 5000);
        QVERIFY2(texts.first().contains(QStringLiteral("zsievenohandler:page")), qPrintable(texts.first()));
    }
};

ZSIEVE_TEST_GUI_MAIN(SieveHelpTest)
#include "tst_sievehelp.moc"
