/*
 * Exercises six Sieve actions: the texts they show about themselves, the code they write from
 * their parameter widgets and the way they load a script. Rows name an action by keyword,
 * makeAction() turns the keyword into an object bound to a page, and the capabilities given to
 * that page decide which options the action shows, writes and accepts. Generated code is compared
 * as exact text, and many cases also go through the Sieve compile check together with the
 * extensions the action says it needs. Parameter fields are looked up by object name, so renaming
 * one in an action breaks the lookup here.
 */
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

using namespace ZSieveTest::Literals;
using ZSieveTest::SieveTools;
using ZSieveUi::SieveAction;

namespace
{
// The capabilities for pages that should show the options tested here. "mailbox" goes with
// ":create", "extlists" with ":list" and "imap4flags" with the flags of keep. The older
// "imapflags" is not in the list; keepWithoutFlags() builds its own page for it.
const QStringList kAll{QStringLiteral("fileinto"), QStringLiteral("copy"), QStringLiteral("mailbox"), QStringLiteral("reject"), QStringLiteral("imap4flags"), QStringLiteral("extlists")};

// The caller owns the returned action, while the page is passed as a plain pointer. The tests
// declare the page before the action, so that the page is destroyed last.
std::unique_ptr<SieveAction> makeAction(const QString &keyword, ZSieveTest::TestGraphicalModeWidget *page)
{
    if (keyword == QStringLiteral("discard")) {
        return std::make_unique<ZSieveUi::SieveActionDiscard>(page);
    }
    if (keyword == QStringLiteral("stop")) {
        return std::make_unique<ZSieveUi::SieveActionStop>(page);
    }
    if (keyword == QStringLiteral("fileinto")) {
        return std::make_unique<ZSieveUi::SieveActionFileInto>(page);
    }
    if (keyword == QStringLiteral("reject")) {
        return std::make_unique<ZSieveUi::SieveActionReject>(page);
    }
    if (keyword == QStringLiteral("keep")) {
        return std::make_unique<ZSieveUi::SieveActionKeep>(page);
    }
    // Whatever matched no branch above becomes a redirect, so a mistyped keyword in a row fails on
    // a comparison and not on a null pointer.
    return std::make_unique<ZSieveUi::SieveActionRedirect>(page);
}

// Ticks the named box somewhere below param. QVERIFY2 returns from this helper alone when the box
// is missing: the test is marked as failed, but the calling slot runs on.
void check(QWidget *param, const QString &name)
{
    auto *box = param->findChild<QCheckBox *>(name);
    QVERIFY2(box, qPrintable(name));
    box->setChecked(true);
}
}

// Qt Test runs a slot once for each row of the slot with the same name plus "_data", and once if
// there is none. The class has no fields, so the slots share nothing but the constant above and
// can run in any order.
class BasicActionsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // An empty capability means that any server can run the action. The help column holds just the
    // start of the help text, and page is the number at the end of the help link.
    void elements_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("capability");
        QTest::addColumn<QString>("help");
        QTest::addColumn<int>("page");
        QTest::newRow("discard") << QStringLiteral("discard") << QStringLiteral("Discard") << QString() << QStringLiteral("Discard is used to silently") << 22;
        QTest::newRow("stop") << QStringLiteral("stop") << QStringLiteral("Stop") << QString() << QStringLiteral("The \"stop\" action ends all processing.  If") << 19;
        QTest::newRow("fileinto") << QStringLiteral("fileinto") << QStringLiteral("File Into") << QStringLiteral("fileinto") << QStringLiteral("The \"fileinto\" action delivers") << 20;
        // The leading space belongs to the expected help text, since startsWith() compares it like
        // any other character.
        QTest::newRow("reject") << QStringLiteral("reject") << QStringLiteral("Reject") << QStringLiteral("reject") << QStringLiteral(" The \"reject\" action cancels") << 20;
        QTest::newRow("keep") << QStringLiteral("keep") << QStringLiteral("Keep") << QString() << QStringLiteral("The \"keep\" action is whatever") << 21;
        QTest::newRow("redirect") << QStringLiteral("redirect") << QStringLiteral("Redirect") << QString() << QStringLiteral("The \"redirect\" action is used") << 20;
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
        // The plain page announces no capabilities, so an action that needs one must not be
        // offered: "fileinto" gives false here, while "discard", with an empty capability, gives
        // true.
        QCOMPARE(action->isOffered(), capability.isEmpty());
        QVERIFY2(action->helpText().startsWith(help), qPrintable(action->helpText()));
        QCOMPARE(action->helpUrl(), QUrl(QStringLiteral("https://datatracker.ietf.org/doc/html/rfc3028#page-%1").arg(page)));
        // What a fresh widget writes compiles, also where the action has no widget at all; a
        // redirect needs an address first (the server refuses an empty one).
        if (keyword == QStringLiteral("redirect")) {
            return;
        }
        // A second action on a page with the full list covers the widget with its options, next to
        // the bare one made on the plain page.
        ZSieveTest::TestGraphicalModeWidget all(kAll);
        const std::unique_ptr<SieveAction> offered = makeAction(keyword, &all);
        // Parent of both parameter widgets. It is declared after the two actions and so destroyed
        // before them, which means the widgets go while their actions still exist.
        QWidget row;
        QWidget *param = offered->createParamWidget(&row);
        ZSIEVE_VERIFY_ELEMENT_COMPILES(offered->generateCode(param), offered->requiredExtensions(param), SieveTools::Element::Action);
        // For keep on the plain page this is null, so the check below also covers generating code
        // without a widget.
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
        // Without a widget there are no flags to read, so the bare command is written and no
        // extension is asked for.
        QCOMPARE(keep.generateCode(nullptr), QStringLiteral("keep;"));
        QCOMPARE(keep.requiredExtensions(nullptr), QStringList());
        // Flags it cannot show are reported, and the next action still loads.
        const ZSieveTest::Loaded loaded = ZSieveTest::loadAction(keep, QStringLiteral("keep :flags \"\\\\Seen\";\nstop;\n"));
        // An unsupported flag list is a message and not a failure: ok stays true while the error
        // text is filled. The text holds one line, so the "stop" after the keep added no message
        // of its own.
        QVERIFY2(loaded.ok, qPrintable(loaded.error));
        QCOMPARE(loaded.error, QStringLiteral("A feature \"flags\" in condition \"keep\" is not supported by server\n"));
        // With the older extension the page does support flags, and keep names "imapflags" as
        // required even when it gets no widget to look at.
        ZSieveTest::TestGraphicalModeWidget old({QStringLiteral("imapflags")});
        QCOMPARE(ZSieveUi::SieveActionKeep(&old).requiredExtensions(nullptr), QStringList{QStringLiteral("imapflags")});
    }

    // Each row gives a script to load and the code expected back, which may be spelled
    // differently. The error column is the complete message text with its line break, empty when
    // the script loads without remarks.
    void roundTrip_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QStringList>("capabilities");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("generated");
        QTest::addColumn<QString>("error");
        // Enough for the action itself but for none of its options, so tags such as ":copy" have
        // to be reported and dropped.
        const QStringList fileintoOnly{QStringLiteral("fileinto")};
        QTest::newRow("discard") << QStringLiteral("discard") << kAll << QStringLiteral("discard;") << QStringLiteral("discard;") << QString();
        QTest::newRow("stop") << QStringLiteral("stop") << kAll << QStringLiteral("stop;") << QStringLiteral("stop;") << QString();
        QTest::newRow("fileinto") << QStringLiteral("fileinto") << kAll << R"(fileinto "INBOX.Lists";)"_q << R"(fileinto "INBOX.Lists";)"_q << QString();
        QTest::newRow("fileinto copy create") << QStringLiteral("fileinto") << kAll << R"(fileinto :copy :create "x";)"_q << R"(fileinto :copy :create "x";)"_q
                                              << QString();
        // Read without the C++ escapes, the script holds "a\\b\"c", which is the folder name
        // a\b"c. Loading has to remove the Sieve escapes and writing has to put them back, or the
        // name would grow or break with each pass.
        QTest::newRow("fileinto quote and backslash") << QStringLiteral("fileinto") << kAll << QStringLiteral("fileinto \"a\\\\b\\\"c\";") << QStringLiteral("fileinto \"a\\\\b\\\"c\";")
                                                      << QString();
        // The unsupported tag is lost but the folder survives, so the action still files the mail
        // to the same place.
        QTest::newRow("fileinto copy unsupported") << QStringLiteral("fileinto") << fileintoOnly << R"(fileinto :copy "x";)"_q << R"(fileinto "x";)"_q
                                                   << QStringLiteral("Action \"fileinto\" has \"copy\" argument but current server does not support it\n");
        QTest::newRow("fileinto create unsupported") << QStringLiteral("fileinto") << fileintoOnly << R"(fileinto :create "x";)"_q << R"(fileinto "x";)"_q
                                                     << QStringLiteral("A feature \"create\" in condition \"fileinto\" is not supported by server\n");
        // Reject writes its message as a "text:" block even if it was read from a quoted string,
        // so here the generated code differs from the script.
        QTest::newRow("reject") << QStringLiteral("reject") << kAll << R"(reject "Go away";)"_q << QStringLiteral("reject text:\nGo away\n.\n;\n") << QString();
        // In a "text:" block a line with a single dot ends the text, so a line that starts with a
        // dot carries a second one. "..dot" stands for ".dot" and must be doubled again on
        // writing.
        QTest::newRow("reject multi-line") << QStringLiteral("reject") << kAll << QStringLiteral("reject text:\nline\n..dot\n.\n;\n") << QStringLiteral("reject text:\nline\n..dot\n.\n;\n")
                                           << QString();
        // The escapes needed in the quoted string vanish, because quotes have no special meaning
        // inside a "text:" block.
        QTest::newRow("reject quote") << QStringLiteral("reject") << kAll << QStringLiteral("reject \"say \\\"no\\\"\";") << QStringLiteral("reject text:\nsay \"no\"\n.\n;\n") << QString();
        QTest::newRow("keep") << QStringLiteral("keep") << kAll << QStringLiteral("keep;") << QStringLiteral("keep;") << QString();
        // A single flag is a plain string in the script but is written as a list with one entry.
        // The backslash of \Seen is doubled in Sieve, and once more in the C++ literal.
        QTest::newRow("keep flags") << QStringLiteral("keep") << kAll << QStringLiteral("keep :flags \"\\\\Seen\";") << QStringLiteral("keep :flags [ \"\\\\Seen\" ];") << QString();
        QTest::newRow("keep flag list") << QStringLiteral("keep") << kAll << QStringLiteral("keep :flags [\"\\\\Seen\", \"Junk\"];") << QStringLiteral("keep :flags [ \"\\\\Seen\", \"Junk\" ];")
                                        << QString();
        QTest::newRow("redirect") << QStringLiteral("redirect") << kAll << R"(redirect "a@example.org";)"_q << R"(redirect "a@example.org";)"_q << QString();
        QTest::newRow("redirect copy list") << QStringLiteral("redirect") << kAll << R"(redirect :copy :list "a@b.c";)"_q << R"(redirect :copy :list "a@b.c";)"_q << QString();
        QTest::newRow("redirect quote") << QStringLiteral("redirect") << kAll << QStringLiteral("redirect \"\\\"a b\\\"@example.org\";")
                                        << QStringLiteral("redirect \"\\\"a b\\\"@example.org\";") << QString();
        // A tag that redirect does not know gets a different message from a known tag the server
        // lacks, as in the ":list" row below. In both cases the tag is dropped and the address
        // kept.
        QTest::newRow("redirect unknown tag") << QStringLiteral("redirect") << kAll << R"(redirect :foo "a@b.c";)"_q << R"(redirect "a@b.c";)"_q
                                              << QStringLiteral("An unknown tag value \"foo\" was found during parsing action \"redirect\".\n");
        QTest::newRow("redirect list unsupported") << QStringLiteral("redirect") << fileintoOnly << R"(redirect :list "a@b.c";)"_q << R"(redirect "a@b.c";)"_q
                                                   << QStringLiteral("A feature \"list\" in condition \"redirect\" is not supported by server\n");
    }

    void roundTrip()
    {
        QFETCH(QString, keyword);
        QFETCH(QStringList, capabilities);
        QFETCH(QString, script);
        QFETCH(QString, generated);
        QFETCH(QString, error);
        ZSieveTest::TestGraphicalModeWidget page(capabilities);
        // The helper gets a factory and not a finished action, so it can make a new one whenever
        // it needs to. The lambda refers to keyword and page, which outlive the call.
        const ZSieveTest::RoundTrip trip = ZSieveTest::roundTripAction(
            [&]() {
                return makeAction(keyword, &page);
            },
            script);
        QVERIFY2(trip.ok, qPrintable(trip.error));
        QCOMPARE(trip.generated, generated);
        // Loading the generated code must give the same code again. For the single flag, the first
        // pass turns the string into a list and the second must leave that list alone.
        QCOMPARE(trip.regenerated, generated);
        QCOMPARE(trip.error, error);
        // The Pigeonhole here has no "extlists" to judge ":list" by.
        if (!trip.requirements.contains(QStringLiteral("extlists"))) {
            // Sieve wants extensions declared with "require", so the list reported by the action
            // goes along with the code. The "redirect copy list" row does not get here, because
            // ":list" brings in "extlists".
            ZSIEVE_VERIFY_ELEMENT_COMPILES(trip.generated, trip.requirements, SieveTools::Element::Action);
        }
    }

    // Sets the fields directly instead of loading a script, then checks that the code and the
    // required extensions follow what was set.
    void options()
    {
        ZSieveTest::TestGraphicalModeWidget page(kAll);
        ZSieveUi::SieveActionFileInto fileinto(&page);
        QWidget row;
        QWidget *param = fileinto.createParamWidget(&row);
        QSignalSpy changed(&fileinto, &SieveAction::valueChanged);
        param->findChild<ZSieveUi::AbstractMoveImapFolderWidget *>(QStringLiteral("fileintolineedit"))->setText(QStringLiteral("INBOX.Lists"));
        check(param, QStringLiteral("copy"));
        check(param, QStringLiteral("create"));
        // The two clicks switch the box off and on again, so ":copy" is still expected in the code
        // below.
        param->findChild<QCheckBox *>(QStringLiteral("copy"))->click();
        param->findChild<QCheckBox *>(QStringLiteral("copy"))->click();
        // Five changes come before this, but three signals are expected. setChecked() emits
        // toggled() and not clicked(), whereas click() emits both, so connecting the boxes to
        // another signal can change this count.
        QCOMPARE(changed.count(), 3);
        QCOMPARE(fileinto.generateCode(param), R"(fileinto :copy :create "INBOX.Lists";)"_q);
        // Lists compare by position, so the order matters too: the action's own extension first,
        // then "copy", then "mailbox" for ":create".
        QCOMPARE(fileinto.requiredExtensions(param), (QStringList{QStringLiteral("fileinto"), QStringLiteral("copy"), QStringLiteral("mailbox")}));

        ZSieveTest::TestGraphicalModeWidget only({QStringLiteral("fileinto")});
        // The temporary action is gone at the end of this statement, while the widget lives on
        // below row. It may be searched afterwards, but nothing should be done that calls back
        // into the action.
        QWidget *plain = ZSieveUi::SieveActionFileInto(&only).createParamWidget(&row);
        QVERIFY(!plain->findChild<QCheckBox *>());

        ZSieveUi::SieveActionRedirect redirect(&page);
        QWidget *redirectParam = redirect.createParamWidget(&row);
        // Redirect is part of base Sieve, so it needs no extension until one of its boxes is
        // ticked.
        QCOMPARE(redirect.requiredExtensions(redirectParam), QStringList());
        redirectParam->findChild<ZSieveUi::AbstractSelectEmailLineEdit *>(QStringLiteral("RedirectEdit"))->setText(QStringLiteral("x"));
        check(redirectParam, QStringLiteral("copy"));
        check(redirectParam, QStringLiteral("list"));
        QCOMPARE(redirect.generateCode(redirectParam), R"(redirect :copy :list "x";)"_q);
        QCOMPARE(redirect.requiredExtensions(redirectParam), (QStringList{QStringLiteral("copy"), QStringLiteral("extlists")}));

        ZSieveUi::SieveActionReject reject(&page);
        QWidget *rejectParam = reject.createParamWidget(&row);
        rejectParam->findChild<ZSieveUi::MultiLineEdit *>(QStringLiteral("rejectmessage"))->setPlainText(QStringLiteral("Go away"));
        QCOMPARE(reject.generateCode(rejectParam), QStringLiteral("reject text:\nGo away\n.\n;\n"));

        ZSieveUi::SieveActionKeep keep(&page);
        QWidget *keepParam = keep.createParamWidget(&row);
        QCOMPARE(keep.generateCode(keepParam), QStringLiteral("keep;"));
        // The extension is named although no flag is selected and the code above is a plain
        // "keep;". Flags alone decide the code, not this list.
        QCOMPARE(keep.requiredExtensions(keepParam), QStringList{QStringLiteral("imap4flags")});
        // The widget takes the flag as it is, with one backslash; the doubling is done when the
        // code is written.
        keepParam->findChild<ZSieveUi::SelectFlagsWidget *>(QStringLiteral("flagswidget"))->setFlags({QStringLiteral("\\Seen")});
        QCOMPARE(keep.generateCode(keepParam), QStringLiteral("keep :flags [ \"\\\\Seen\" ];"));
    }

    // The base loader skips the whole element, whatever it holds.
    void discardSkipsChildren()
    {
        // Neither a page nor a parameter widget is given, so loading a discard must not depend on
        // either of them.
        ZSieveUi::SieveActionDiscard discard(nullptr);
        QXmlStreamReader reader(QStringLiteral("<action name=\"discard\"><tag>x</tag><str>y</str></action>"));
        // Moves the reader onto the opening action tag, the position from which the loader is
        // called.
        QVERIFY(reader.readNextStartElement());
        QString error;
        discard.setParamWidgetValue(reader, nullptr, error);
        // The children must have been consumed on return. If the reader stopped on an opening tag,
        // a caller looping over the following actions would go on from the wrong place.
        QVERIFY(reader.isEndElement());
        QCOMPARE(error, QString());
    }
};

// The class with Q_OBJECT is defined in a source file, so the generated moc code has to be
// included below, after the definition.
ZSIEVE_TEST_GUI_MAIN(BasicActionsTest)
#include "tst_basicactions.moc"
