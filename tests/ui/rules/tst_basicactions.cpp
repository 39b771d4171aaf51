#include "actions/sieveactiondiscard.h"
#include "actions/sieveactionfileinto.h"
#include "actions/sieveactionkeep.h"
#include "actions/sieveactionredirect.h"
#include "actions/sieveactionreject.h"
#include "actions/sieveactionstop.h"
#include "ruletestsupport.h"
#include "sievetools.h"
#include "widgets/abstractmoveimapfolderwidget.h"
#include "widgets/abstractselectemaillineedit.h"
#include "widgets/multilineedit.h"
#include "widgets/selectflagswidget.h"
#include "ztestmain.h"

#include <QCheckBox>
#include <QSignalSpy>
#include <QTest>
#include <QXmlStreamReader>

using namespace Qt::Literals::StringLiterals;
using namespace ZSieveTest::Literals;
using ZSieveTest::SieveTools;
using ZSieveUi::SieveAction;

namespace
{
const QStringList kAll{u"fileinto"_s, u"copy"_s, u"mailbox"_s, u"reject"_s, u"imap4flags"_s, u"extlists"_s};

std::unique_ptr<SieveAction> makeAction(const QString &keyword, ZSieveTest::TestGraphicalModeWidget *page)
{
    if (keyword == u"discard"_s) {
        return std::make_unique<ZSieveUi::SieveActionDiscard>(page);
    }
    if (keyword == u"stop"_s) {
        return std::make_unique<ZSieveUi::SieveActionStop>(page);
    }
    if (keyword == u"fileinto"_s) {
        return std::make_unique<ZSieveUi::SieveActionFileInto>(page);
    }
    if (keyword == u"reject"_s) {
        return std::make_unique<ZSieveUi::SieveActionReject>(page);
    }
    if (keyword == u"keep"_s) {
        return std::make_unique<ZSieveUi::SieveActionKeep>(page);
    }
    return std::make_unique<ZSieveUi::SieveActionRedirect>(page);
}

void check(QWidget *param, const QString &name)
{
    auto *box = param->findChild<QCheckBox *>(name);
    QVERIFY2(box, qPrintable(name));
    box->setChecked(true);
}
}

class BasicActionsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void elements_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("capability");
        QTest::addColumn<QString>("help");
        QTest::addColumn<int>("page");
        QTest::newRow("discard") << u"discard"_s << u"Discard"_s << QString() << u"Discard is used to silently"_s << 22;
        QTest::newRow("stop") << u"stop"_s << u"Stop"_s << QString() << u"The \"stop\" action ends all processing.  If"_s << 19;
        QTest::newRow("fileinto") << u"fileinto"_s << u"File Into"_s << u"fileinto"_s << u"The \"fileinto\" action delivers"_s << 20;
        QTest::newRow("reject") << u"reject"_s << u"Reject"_s << u"reject"_s << u" The \"reject\" action cancels"_s << 20;
        QTest::newRow("keep") << u"keep"_s << u"Keep"_s << QString() << u"The \"keep\" action is whatever"_s << 21;
        QTest::newRow("redirect") << u"redirect"_s << u"Redirect"_s << QString() << u"The \"redirect\" action is used"_s << 20;
    }

    void elements()
    {
        QFETCH(QString, keyword);
        QFETCH(QString, label);
        QFETCH(QString, capability);
        QFETCH(QString, help);
        QFETCH(int, page);
        ZSieveTest::TestGraphicalModeWidget plain;
        const std::unique_ptr<SieveAction> action = makeAction(keyword, &plain);
        QCOMPARE(action->name(), keyword);
        QCOMPARE(action->label(), label);
        QCOMPARE(action->serverCapability(), capability);
        QCOMPARE(action->isOffered(), capability.isEmpty());
        QVERIFY2(action->helpText().startsWith(help), qPrintable(action->helpText()));
        QCOMPARE(action->helpUrl(), QUrl(u"https://datatracker.ietf.org/doc/html/rfc3028#page-%1"_s.arg(page)));
        // What a fresh widget writes compiles, also where the action has no widget at all; a
        // redirect needs an address first (the server refuses an empty one).
        if (keyword == u"redirect"_s) {
            return;
        }
        ZSieveTest::TestGraphicalModeWidget all(kAll);
        const std::unique_ptr<SieveAction> offered = makeAction(keyword, &all);
        QWidget row;
        QWidget *param = offered->createParamWidget(&row);
        ZSIEVE_VERIFY_ELEMENT_COMPILES(offered->generateCode(param), offered->requiredExtensions(param), SieveTools::Element::Action);
        QWidget *bare = action->createParamWidget(&row);
        ZSIEVE_VERIFY_ELEMENT_COMPILES(action->generateCode(bare), action->requiredExtensions(bare), SieveTools::Element::Action);
    }

    // Keep without a flags extension has no widget; every path accepts that.
    void keepWithoutFlags()
    {
        ZSieveTest::TestGraphicalModeWidget plain;
        ZSieveUi::SieveActionKeep keep(&plain);
        QWidget row;
        QCOMPARE(keep.createParamWidget(&row), nullptr);
        QCOMPARE(keep.generateCode(nullptr), u"keep;"_s);
        QCOMPARE(keep.requiredExtensions(nullptr), QStringList());
        // Flags it cannot show are reported, and the next action still loads.
        const ZSieveTest::Loaded loaded = ZSieveTest::loadAction(keep, u"keep :flags \"\\\\Seen\";\nstop;\n"_s);
        QVERIFY2(loaded.ok, qPrintable(loaded.error));
        QCOMPARE(loaded.error, u"A feature \"flags\" in condition \"keep\" is not supported by server\n"_s);
        ZSieveTest::TestGraphicalModeWidget old({u"imapflags"_s});
        QCOMPARE(ZSieveUi::SieveActionKeep(&old).requiredExtensions(nullptr), QStringList{u"imapflags"_s});
    }

    void roundTrip_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QStringList>("capabilities");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("generated");
        QTest::addColumn<QString>("error");
        const QStringList fileintoOnly{u"fileinto"_s};
        QTest::newRow("discard") << u"discard"_s << kAll << u"discard;"_s << u"discard;"_s << QString();
        QTest::newRow("stop") << u"stop"_s << kAll << u"stop;"_s << u"stop;"_s << QString();
        QTest::newRow("fileinto") << u"fileinto"_s << kAll << R"(fileinto "INBOX.Lists";)"_q << R"(fileinto "INBOX.Lists";)"_q << QString();
        QTest::newRow("fileinto copy create") << u"fileinto"_s << kAll << R"(fileinto :copy :create "x";)"_q << R"(fileinto :copy :create "x";)"_q
                                              << QString();
        QTest::newRow("fileinto quote and backslash") << u"fileinto"_s << kAll << u"fileinto \"a\\\\b\\\"c\";"_s << u"fileinto \"a\\\\b\\\"c\";"_s
                                                      << QString();
        QTest::newRow("fileinto copy unsupported") << u"fileinto"_s << fileintoOnly << R"(fileinto :copy "x";)"_q << R"(fileinto "x";)"_q
                                                   << u"Action \"fileinto\" has \"copy\" argument but current server does not support it\n"_s;
        QTest::newRow("fileinto create unsupported") << u"fileinto"_s << fileintoOnly << R"(fileinto :create "x";)"_q << R"(fileinto "x";)"_q
                                                     << u"A feature \"create\" in condition \"fileinto\" is not supported by server\n"_s;
        QTest::newRow("reject") << u"reject"_s << kAll << R"(reject "Go away";)"_q << u"reject text:\nGo away\n.\n;\n"_s << QString();
        QTest::newRow("reject multi-line") << u"reject"_s << kAll << u"reject text:\nline\n..dot\n.\n;\n"_s << u"reject text:\nline\n..dot\n.\n;\n"_s
                                           << QString();
        QTest::newRow("reject quote") << u"reject"_s << kAll << u"reject \"say \\\"no\\\"\";"_s << u"reject text:\nsay \"no\"\n.\n;\n"_s << QString();
        QTest::newRow("keep") << u"keep"_s << kAll << u"keep;"_s << u"keep;"_s << QString();
        QTest::newRow("keep flags") << u"keep"_s << kAll << u"keep :flags \"\\\\Seen\";"_s << u"keep :flags [ \"\\\\Seen\" ];"_s << QString();
        QTest::newRow("keep flag list") << u"keep"_s << kAll << u"keep :flags [\"\\\\Seen\", \"Junk\"];"_s << u"keep :flags [ \"\\\\Seen\", \"Junk\" ];"_s
                                        << QString();
        QTest::newRow("redirect") << u"redirect"_s << kAll << R"(redirect "a@example.org";)"_q << R"(redirect "a@example.org";)"_q << QString();
        QTest::newRow("redirect copy list") << u"redirect"_s << kAll << R"(redirect :copy :list "a@b.c";)"_q << R"(redirect :copy :list "a@b.c";)"_q << QString();
        QTest::newRow("redirect quote") << u"redirect"_s << kAll << u"redirect \"\\\"a b\\\"@example.org\";"_s
                                        << u"redirect \"\\\"a b\\\"@example.org\";"_s << QString();
        QTest::newRow("redirect unknown tag") << u"redirect"_s << kAll << R"(redirect :foo "a@b.c";)"_q << R"(redirect "a@b.c";)"_q
                                              << u"An unknown tag value \"foo\" was found during parsing action \"redirect\".\n"_s;
        QTest::newRow("redirect list unsupported") << u"redirect"_s << fileintoOnly << R"(redirect :list "a@b.c";)"_q << R"(redirect "a@b.c";)"_q
                                                   << u"A feature \"list\" in condition \"redirect\" is not supported by server\n"_s;
    }

    void roundTrip()
    {
        QFETCH(QString, keyword);
        QFETCH(QStringList, capabilities);
        QFETCH(QString, script);
        QFETCH(QString, generated);
        QFETCH(QString, error);
        ZSieveTest::TestGraphicalModeWidget page(capabilities);
        const ZSieveTest::RoundTrip trip = ZSieveTest::roundTripAction(
            [&]() {
                return makeAction(keyword, &page);
            },
            script);
        QVERIFY2(trip.ok, qPrintable(trip.error));
        QCOMPARE(trip.generated, generated);
        QCOMPARE(trip.regenerated, generated);
        QCOMPARE(trip.error, error);
        // The Pigeonhole here has no "extlists" to judge ":list" by.
        if (!trip.requirements.contains(u"extlists"_s)) {
            ZSIEVE_VERIFY_ELEMENT_COMPILES(trip.generated, trip.requirements, SieveTools::Element::Action);
        }
    }

    void options()
    {
        ZSieveTest::TestGraphicalModeWidget page(kAll);
        ZSieveUi::SieveActionFileInto fileinto(&page);
        QWidget row;
        QWidget *param = fileinto.createParamWidget(&row);
        QSignalSpy changed(&fileinto, &SieveAction::valueChanged);
        param->findChild<ZSieveUi::AbstractMoveImapFolderWidget *>(u"fileintolineedit"_s)->setText(u"INBOX.Lists"_s);
        check(param, u"copy"_s);
        check(param, u"create"_s);
        param->findChild<QCheckBox *>(u"copy"_s)->click();
        param->findChild<QCheckBox *>(u"copy"_s)->click();
        QCOMPARE(changed.count(), 3);
        QCOMPARE(fileinto.generateCode(param), R"(fileinto :copy :create "INBOX.Lists";)"_q);
        QCOMPARE(fileinto.requiredExtensions(param), (QStringList{u"fileinto"_s, u"copy"_s, u"mailbox"_s}));

        ZSieveTest::TestGraphicalModeWidget only({u"fileinto"_s});
        QWidget *plain = ZSieveUi::SieveActionFileInto(&only).createParamWidget(&row);
        QVERIFY(!plain->findChild<QCheckBox *>());

        ZSieveUi::SieveActionRedirect redirect(&page);
        QWidget *redirectParam = redirect.createParamWidget(&row);
        QCOMPARE(redirect.requiredExtensions(redirectParam), QStringList());
        redirectParam->findChild<ZSieveUi::AbstractSelectEmailLineEdit *>(u"RedirectEdit"_s)->setText(u"x"_s);
        check(redirectParam, u"copy"_s);
        check(redirectParam, u"list"_s);
        QCOMPARE(redirect.generateCode(redirectParam), R"(redirect :copy :list "x";)"_q);
        QCOMPARE(redirect.requiredExtensions(redirectParam), (QStringList{u"copy"_s, u"extlists"_s}));

        ZSieveUi::SieveActionReject reject(&page);
        QWidget *rejectParam = reject.createParamWidget(&row);
        rejectParam->findChild<ZSieveUi::MultiLineEdit *>(u"rejectmessage"_s)->setPlainText(u"Go away"_s);
        QCOMPARE(reject.generateCode(rejectParam), u"reject text:\nGo away\n.\n;\n"_s);

        ZSieveUi::SieveActionKeep keep(&page);
        QWidget *keepParam = keep.createParamWidget(&row);
        QCOMPARE(keep.generateCode(keepParam), u"keep;"_s);
        QCOMPARE(keep.requiredExtensions(keepParam), QStringList{u"imap4flags"_s});
        keepParam->findChild<ZSieveUi::SelectFlagsWidget *>(u"flagswidget"_s)->setFlags({u"\\Seen"_s});
        QCOMPARE(keep.generateCode(keepParam), u"keep :flags [ \"\\\\Seen\" ];"_s);
    }

    // The base loader skips the whole element, whatever it holds.
    void discardSkipsChildren()
    {
        ZSieveUi::SieveActionDiscard discard(nullptr);
        QXmlStreamReader reader(u"<action name=\"discard\"><tag>x</tag><str>y</str></action>"_s);
        QVERIFY(reader.readNextStartElement());
        QString error;
        discard.setParamWidgetValue(reader, nullptr, error);
        QVERIFY(reader.isEndElement());
        QCOMPARE(error, QString());
    }
};

ZSIEVE_TEST_GUI_MAIN(BasicActionsTest)
#include "tst_basicactions.moc"
