/*
 * Checks the vacation action: when it is offered, how scripts survive the way through its form,
 * and what a filled form writes. The page's capability list steers the tests, since
 * vacation-seconds adds the choice of unit to the form and changes the required extensions. The
 * round trip table covers the interval limits, optional tags, comments between tokens and the tags
 * that are reported and dropped. The last slot keeps one loaded form and edits it, to tell an
 * interval that the script never had from one that the user has set.
 */
#include "actions/sieveactionvacation.h"
#include "ruletestsupport.h"
#include "sievetools.h"
#include "widgets/abstractselectemaillineedit.h"
#include "widgets/multilineedit.h"
#include "widgets/selectargumentcombobox.h"
#include "ztestmain.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

using namespace ZSieveTest::Literals;
using ZSieveTest::SieveTools;
using ZSieveUi::SieveActionVacation;

namespace
{
// Stands for a server on which the interval may be given in days or in seconds; kDays below leaves
// days as the one unit.
const QStringList kSeconds{QStringLiteral("vacation"), QStringLiteral("vacation-seconds")};
const QStringList kDays{QStringLiteral("vacation")};
}

class SieveActionVacationTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void element()
    {
        ZSieveTest::TestGraphicalModeWidget plain;
        // The page reports no capabilities, so the action must not be offered to the user.
        QVERIFY(!SieveActionVacation(&plain).isOffered());
        ZSieveTest::TestGraphicalModeWidget days(kDays);
        SieveActionVacation vacation(&days);
        QCOMPARE(vacation.name(), QStringLiteral("vacation"));
        QCOMPARE(vacation.label(), QStringLiteral("Vacation"));
        QVERIFY(vacation.isOffered());
        QCOMPARE(vacation.requiredExtensions(nullptr), kDays);
        QCOMPARE(vacation.helpUrl(), QUrl(QStringLiteral("https://datatracker.ietf.org/doc/html/rfc5230#page-3")));
        QVERIFY(!vacation.helpText().contains(QStringLiteral(":seconds")));
        // Parent of the forms created in this slot. It deletes them, so they are held as plain
        // pointers.
        QWidget row;
        QWidget *param = vacation.createParamWidget(&row);
        QVERIFY(!param->findChild<ZSieveUi::SelectVacationComboBox *>());
        // A fresh form names its interval and writes an empty reason as the empty string.
        QCOMPARE(vacation.generateCode(param), R"(vacation :days 1 "";)"_q);
        ZSIEVE_VERIFY_ELEMENT_COMPILES(vacation.generateCode(param), vacation.requiredExtensions(param), SieveTools::Element::Action);
        // Without a form there is nothing to write, and the result is an empty text, not a command
        // with default values.
        QCOMPARE(vacation.generateCode(nullptr), QString());

        ZSieveTest::TestGraphicalModeWidget seconds(kSeconds);
        SieveActionVacation withSeconds(&seconds);
        // The order is part of the comparison: vacation-seconds comes first, the reverse of the
        // capability list given to the page.
        QCOMPARE(withSeconds.requiredExtensions(nullptr), (QStringList{QStringLiteral("vacation-seconds"), QStringLiteral("vacation")}));
        QVERIFY(withSeconds.helpText().contains(QStringLiteral("\":seconds\" parameter")));
        QVERIFY(withSeconds.createParamWidget(&row)->findChild<ZSieveUi::SelectVacationComboBox *>(QStringLiteral("vacationcombobox")));
    }

    // In the expected text the parts have a fixed order: interval, subject, addresses, reason. A
    // non-empty reason is written as a text: block even if the script had it quoted, so most rows
    // differ between input and output.
    void roundTrip_data()
    {
        QTest::addColumn<QStringList>("capabilities");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("generated");
        QTest::addColumn<QString>("error");
        QTest::newRow("days") << kDays << R"(vacation :days 7 "Away";)"_q << QStringLiteral("vacation :days 7 text:\nAway\n.\n;\n") << QString();
        // No interval in the script: none is written, the server's default stays.
        QTest::newRow("no days") << kDays << R"(vacation "Away";)"_q << QStringLiteral("vacation text:\nAway\n.\n;\n") << QString();
        QTest::newRow("seconds") << kSeconds << R"(vacation :seconds 30 "x";)"_q << QStringLiteral("vacation :seconds 30 text:\nx\n.\n;\n") << QString();
        QTest::newRow("seconds unsupported") << kDays << R"(vacation :seconds 30 "x";)"_q << QStringLiteral("vacation :days 30 text:\nx\n.\n;\n")
                                             << QStringLiteral("A feature \"seconds\" in condition \"vacation\" is not supported by server\n");
        // The number field ends at 999, so 5000 becomes 999. The change alters the user's script,
        // hence the message with both the old and the new number.
        QTest::newRow("number clamped") << kDays << R"(vacation :days 5000 "x";)"_q << QStringLiteral("vacation :days 999 text:\nx\n.\n;\n")
                                        << QStringLiteral("The interval 5000 in \"vacation\" is outside what the widget can show; it was limited to 999\n");
        // The limit is the same for seconds, so even one hour, 3600 seconds, does not fit and ends
        // up as 999.
        QTest::newRow("an hour in seconds") << kSeconds << R"(vacation :seconds 3600 "x";)"_q << QStringLiteral("vacation :seconds 999 text:\nx\n.\n;\n")
                                            << QStringLiteral("The interval 3600 in \"vacation\" is outside what the widget can show; it was limited to 999\n");
        // The lower end of the range is 1, so zero is raised and reported in the same way.
        QTest::newRow("seconds zero") << kSeconds << R"(vacation :seconds 0 "x";)"_q << QStringLiteral("vacation :seconds 1 text:\nx\n.\n;\n")
                                      << QStringLiteral("The interval 0 in \"vacation\" is outside what the widget can show; it was limited to 1\n");
        QTest::newRow("subject") << kDays << R"(vacation :days 1 :subject "Out" "x";)"_q << QStringLiteral("vacation :days 1 :subject \"Out\" text:\nx\n.\n;\n")
                                 << QString();
        QTest::newRow("subject quote and backslash") << kDays << QStringLiteral("vacation :subject \"a\\\"b\\\\\" \"x\";")
                                                     << QStringLiteral("vacation :subject \"a\\\"b\\\\\" text:\nx\n.\n;\n") << QString();
        // A single address stays a plain string and does not become a list with one entry.
        QTest::newRow("one address") << kDays << R"(vacation :addresses "me@example.org" "x";)"_q
                                     << QStringLiteral("vacation :addresses \"me@example.org\" text:\nx\n.\n;\n") << QString();
        // A list is written with blanks inside the brackets, so the text differs from the script
        // although the addresses are the same.
        QTest::newRow("address list") << kDays << R"(vacation :addresses ["a@b.c", "d@e.f"] "x";)"_q
                                      << QStringLiteral("vacation :addresses [ \"a@b.c\", \"d@e.f\" ] text:\nx\n.\n;\n") << QString();
        // A comment between a tag and its argument neither takes the argument's place nor is lost.
        QTest::newRow("subject, comment before it") << kDays << QStringLiteral("vacation :subject # c\n \"Out\" \"x\";")
                                                    << QStringLiteral("vacation :subject \"Out\" text:\nx\n.\n;\n") << QString();
        QTest::newRow("addresses, comment before them") << kDays << QStringLiteral("vacation :addresses # c\n [\"a@b.c\", \"d@e.f\"] \"x\";")
                                                        << QStringLiteral("vacation :addresses [ \"a@b.c\", \"d@e.f\" ] text:\nx\n.\n;\n") << QString();
        // Dropping an unknown tag has to reach past the comment to its string. If the address were
        // left over, it could be taken for the reason, which must be x here.
        QTest::newRow("from, comment before it") << kDays << QStringLiteral("vacation :from # c\n \"me@example.org\" \"x\";") << QStringLiteral("vacation text:\nx\n.\n;\n")
                                                 << QStringLiteral("An unknown tag value \"from\" was found during parsing action \"vacation\".\n");
        QTest::newRow("from") << kDays << R"(vacation :from "me@example.org" "x";)"_q << QStringLiteral("vacation text:\nx\n.\n;\n")
                              << QStringLiteral("An unknown tag value \"from\" was found during parsing action \"vacation\".\n");
        QTest::newRow("handle") << kDays << R"(vacation :handle "h" "x";)"_q << QStringLiteral("vacation text:\nx\n.\n;\n")
                                << QStringLiteral("An unknown tag value \"handle\" was found during parsing action \"vacation\".\n");
        // In contrast to :from and :handle, :mime has no argument of its own, so the string after
        // it must be kept as the reason.
        QTest::newRow("mime") << kDays << R"(vacation :mime "x";)"_q << QStringLiteral("vacation text:\nx\n.\n;\n")
                              << QStringLiteral("An unknown tag value \"mime\" was found during parsing action \"vacation\".\n");
        // The doubled dot at the start of ..until stands for a single one in the form and has to
        // be doubled again on writing.
        QTest::newRow("multi-line reason") << kDays << QStringLiteral("vacation :days 3 text:\nAway\n..until\n.\n;\n") << QStringLiteral("vacation :days 3 text:\nAway\n..until\n.\n;\n")
                                           << QString();
        // An empty reason is the exception to the text: block: it is written as a quoted empty
        // string, and no line break follows the semicolon.
        QTest::newRow("empty reason") << kDays << R"(vacation :days 2 "";)"_q << R"(vacation :days 2 "";)"_q << QString();
    }

    void roundTrip()
    {
        QFETCH(QStringList, capabilities);
        QFETCH(QString, script);
        QFETCH(QString, generated);
        QFETCH(QString, error);
        // Built from the row's own list, which lets the same script run with and without support
        // for seconds.
        ZSieveTest::TestGraphicalModeWidget page(capabilities);
        const ZSieveTest::RoundTrip trip = ZSieveTest::roundTripAction(
            [&page]() {
                return std::make_unique<SieveActionVacation>(&page);
            },
            script);
        ZSIEVE_VERIFY_ROUND_TRIP(trip, generated, error, SieveTools::Element::Action);
    }

    // The interval has no column because the slot sets it to 30 seconds itself; that is why each
    // expected text begins with :seconds 30.
    void filledForm_data()
    {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("addresses");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("generated");
        QTest::newRow("plain") << QStringLiteral("Away") << QStringLiteral("me@example.org") << QStringLiteral("Back soon")
                               << QStringLiteral("vacation :seconds 30 :subject \"Away\" :addresses \"me@example.org\" text:\nBack soon\n.\n;\n");
        // The addresses are typed into one field, separated by a semicolon, and come out as a
        // Sieve list. The empty subject leaves no :subject tag.
        QTest::newRow("two addresses") << QString() << QStringLiteral("a@b.c; d@e.f") << QStringLiteral("x")
                                       << QStringLiteral("vacation :seconds 30 :addresses [ \"a@b.c\", \"d@e.f\" ] text:\nx\n.\n;\n");
        // The same characters are treated differently by place: the quoted subject escapes them,
        // so \o/ becomes \\o/, while the text: block of the reason takes them as typed.
        QTest::newRow("quote and backslash") << QStringLiteral("say \"hi\" \\o/") << QString() << QStringLiteral("a \"b\" \\c")
                                             << QStringLiteral("vacation :seconds 30 :subject \"say \\\"hi\\\" \\\\o/\" text:\na \"b\" \\c\n.\n;\n");
    }

    // A user's form: seconds chosen, the number typed, every field filled.
    void filledForm()
    {
        QFETCH(QString, subject);
        QFETCH(QString, addresses);
        QFETCH(QString, reason);
        QFETCH(QString, generated);
        ZSieveTest::TestGraphicalModeWidget page(kSeconds);
        SieveActionVacation vacation(&page);
        QWidget row;
        QWidget *param = vacation.createParamWidget(&row);
        QSignalSpy changed(&vacation, &SieveActionVacation::valueChanged);
        auto *unit = param->findChild<ZSieveUi::SelectVacationComboBox *>(QStringLiteral("vacationcombobox"));
        unit->setCurrentIndex(1);
        // Setting the index alone does not emit activated, so the user's choice of the second
        // unit, seconds, is completed by hand.
        Q_EMIT unit->activated(1);
        param->findChild<QSpinBox *>(QStringLiteral("day"))->setValue(30);
        param->findChild<QLineEdit *>(QStringLiteral("subject"))->setText(subject);
        // findChild also matches subclasses, so the base class is enough to reach whichever
        // address field the form has created.
        param->findChild<ZSieveUi::AbstractSelectEmailLineEdit *>(QStringLiteral("addresses"))->setText(addresses);
        param->findChild<ZSieveUi::MultiLineEdit *>(QStringLiteral("text"))->setPlainText(reason);
        // A lower bound and not an exact number, because some rows set an empty text on an already
        // empty field, which Qt does not report as a change.
        QVERIFY(changed.count() >= 3);
        const QString text = vacation.generateCode(param);
        QCOMPARE(text, generated);
        ZSIEVE_VERIFY_ELEMENT_COMPILES(text, vacation.requiredExtensions(param), SieveTools::Element::Action);
    }

    // A loaded vacation without an interval gets one as soon as the user sets it.
    void intervalSetAfterLoading()
    {
        ZSieveTest::TestGraphicalModeWidget page(kDays);
        SieveActionVacation vacation(&page);
        // Loads into an action that the test owns, unlike the round trip, because the same form is
        // edited and written again below.
        const ZSieveTest::Loaded loaded = ZSieveTest::loadAction(vacation, R"(vacation "x";)"_q);
        QVERIFY2(loaded.ok, qPrintable(loaded.error));
        // The form contains a number field, yet its number must not be written as long as neither
        // the script nor the user has set an interval.
        QCOMPARE(vacation.generateCode(loaded.paramWidget), QStringLiteral("vacation text:\nx\n.\n;\n"));
        loaded.row->findChild<QSpinBox *>(QStringLiteral("day"))->setValue(4);
        // Setting the field to 4 is enough to bring the tag into the output, and the loaded reason
        // stays unchanged next to it.
        QCOMPARE(vacation.generateCode(loaded.paramWidget), QStringLiteral("vacation :days 4 text:\nx\n.\n;\n"));
    }
};

ZSIEVE_TEST_GUI_MAIN(SieveActionVacationTest)
#include "tst_sieveactionvacation.moc"
