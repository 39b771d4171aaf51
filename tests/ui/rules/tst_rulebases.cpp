#include "logcapture.h"
#include "ruletestsupport.h"
#include "sieveaction.h"
#include "sievecondition.h"
#include "ztestmain.h"

#include <QTest>
#include <QXmlStreamReader>

using namespace Qt::Literals::StringLiterals;
using namespace ZSieveUi;

namespace
{
// Elements gated as the catalogue's are: on one capability each.
class GatedCondition : public SieveCondition
{
public:
    GatedCondition(SieveEditorGraphicalModeWidgetAbstract *page, const QString &capability)
        : SieveCondition(page, u"gated"_s, u"Gated"_s)
        , mCapability(capability)
    {
    }
    bool checksServerCapability() const override
    {
        return !mCapability.isEmpty();
    }
    QString serverCapability() const override
    {
        return mCapability;
    }

private:
    QString mCapability;
};

class GatedAction : public SieveAction
{
public:
    GatedAction(SieveEditorGraphicalModeWidgetAbstract *page, const QString &capability)
        : SieveAction(page, u"gated"_s, u"Gated"_s)
        , mCapability(capability)
    {
    }
    bool checksServerCapability() const override
    {
        return !mCapability.isEmpty();
    }
    QString serverCapability() const override
    {
        return mCapability;
    }

private:
    QString mCapability;
};
}

class RuleBasesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void gating_data()
    {
        QTest::addColumn<bool>("withPage");
        QTest::addColumn<QStringList>("capabilities");
        QTest::addColumn<QString>("gate");
        QTest::addColumn<bool>("conditionOffered");
        QTest::addColumn<bool>("actionOffered");
        QTest::newRow("ungated") << true << QStringList() << QString() << true << true;
        QTest::newRow("listed") << true << QStringList{u"fileinto"_s, u"envelope"_s} << u"envelope"_s << true << true;
        QTest::newRow("lacking") << true << QStringList{u"fileinto"_s} << u"envelope"_s << false << false;
        QTest::newRow("other case") << true << QStringList{u"Envelope"_s} << u"envelope"_s << false << false;
        QTest::newRow("imap4flags counts as imapflags for actions") << true << QStringList{u"imap4flags"_s} << u"imapflags"_s << false << true;
        QTest::newRow("imapflags listed") << true << QStringList{u"imapflags"_s} << u"imapflags"_s << true << true;
        QTest::newRow("no page, ungated") << false << QStringList() << QString() << true << true;
        QTest::newRow("no page, gated") << false << QStringList() << u"envelope"_s << false << false;
    }

    void gating()
    {
        QFETCH(bool, withPage);
        QFETCH(QStringList, capabilities);
        QFETCH(QString, gate);
        QFETCH(bool, conditionOffered);
        QFETCH(bool, actionOffered);
        ZSieveTest::TestGraphicalModeWidget page(capabilities);
        SieveEditorGraphicalModeWidgetAbstract *pointer = withPage ? &page : nullptr;
        QCOMPARE(GatedCondition(pointer, gate).isOffered(), conditionOffered);
        QCOMPARE(GatedAction(pointer, gate).isOffered(), actionOffered);
    }

    // Capabilities set after an element was made are seen the next time it asks.
    void asksThePageEachTime()
    {
        ZSieveTest::TestGraphicalModeWidget page;
        GatedCondition condition(&page, u"body"_s);
        QVERIFY(!condition.isOffered());
        page.setSieveCapabilities({u"body"_s});
        QVERIFY(condition.isOffered());
        QCOMPARE(condition.sieveCapabilities(), QStringList{u"body"_s});

        ZSieveCore::SieveImapAccountSettings account;
        account.setServerName(u"imap.example.org"_s);
        account.setUserName(u"ann"_s);
        page.setSieveImapAccountSettings(account);
        QCOMPARE(condition.sieveImapAccountSettings(), account);
        page.setListOfIncludeFile({u"a"_s, u"b"_s});
        QCOMPARE(GatedAction(&page, QString()).listOfIncludeFile(), QStringList({u"a"_s, u"b"_s}));
    }

    void withoutPage()
    {
        ZSieveTest::LogCapture log;
        GatedAction action(nullptr, QString());
        QCOMPARE(action.sieveCapabilities(), QStringList());
        QCOMPARE(action.sieveImapAccountSettings(), ZSieveCore::SieveImapAccountSettings());
        QCOMPARE(action.listOfIncludeFile(), QStringList());
        QVERIFY(log.contains(u"SieveCommonActionCondition::sieveCapabilities Problem during initialize mSieveGraphicalModeWidget"_s));
        QVERIFY(log.contains(u"SieveCommonActionCondition::sieveImapAccountSettings Problem during initialize mSieveGraphicalModeWidget"_s));
        QVERIFY(log.contains(u"SieveAction::listOfIncludeFile Problem during initialize mSieveGraphicalModeWidget"_s));
    }

    void baseBehaviour()
    {
        SieveCondition condition(nullptr, u"thing"_s, u"Thing"_s);
        QCOMPARE(condition.name(), u"thing"_s);
        QCOMPARE(condition.label(), u"Thing"_s);
        QCOMPARE(condition.comment(), QString());
        condition.setComment(u"c"_s);
        QCOMPARE(condition.comment(), u"c"_s);
        QWidget parent;
        QWidget *param = condition.createParamWidget(&parent);
        QCOMPARE(param->parent(), &parent);
        QCOMPARE(condition.generateCode(param), QString());
        QCOMPARE(condition.requiredExtensions(param), QStringList());
        QVERIFY(condition.helpText().isEmpty());
        QVERIFY(condition.helpUrl().isEmpty());

        // The action base skips what it cannot read, and the reader goes on after it.
        SieveAction action(nullptr, u"thing"_s, u"Thing"_s);
        QXmlStreamReader reader(u"<block><action name=\"thing\"><str>a</str><list><str>b</str></list></action><action name=\"next\"/></block>"_s);
        QVERIFY(reader.readNextStartElement());
        QVERIFY(reader.readNextStartElement());
        QString error;
        action.setParamWidgetValue(reader, nullptr, error);
        QVERIFY(reader.readNextStartElement());
        QCOMPARE(reader.attributes().value(u"name"_s), u"next"_s);
        QCOMPARE(error, QString());
    }

    void reports_data()
    {
        QTest::addColumn<bool>("condition");
        QTest::addColumn<int>("report");
        QTest::addColumn<QString>("text");
        QTest::newRow("condition tag value") << true << 0 << u"An unknown tag value \"v\" was found during parsing condition \"thing\".\n"_s;
        QTest::newRow("condition tag") << true << 1 << u"Unknown tag \"t\" during parsing condition \"thing\"\n"_s;
        QTest::newRow("condition too many") << true << 2 << u"Too many argument found for \"thing\", max value is 2, number of value found 3 for str\n"_s;
        QTest::newRow("condition feature") << true << 3 << u"A feature \"f\" in condition \"thing\" is not supported by server\n"_s;
        QTest::newRow("action tag value") << false << 0 << u"An unknown tag value \"v\" was found during parsing action \"thing\".\n"_s;
        QTest::newRow("action tag") << false << 1 << u"An unknown tag \"t\" was found during parsing action \"thing\".\n"_s;
        QTest::newRow("action too many") << false << 2 << u"Too many arguments found for \"thing\", max value is 2, number of value found 3 for str\n"_s;
        QTest::newRow("action feature") << false << 3 << u"A feature \"f\" in condition \"thing\" is not supported by server\n"_s;
    }

    // Each report adds one line to what is already there.
    void reports()
    {
        QFETCH(bool, condition);
        QFETCH(int, report);
        QFETCH(QString, text);
        SieveCondition asCondition(nullptr, u"thing"_s, u"Thing"_s);
        SieveAction asAction(nullptr, u"thing"_s, u"Thing"_s);
        const SieveCommonActionCondition &element = condition ? static_cast<SieveCommonActionCondition &>(asCondition) : asAction;
        QString error = u"earlier\n"_s;
        switch (report) {
        case 0:
            element.reportUnknownTagValue(u"v"_s, error);
            break;
        case 1:
            element.reportUnknownTag(u"t", error);
            break;
        case 2:
            element.reportTooManyArguments(u"str", 2, 2, error);
            break;
        default:
            element.reportUnsupportedFeature(u"f"_s, error);
            break;
        }
        QCOMPARE(error, u"earlier\n"_s + text);
    }

    void pageInterface()
    {
        ZSieveTest::TestGraphicalModeWidget page;
        QCOMPARE(page.sieveCapabilities(), QStringList());
        QCOMPARE(page.listOfIncludeFile(), QStringList());
        QCOMPARE(page.sieveImapAccountSettings(), ZSieveCore::SieveImapAccountSettings());
        QCOMPARE(page.currentScript(), QString());
    }
};

ZSIEVE_TEST_GUI_MAIN(RuleBasesTest)
#include "tst_rulebases.moc"
