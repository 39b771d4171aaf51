#include "sievehelp.h"
#include "sievehelpbutton.h"
#include "zmodalanswerer.h"
#include "ztestmain.h"

#include <QDesktopServices>
#include <QTest>
#include <QWhatsThisClickedEvent>

using namespace Qt::Literals::StringLiterals;
using ZSieveUi::SieveHelpTopic;

namespace
{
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
    void cleanup()
    {
        ZSieveTest::TestEnvironment::installRefusingAnswerer();
    }

    void links_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<bool>("hasTopic");
        QTest::addColumn<QString>("link");
        QTest::newRow("header") << u"header"_s << true << u"https://datatracker.ietf.org/doc/html/rfc5228#page-9"_s;
        QTest::newRow("capital letter") << u"Header"_s << false << QString();
        QTest::newRow("convert has no page") << u"convert"_s << true << QString();
        QTest::newRow("setflag") << u"setflag"_s << false << QString();
        QTest::newRow("set") << u"set"_s << true << u"https://datatracker.ietf.org/doc/html/rfc5229"_s;
        QTest::newRow("globalvariable") << u"globalvariable"_s << true << u"https://datatracker.ietf.org/doc/html/rfc5229"_s;
        QTest::newRow("fileinto") << u"fileinto"_s << true << u"https://datatracker.ietf.org/doc/html/rfc3028#page-20"_s;
        QTest::newRow("reject") << u"reject"_s << true << u"https://datatracker.ietf.org/doc/html/rfc3028#page-20"_s;
        QTest::newRow("ereject section") << u"ereject"_s << true << u"https://datatracker.ietf.org/doc/html/rfc5429#section-2.1"_s;
        QTest::newRow("metadata, not metadataexists") << u"metadata"_s << true << u"https://datatracker.ietf.org/doc/html/rfc5490#page-5"_s;
        QTest::newRow("metadataexists") << u"metadataexists"_s << true << u"https://datatracker.ietf.org/doc/html/rfc5490#page-6"_s;
        QTest::newRow("editheader") << u"editheader"_s << true << u"https://datatracker.ietf.org/doc/html/rfc5293"_s;
        QTest::newRow("empty") << QString() << false << QString();
    }

    void links()
    {
        QFETCH(QString, keyword);
        QFETCH(bool, hasTopic);
        QFETCH(QString, link);
        const SieveHelpTopic topic = ZSieveUi::helpTopicForKeyword(keyword);
        QCOMPARE(topic != SieveHelpTopic::NoTopic, hasTopic);
        QCOMPARE(ZSieveUi::helpUrlForTopic(topic).toString(), link);
    }

    // Every topic a keyword leads to is distinct: no two keywords share one by mistake.
    void topicsAreDistinct()
    {
        const QStringList keywords{u"address"_s, u"body"_s, u"currentdate"_s, u"date"_s, u"envelope"_s, u"environment"_s, u"exists"_s, u"false"_s,
                                   u"hasflag"_s, u"header"_s, u"ihave"_s, u"mailboxexists"_s, u"metadataexists"_s, u"metadata"_s,
                                   u"servermetadataexists"_s, u"servermetadata"_s, u"size"_s, u"spamtest"_s, u"true"_s, u"virustest"_s, u"not"_s,
                                   u"anyof"_s, u"allof"_s, u"break"_s, u"convert"_s, u"discard"_s, u"enclose"_s, u"extracttext"_s, u"fileinto"_s,
                                   u"keep"_s, u"notify"_s, u"redirect"_s, u"reject"_s, u"replace"_s, u"return"_s, u"set"_s, u"stop"_s,
                                   u"vacation"_s, u"globalvariable"_s, u"include"_s, u"foreverypart"_s, u"copy"_s, u"mboxmetadata"_s,
                                   u"subaddress"_s, u"ereject"_s, u"imapflags"_s, u"editheader"_s};
        QSet<SieveHelpTopic> topics;
        for (const QString &keyword : keywords) {
            topics.insert(ZSieveUi::helpTopicForKeyword(keyword));
        }
        QCOMPARE(topics.size(), keywords.size());
        QVERIFY(!topics.contains(SieveHelpTopic::NoTopic));
    }

    void buttonOpensClickedLink()
    {
        UrlSink sink;
        QDesktopServices::setUrlHandler(u"zsievehelp"_s, &sink, "open");
        ZSieveUi::SieveHelpButton button;
        QCOMPARE(button.toolTip(), u"Help"_s);
        QWhatsThisClickedEvent clicked(u"zsievehelp://rfc/5228#page-9"_s);
        QVERIFY(QCoreApplication::sendEvent(&button, &clicked));
        QTRY_COMPARE_WITH_TIMEOUT(sink.opened, QList<QUrl>{QUrl(u"zsievehelp://rfc/5228#page-9"_s)}, 5000);
        QDesktopServices::unsetUrlHandler(u"zsievehelp"_s);
    }

    void linkThatCannotOpenIsShown()
    {
        QStringList texts;
        ZModalAnswerer::install([&texts](const ZModalAnswerer::Question &question) -> std::optional<QVariant> {
            texts << question.text;
            return QVariant(1);
        });
        ZSieveUi::SieveHelpButton button;
        QWhatsThisClickedEvent clicked(u"zsievenohandler:page"_s);
        QCoreApplication::sendEvent(&button, &clicked);
        QTRY_COMPARE_WITH_TIMEOUT(texts.size(), 1, 5000);
        QVERIFY2(texts.first().contains(u"zsievenohandler:page"_s), qPrintable(texts.first()));
    }
};

ZSIEVE_TEST_GUI_MAIN(SieveHelpTest)
#include "tst_sievehelp.moc"
