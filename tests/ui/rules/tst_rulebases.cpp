/*
 * Checks what the base classes of conditions and actions do for their subclasses: deciding whether
 * an element is offered, passing on page data, reading XML and wording error reports. An element
 * holds a pointer to its page and asks it on each call, so page changes show up at once, and a
 * null page gives empty answers. Two small subclasses set the capability that the gating depends
 * on. The report tests run one call on a condition or an action through their shared base.
 */
#include "logcapture.h"
#include "ruletestsupport.h"
#include "sieveaction.h"
#include "sievecondition.h"
#include "ztestmain.h"

#include <QTest>
#include <QXmlStreamReader>

using namespace ZSieveUi;

namespace
{
// Elements gated as the catalogue's are: on one capability each.
class GatedCondition : public SieveCondition
{
public:
    GatedCondition(SieveEditorGraphicalModeWidgetAbstract *page, const QString &capability)
        : SieveCondition(page, QStringLiteral("gated"), QStringLiteral("Gated"))
        , mCapability(capability)
    {
    }
    // An empty capability means ungated, so the check is switched off instead of looking for an
    // empty name in the server's list.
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

// Mirrors GatedCondition on the action base, so that one table row can show where the two bases
// judge the same capabilities differently.
class GatedAction : public SieveAction
{
public:
    GatedAction(SieveEditorGraphicalModeWidgetAbstract *page, const QString &capability)
        : SieveAction(page, QStringLiteral("gated"), QStringLiteral("Gated"))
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
        QTest::newRow("listed") << true << QStringList{QStringLiteral("fileinto"), QStringLiteral("envelope")} << QStringLiteral("envelope") << true << true;
        QTest::newRow("lacking") << true << QStringList{QStringLiteral("fileinto")} << QStringLiteral("envelope") << false << false;
        // Capability names are compared with case: Envelope does not satisfy envelope.
        QTest::newRow("other case") << true << QStringList{QStringLiteral("Envelope")} << QStringLiteral("envelope") << false << false;
        // The only row where the two differ. A server that lists just imap4flags satisfies an
        // action gated on imapflags, but not a condition.
        QTest::newRow("imap4flags counts as imapflags for actions") << true << QStringList{QStringLiteral("imap4flags")} << QStringLiteral("imapflags") << false << true;
        QTest::newRow("imapflags listed") << true << QStringList{QStringLiteral("imapflags")} << QStringLiteral("imapflags") << true << true;
        QTest::newRow("no page, ungated") << false << QStringList() << QString() << true << true;
        // Without a page a gate can't be confirmed, so the element is withheld; the ungated row
        // above is offered all the same.
        QTest::newRow("no page, gated") << false << QStringList() << QStringLiteral("envelope") << false << false;
    }

    void gating()
    {
        QFETCH(bool, withPage);
        QFETCH(QStringList, capabilities);
        QFETCH(QString, gate);
        QFETCH(bool, conditionOffered);
        QFETCH(bool, actionOffered);
        ZSieveTest::TestGraphicalModeWidget page(capabilities);
        // The page is built in both cases and only the pointer varies, so the no page rows test a
        // null pointer and not an empty page.
        SieveEditorGraphicalModeWidgetAbstract *pointer = withPage ? &page : nullptr;
        QCOMPARE(GatedCondition(pointer, gate).isOffered(), conditionOffered);
        QCOMPARE(GatedAction(pointer, gate).isOffered(), actionOffered);
    }

    // Capabilities set after an element was made are seen the next time it asks.
    void asksThePageEachTime()
    {
        ZSieveTest::TestGraphicalModeWidget page;
        GatedCondition condition(&page, QStringLiteral("body"));
        QVERIFY(!condition.isOffered());
        // The same condition object is asked again after this, so a result stored in its
        // constructor or at the first call would fail the test.
        page.setSieveCapabilities({QStringLiteral("body")});
        QVERIFY(condition.isOffered());
        QCOMPARE(condition.sieveCapabilities(), QStringList{QStringLiteral("body")});

        ZSieveCore::SieveImapAccountSettings account;
        account.setServerName(QStringLiteral("imap.example.org"));
        account.setUserName(QStringLiteral("ann"));
        page.setSieveImapAccountSettings(account);
        QCOMPARE(condition.sieveImapAccountSettings(), account);
        page.setListOfIncludeFile({QStringLiteral("a"), QStringLiteral("b")});
        // The action is made after the list was set, and reads it through the page. Its empty
        // capability plays no part here.
        QCOMPARE(GatedAction(&page, QString()).listOfIncludeFile(), QStringList({QStringLiteral("a"), QStringLiteral("b")}));
    }

    void withoutPage()
    {
        // The capture has to start before the three getters run, since each logs its message at
        // the call.
        ZSieveTest::LogCapture log;
        GatedAction action(nullptr, QString());
        // A null page must not crash: each getter falls back to a default value and logs the
        // problem.
        QCOMPARE(action.sieveCapabilities(), QStringList());
        QCOMPARE(action.sieveImapAccountSettings(), ZSieveCore::SieveImapAccountSettings());
        QCOMPARE(action.listOfIncludeFile(), QStringList());
        QVERIFY(log.contains(QStringLiteral("SieveCommonActionCondition::sieveCapabilities Problem during initialize mSieveGraphicalModeWidget")));
        QVERIFY(log.contains(QStringLiteral("SieveCommonActionCondition::sieveImapAccountSettings Problem during initialize mSieveGraphicalModeWidget")));
        // The message names SieveAction, not the common base as the two above do, because the
        // include list is read by the action class itself.
        QVERIFY(log.contains(QStringLiteral("SieveAction::listOfIncludeFile Problem during initialize mSieveGraphicalModeWidget")));
    }

    void baseBehaviour()
    {
        SieveCondition condition(nullptr, QStringLiteral("thing"), QStringLiteral("Thing"));
        QCOMPARE(condition.name(), QStringLiteral("thing"));
        QCOMPARE(condition.label(), QStringLiteral("Thing"));
        QCOMPARE(condition.comment(), QString());
        condition.setComment(QStringLiteral("c"));
        QCOMPARE(condition.comment(), QStringLiteral("c"));
        QWidget parent;
        // The base still returns a real widget with the given parent, which owns it. Subclasses
        // without parameters can therefore rely on it, and the code generated from it is empty.
        QWidget *param = condition.createParamWidget(&parent);
        QCOMPARE(param->parent(), &parent);
        QCOMPARE(condition.generateCode(param), QString());
        QCOMPARE(condition.requiredExtensions(param), QStringList());
        QVERIFY(condition.helpText().isEmpty());
        QVERIFY(condition.helpUrl().isEmpty());

        // The action base skips what it cannot read, and the reader goes on after it.
        SieveAction action(nullptr, QStringLiteral("thing"), QStringLiteral("Thing"));
        // The nested list makes sure that whole subtrees are skipped, not just the direct
        // children.
        QXmlStreamReader reader(QStringLiteral("<block><action name=\"thing\"><str>a</str><list><str>b</str></list></action><action name=\"next\"/></block>"));
        // The first call enters block and the second the action named thing, which is where
        // setParamWidgetValue() expects the reader to stand.
        QVERIFY(reader.readNextStartElement());
        QVERIFY(reader.readNextStartElement());
        QString error;
        // The reader must be left at the end of this action. Stopping earlier would make the next
        // call land on a child such as str; reading further would miss the action named next. The
        // base does not need the widget, so null is passed.
        action.setParamWidgetValue(reader, nullptr, error);
        QVERIFY(reader.readNextStartElement());
        QCOMPARE(reader.attributes().value(QStringLiteral("name")), QStringLiteral("next"));
        // Skipping unread content is silent; it does not count as an error.
        QCOMPARE(error, QString());
    }

    // The report number selects the branch of the switch in reports(), so both must be kept in
    // step. Each of the four reports has a row for the condition and one for the action, as their
    // wording differs in places.
    void reports_data()
    {
        QTest::addColumn<bool>("condition");
        QTest::addColumn<int>("report");
        QTest::addColumn<QString>("text");
        QTest::newRow("condition tag value") << true << 0 << QStringLiteral("An unknown tag value \"v\" was found during parsing condition \"thing\".\n");
        QTest::newRow("condition tag") << true << 1 << QStringLiteral("Unknown tag \"t\" during parsing condition \"thing\"\n");
        // The call passes 2 twice, but the text says 3 were found: the position reached is counted
        // from zero, so index 2 is the third value, one more than the maximum of 2.
        QTest::newRow("condition too many") << true << 2 << QStringLiteral("Too many argument found for \"thing\", max value is 2, number of value found 3 for str\n");
        QTest::newRow("condition feature") << true << 3 << QStringLiteral("A feature \"f\" in condition \"thing\" is not supported by server\n");
        QTest::newRow("action tag value") << false << 0 << QStringLiteral("An unknown tag value \"v\" was found during parsing action \"thing\".\n");
        QTest::newRow("action tag") << false << 1 << QStringLiteral("An unknown tag \"t\" was found during parsing action \"thing\".\n");
        QTest::newRow("action too many") << false << 2 << QStringLiteral("Too many arguments found for \"thing\", max value is 2, number of value found 3 for str\n");
        QTest::newRow("action feature") << false << 3 << QStringLiteral("A feature \"f\" in condition \"thing\" is not supported by server\n");
    }

    // Each report adds one line to what is already there.
    void reports()
    {
        QFETCH(bool, condition);
        QFETCH(int, report);
        QFETCH(QString, text);
        SieveCondition asCondition(nullptr, QStringLiteral("thing"), QStringLiteral("Thing"));
        SieveAction asAction(nullptr, QStringLiteral("thing"), QStringLiteral("Thing"));
        // The cast gives both branches of the conditional a common type; two sibling classes have
        // none of their own. The result is a reference to one of the two locals, so nothing is
        // copied.
        const SieveCommonActionCondition &element = condition ? static_cast<SieveCommonActionCondition &>(asCondition) : asAction;
        // The text starts filled so that a report which overwrites instead of appending is
        // noticed.
        QString error = QStringLiteral("earlier\n");
        switch (report) {
        case 0:
            element.reportUnknownTagValue(QStringLiteral("v"), error);
            break;
        case 1:
            element.reportUnknownTag(u"t", error);
            break;
        case 2:
            element.reportTooManyArguments(u"str", 2, 2, error);
            break;
        // Report 3 has no case of its own and arrives here.
        default:
            element.reportUnsupportedFeature(QStringLiteral("f"), error);
            break;
        }
        QCOMPARE(error, QStringLiteral("earlier\n") + text);
    }

    void pageInterface()
    {
        // A page made without arguments must answer with empty values, which other tests here rely
        // on when they begin with a plain page.
        ZSieveTest::TestGraphicalModeWidget page;
        QCOMPARE(page.sieveCapabilities(), QStringList());
        QCOMPARE(page.listOfIncludeFile(), QStringList());
        QCOMPARE(page.sieveImapAccountSettings(), ZSieveCore::SieveImapAccountSettings());
        QCOMPARE(page.currentScript(), QString());
    }
};

ZSIEVE_TEST_GUI_MAIN(RuleBasesTest)
#include "tst_rulebases.moc"
