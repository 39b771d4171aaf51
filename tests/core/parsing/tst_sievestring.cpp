#include "parsingutil.h"
#include "sievestring.h"
#include "sievetools.h"
#include "ztestmain.h"

#include <QTest>
#include <QXmlStreamReader>

using namespace Qt::Literals::StringLiterals;

namespace
{
// The values of the str elements of a script's XML form: what the parser read back.
QStringList stringValues(const QString &xml)
{
    QStringList values;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == QLatin1String("str")) {
            values << reader.readElementText();
        }
    }
    return values;
}
}

class SieveStringTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void quotes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("quoted");
        QTest::newRow("plain") << u"abc"_s << u"\"abc\""_s;
        QTest::newRow("empty") << QString() << u"\"\""_s;
        QTest::newRow("double quote") << u"a\"b"_s << u"\"a\\\"b\""_s;
        QTest::newRow("backslash") << u"a\\b"_s << u"\"a\\\\b\""_s;
        QTest::newRow("backslash before quote") << u"\\\""_s << u"\"\\\\\\\"\""_s;
        QTest::newRow("trailing backslash") << u"dir\\"_s << u"\"dir\\\\\""_s;
        QTest::newRow("line feed kept") << u"a\nb"_s << u"\"a\nb\""_s;
    }

    // What the writer quotes, the parser reads back unchanged, and sievec accepts.
    void quotes()
    {
        QFETCH(QString, text);
        QFETCH(QString, quoted);
        QCOMPARE(ZSieveCore::SieveString::quoted(text), quoted);
        QCOMPARE(u'"' + ZSieveCore::SieveString::escaped(text) + u'"', quoted);

        const QString test = u"header :is \"subject\" "_s + quoted;
        bool parsed = false;
        const QString xml = ZSieveCore::ParsingUtil::parseScript(u"if "_s + test + u" { stop; }"_s, parsed);
        QVERIFY(parsed);
        QCOMPARE(stringValues(xml), QStringList({u"subject"_s, text}));
        ZSIEVE_VERIFY_ELEMENT_COMPILES(test, QStringList(), ZSieveTest::SieveTools::Element::Test);
    }

    void quotesLists_data()
    {
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<QString>("quoted");
        QTest::newRow("one") << QStringList{u"a"_s} << u"[\"a\"]"_s;
        QTest::newRow("two") << QStringList{u"a"_s, u"b"_s} << u"[\"a\", \"b\"]"_s;
        QTest::newRow("entries escaped") << QStringList{u"a\"b"_s, u"c\\"_s} << u"[\"a\\\"b\", \"c\\\\\"]"_s;
    }

    // A list the writer joins reads back entry for entry, and sievec accepts it.
    void quotesLists()
    {
        QFETCH(QStringList, list);
        QFETCH(QString, quoted);
        QCOMPARE(ZSieveCore::SieveString::quotedList(list), quoted);

        const QString test = u"header :is \"subject\" "_s + quoted;
        bool parsed = false;
        const QString xml = ZSieveCore::ParsingUtil::parseScript(u"if "_s + test + u" { stop; }"_s, parsed);
        QVERIFY(parsed);
        QCOMPARE(stringValues(xml), QStringList{u"subject"_s} + list);
        ZSIEVE_VERIFY_ELEMENT_COMPILES(test, QStringList(), ZSieveTest::SieveTools::Element::Test);
    }
};

ZSIEVE_TEST_MAIN(SieveStringTest)
#include "tst_sievestring.moc"
