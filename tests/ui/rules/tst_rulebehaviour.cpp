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

using namespace Qt::Literals::StringLiterals;
using namespace ZSieveTest::Literals;
using ZSieveTest::SieveTools;

namespace
{
const QStringList kCapabilities{u"fileinto"_s,
                                u"copy"_s,
                                u"envelope"_s,
                                u"body"_s,
                                u"date"_s,
                                u"imap4flags"_s,
                                u"reject"_s,
                                u"vacation"_s,
                                u"subaddress"_s,
                                u"relational"_s};

std::unique_ptr<ZSieveUi::SieveCondition> makeCondition(const QString &keyword, ZSieveTest::TestGraphicalModeWidget *page)
{
    if (keyword == u"address"_s) {
        return std::make_unique<ZSieveUi::SieveConditionAddress>(page);
    }
    if (keyword == u"envelope"_s) {
        return std::make_unique<ZSieveUi::SieveConditionEnvelope>(page);
    }
    if (keyword == u"size"_s) {
        return std::make_unique<ZSieveUi::SieveConditionSize>(page);
    }
    if (keyword == u"body"_s) {
        return std::make_unique<ZSieveUi::SieveConditionBody>(page);
    }
    if (keyword == u"currentdate"_s) {
        return std::make_unique<ZSieveUi::SieveConditionCurrentDate>(page);
    }
    return std::make_unique<ZSieveUi::SieveConditionExists>(page);
}

std::unique_ptr<ZSieveUi::SieveAction> makeAction(const QString &keyword, ZSieveTest::TestGraphicalModeWidget *page)
{
    if (keyword == u"fileinto"_s) {
        return std::make_unique<ZSieveUi::SieveActionFileInto>(page);
    }
    if (keyword == u"discard"_s) {
        return std::make_unique<ZSieveUi::SieveActionDiscard>(page);
    }
    if (keyword == u"reject"_s) {
        return std::make_unique<ZSieveUi::SieveActionReject>(page);
    }
    if (keyword == u"redirect"_s) {
        return std::make_unique<ZSieveUi::SieveActionRedirect>(page);
    }
    if (keyword == u"addflag"_s) {
        return std::make_unique<ZSieveUi::SieveActionAddFlags>(page);
    }
    if (keyword == u"keep"_s) {
        return std::make_unique<ZSieveUi::SieveActionKeep>(page);
    }
    return std::make_unique<ZSieveUi::SieveActionVacation>(page);
}

QByteArray mail(const QByteArray &from, const QByteArray &body)
{
    return "From: " + from + "\r\nTo: me@example.com\r\nSubject: Hello\r\nDate: Thu, 24 Dec 2026 08:00:00 +0000\r\nMessage-ID: <1@example.org>\r\n\r\n" + body + "\r\n";
}

// The keyword of a statement or test text: its first word after a "not".
QString keywordOf(const QString &text)
{
    QString rest = text;
    if (rest.startsWith(u"not "_s)) {
        rest = rest.mid(4);
    }
    return rest.section(u' ', 0, 0).section(u';', 0, 0);
}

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
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("kept");
        const QByteArray alice = "alice@example.org";
        const QByteArray bob = "bob@other.net";
        const QStringList toLists{R"(fileinto "Lists";)"_q};
        QTest::newRow("address domain, matching") << R"(address :domain :is "from" "example.org")"_q << toLists << mail(alice, "hi")
                                                  << QStringList{u"store message in folder: Lists"_s} << false;
        QTest::newRow("address domain, other") << R"(address :domain :is "from" "example.org")"_q << toLists << mail(bob, "hi") << QStringList()
                                               << true;
        QTest::newRow("negated address") << R"(not address :domain :is "from" "example.org")"_q << toLists << mail(bob, "hi")
                                         << QStringList{u"store message in folder: Lists"_s} << false;
        QTest::newRow("envelope from") << R"(envelope :all :is "from" "sender@example.org")"_q << QStringList{u"discard;"_s} << mail(bob, "hi")
                                       << QStringList{u"discard"_s} << false;
        QTest::newRow("size over, big") << u"size :over 1K"_s << QStringList{u"reject \"Too big\";"_s} << mail(alice, QByteArray(2000, 'x'))
                                        << QStringList{u"reject message"_s} << false;
        QTest::newRow("size over, small") << u"size :over 1K"_s << QStringList{u"reject \"Too big\";"_s} << mail(alice, "small") << QStringList()
                                          << true;
        QTest::newRow("not size over, small") << u"not size :over 1K"_s << toLists << mail(alice, "small")
                                              << QStringList{u"store message in folder: Lists"_s} << false;
        QTest::newRow("body contains") << R"(body :text :contains "invoice")"_q << QStringList{R"(fileinto :copy "Bills";)"_q}
                                       << mail(alice, "your invoice is attached") << QStringList{u"store message in folder: Bills"_s} << true;
        QTest::newRow("body contains, other") << R"(body :contains "invoice")"_q << QStringList{R"(fileinto :copy "Bills";)"_q}
                                              << mail(alice, "nothing to pay") << QStringList() << true;
        QTest::newRow("currentdate") << R"(currentdate :is "year" "%1")"_q.arg(QDate::currentDate().year()) << toLists << mail(alice, "hi")
                                     << QStringList{u"store message in folder: Lists"_s} << false;
        QTest::newRow("redirect") << u"exists \"from\""_s << QStringList{R"(redirect "deputy@example.com";)"_q} << mail(alice, "hi")
                                  << QStringList{u"redirect message to: <deputy@example.com>"_s} << false;
        QTest::newRow("addflag then keep flags") << u"exists \"subject\""_s
                                                 << QStringList{u"addflag \"\\\\Flagged\";"_s, u"keep :flags [\"\\\\Seen\", \"Junk\"];"_s}
                                                 << mail(alice, "hi") << QStringList{u"store message in folder: INBOX"_s, u"+ add IMAP flags: \\seen Junk"_s} << false;
        QTest::newRow("addflag then keep") << u"exists \"subject\""_s << QStringList{u"addflag \"\\\\Flagged\";"_s, u"keep;"_s} << mail(alice, "hi")
                                           << QStringList{u"store message in folder: INBOX"_s, u"+ add IMAP flags: \\flagged"_s} << false;
        QTest::newRow("vacation") << u"not exists \"X-Spam\""_s << QStringList{R"(vacation :days 3 :subject "Away" "Back soon";)"_q}
                                  << mail(alice, "hi") << QStringList{u"send vacation message"_s, u"=> subject : Away"_s, u"Back soon"_s} << true;
    }

    // Whole rules, each test and action loaded into its element and written back, do what
    // they say when Pigeonhole runs them on a mail.
    void rules()
    {
        QFETCH(QString, test);
        QFETCH(QStringList, actions);
        QFETCH(QByteArray, mail);
        QFETCH(QStringList, expected);
        QFETCH(bool, kept);
        ZSieveTest::TestGraphicalModeWidget page(kCapabilities);
        QStringList requirements;

        const std::unique_ptr<ZSieveUi::SieveCondition> condition = makeCondition(keywordOf(test), &page);
        const ZSieveTest::Loaded loadedTest = ZSieveTest::loadCondition(*condition, u"if %1 { stop; }"_s.arg(test));
        QVERIFY2(loadedTest.ok && loadedTest.error.isEmpty(), qPrintable(loadedTest.error));
        const QString testText = regenerate(*condition, loadedTest, requirements);

        QString body;
        std::vector<std::unique_ptr<ZSieveUi::SieveAction>> elements;
        for (const QString &statement : actions) {
            elements.push_back(makeAction(keywordOf(statement), &page));
            const ZSieveTest::Loaded loaded = ZSieveTest::loadAction(*elements.back(), statement);
            QVERIFY2(loaded.ok && loaded.error.isEmpty(), qPrintable(loaded.error));
            body += u"    "_s + regenerate(*elements.back(), loaded, requirements) + u"\n"_s;
        }
        QString script;
        if (!requirements.isEmpty()) {
            script = u"require [\"%1\"];\n"_s.arg(requirements.join(u"\", \""_s));
        }
        script += u"if %1\n{\n%2}\n"_s.arg(testText, body);

        const SieveTools::Run run = SieveTools::run(script.toUtf8(), mail, {u"-f"_s, u"sender@example.org"_s, u"-r"_s, u"me@example.com"_s});
        QVERIFY2(run.ok, qPrintable(run.output + u"\n"_s + script));
        for (const QString &action : expected) {
            QVERIFY2(run.actions.contains(action), qPrintable(run.actions + u"\n"_s + script));
        }
        if (expected.isEmpty()) {
            QVERIFY2(run.actions.contains(u"(none)"_s) || !run.actions.contains(u"*"_s), qPrintable(run.actions + u"\n"_s + script));
        }
        QVERIFY2(run.implicitKeep.contains(u"store message in folder: INBOX"_s) == kept, qPrintable(run.implicitKeep + u"\n"_s + script));
    }
};

ZSIEVE_TEST_GUI_MAIN(RuleBehaviourTest)
#include "tst_rulebehaviour.moc"
