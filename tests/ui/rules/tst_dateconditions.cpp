/*
 * Tests the Sieve conditions date and currentdate together with the editors for their values. The
 * small parts come first: the spin box for numeric date parts, the widget that joins a part name
 * and its value, and the date and time fields. After that whole conditions are made by keyword on
 * a page with capabilities, loaded from scripts or filled by hand, and their code is compared as
 * text and compiled. New editors start from the current date, so those expectations are computed
 * at run time.
 */
#include "conditions/sieveconditioncurrentdate.h"
#include "conditions/sieveconditiondate.h"
#include "ruletestsupport.h"
#include "sievetools.h"
#include "widgets/selectdatewidget.h"
#include "widgets/selectmatchtypecombobox.h"
#include "zdatecombobox.h"
#include "ztestmain.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

using namespace ZSieveTest::Literals;
using ZSieveTest::SieveTools;
using ZSieveUi::SelectDateWidget;
using ZSieveUi::SieveCondition;

namespace
{
// The order counts: elements() compares this list with the extensions a condition reports, which
// start with "date" and add "regex" when that match type is chosen.
const QStringList kCapabilities{QStringLiteral("date"), QStringLiteral("regex")};

// The caller owns the result and keeps the page alive longer than the condition. Any keyword other
// than "currentdate" gives the date condition.
std::unique_ptr<SieveCondition> makeCondition(const QString &keyword, ZSieveTest::TestGraphicalModeWidget *page)
{
    if (keyword == QStringLiteral("currentdate")) {
        return std::make_unique<ZSieveUi::SieveConditionCurrentDate>(page);
    }
    return std::make_unique<ZSieveUi::SieveConditionDate>(page);
}

// The year as a new widget writes it. The spin box pads years to four digits and this does not,
// which gives the same text from the year 1000 on.
QString yearNow()
{
    return QString::number(QDate::currentDate().year());
}
}

// Slots ending in "_data" fill the rows for the slot they are named after. Nothing is kept in the
// class, so each test builds its own page, condition and widgets.
class DateConditionsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The date part travels as an int, which a test column can hold without registering the enum,
    // and is cast back in spinBox().
    void spinBox_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("result");
        QTest::newRow("year padded") << int(SelectDateWidget::Year) << QStringLiteral("7") << QStringLiteral("0007");
        // Two spellings lead to the wildcard: -1 here and a literal star in the next row. Both are
        // written as "*".
        QTest::newRow("year wildcard") << int(SelectDateWidget::Year) << QStringLiteral("-1") << QStringLiteral("*");
        QTest::newRow("month star") << int(SelectDateWidget::Month) << QStringLiteral("*") << QStringLiteral("*");
        // A number above the range is capped and not refused, so month 13 becomes 12.
        QTest::newRow("month over") << int(SelectDateWidget::Month) << QStringLiteral("13") << QStringLiteral("12");
        QTest::newRow("day") << int(SelectDateWidget::Day) << QStringLiteral("5") << QStringLiteral("05");
        // Text that is no number counts as 0, which is a valid hour and is padded to two digits.
        QTest::newRow("hour not a number") << int(SelectDateWidget::Hour) << QStringLiteral("x") << QStringLiteral("00");
        // Weekdays have a single digit, so padding as for days or hours would give a value that
        // never matches.
        QTest::newRow("weekday unpadded") << int(SelectDateWidget::Weekday) << QStringLiteral("3") << QStringLiteral("3");
        // A zone is not edited as a number, so the box has no code for it and returns an empty
        // string, even after being given a value.
        QTest::newRow("no spin box part") << int(SelectDateWidget::Zone) << QStringLiteral("3") << QString();
    }

    void spinBox()
    {
        QFETCH(int, type);
        QFETCH(QString, code);
        QFETCH(QString, result);
        ZSieveUi::SieveDateSpinBox box(nullptr);
        // The type has to be set before the code, because it decides the range and the padding.
        // The text 5 becomes "05" as a day, while 7 becomes "0007" as a year.
        box.setDateType(SelectDateWidget::DateType(type));
        box.setCode(code);
        QCOMPARE(box.code(), result);
    }

    // The expected code is a pair of quoted strings, the date part and then its value, just as
    // they stand at the end of a condition.
    void dateWidget_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("code");
        // The limit of the spin box also holds when the value comes in through the surrounding
        // widget, so 13 is written as 12.
        QTest::newRow("month") << QStringLiteral("month") << QStringLiteral("13") << R"("month" "12")"_q;
        QTest::newRow("day star") << QStringLiteral("day") << QStringLiteral("*") << R"("day" "*")"_q;
        QTest::newRow("zone") << QStringLiteral("zone") << QStringLiteral("+0100") << R"("zone" "+0100")"_q;
        QTest::newRow("julian") << QStringLiteral("julian") << QStringLiteral("58000") << R"("julian" "58000")"_q;
        QTest::newRow("iso8601") << QStringLiteral("iso8601") << QStringLiteral("2026-12-24T08:00:00Z") << R"("iso8601" "2026-12-24T08:00:00Z")"_q;
        QTest::newRow("std11") << QStringLiteral("std11") << QStringLiteral("Thu, 24 Dec 2026") << R"("std11" "Thu, 24 Dec 2026")"_q;
        QTest::newRow("date") << QStringLiteral("date") << QStringLiteral("2026-12-24") << R"("date" "2026-12-24")"_q;
        QTest::newRow("time") << QStringLiteral("time") << QStringLiteral("08:30:00") << R"("time" "08:30:00")"_q;
        // The part name is recognised in any case but written in lower case.
        QTest::newRow("capital name") << QStringLiteral("Year") << QStringLiteral("1999") << R"("year" "1999")"_q;
        // A text value is a Sieve string: written escaped.
        QTest::newRow("quote and backslash") << QStringLiteral("zone") << QStringLiteral("a\"b\\") << QStringLiteral("\"zone\" \"a\\\"b\\\\\"");
    }

    void dateWidget()
    {
        QFETCH(QString, type);
        QFETCH(QString, value);
        QFETCH(QString, code);
        SelectDateWidget widget;
        QSignalSpy changed(&widget, &SelectDateWidget::valueChanged);
        widget.setCode(type, value);
        QCOMPARE(widget.code(), code);
        // Only a lower limit is checked: listeners must hear of the change, but how many signals
        // one setCode() call causes is left open.
        QVERIFY(changed.count() >= 1);
    }

    // A new widget names this year, not the wildcard that would match a literal star.
    void freshWidget()
    {
        SelectDateWidget widget;
        QCOMPARE(widget.code(), QStringLiteral("\"year\" \"%1\"").arg(yearNow()));
        // Both lookups go by type alone. The 13 entries checked below show that the selector for
        // the date part was found, as the Sieve date extension defines 13 parts.
        auto *combo = widget.findChild<QComboBox *>();
        auto *stack = widget.findChild<QStackedWidget *>();
        QVERIFY(combo && stack);
        QCOMPARE(combo->count(), 13);
        // setCurrentIndex() does not emit activated(), which Qt keeps for choices made by the
        // user. The signal is therefore emitted by hand, here and for the parts below. The
        // DateType values serve as indexes, so the entries must keep the order of the enum.
        combo->setCurrentIndex(int(SelectDateWidget::Month));
        // Created after the index was set, so what it counts comes from the activated() signal.
        QSignalSpy changed(&widget, &SelectDateWidget::valueChanged);
        Q_EMIT combo->activated(int(SelectDateWidget::Month));
        QVERIFY(changed.count() >= 1);
        // The widget held the current year before. A number such as 2026 is far above the range of
        // a month, which fits the highest month, 12, being expected here.
        QCOMPARE(widget.code(), R"("month" "12")"_q);
        combo->setCurrentIndex(int(SelectDateWidget::Zone));
        Q_EMIT combo->activated(int(SelectDateWidget::Zone));
        // A zone is free text, so the stack must now show a line edit and no longer the spin box.
        QVERIFY(qobject_cast<QLineEdit *>(stack->currentWidget()));
        combo->setCurrentIndex(int(SelectDateWidget::Date));
        Q_EMIT combo->activated(int(SelectDateWidget::Date));
        // The date editor starts with today, written as year, month and day with dashes, whatever
        // the locale of the machine.
        QCOMPARE(widget.code(), QStringLiteral("\"date\" \"%1\"").arg(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))));
    }

    // An invalid date or time is none: the field is empty and says so.
    void dateAndTimeFields()
    {
        ZDateComboBox date;
        QVERIFY(date.date().isValid());
        // Connected after construction, so the date the field starts with is not counted.
        QSignalSpy dateChanged(&date, &ZDateComboBox::dateChanged);
        date.setDate(QDate(2026, 12, 24));
        QCOMPARE(date.currentText(), QStringLiteral("2026-12-24"));
        date.setDate(QDate());
        QVERIFY(!date.date().isValid());
        QCOMPARE(date.currentText(), QString());
        // One signal for the valid date and one for clearing it: going back to no date is a change
        // as well.
        QCOMPARE(dateChanged.count(), 2);
        // The field is empty at this point, so the typed text stands alone and can be read as a
        // date. The signals were counted before this, because typing may emit more of them.
        QTest::keyClicks(date.lineEdit(), QStringLiteral("2027-01-02"));
        QCOMPARE(date.date(), QDate(2027, 1, 2));

        ZTimeComboBox time;
        QSignalSpy timeChanged(&time, &ZTimeComboBox::timeChanged);
        time.setTime(QTime(8, 30));
        QCOMPARE(time.currentText(), QStringLiteral("08:30:00"));
        // Hour 25 does not exist, so QTime is invalid and the field must end up without a time.
        // This counts as the second change, after 08:30, which was shown with its seconds added.
        time.setTime(QTime(25, 0));
        QVERIFY(!time.time().isValid());
        QCOMPARE(timeChanged.count(), 2);
    }

    // Checks for both conditions what does not depend on a script: when they are offered, what
    // they require, and their help and label.
    void elements()
    {
        ZSieveTest::TestGraphicalModeWidget plain;
        ZSieveTest::TestGraphicalModeWidget page(kCapabilities);
        for (const QString &keyword : {QStringLiteral("date"), QStringLiteral("currentdate")}) {
            // A page without "date" must hide the condition; the page used below has it.
            QVERIFY(!makeCondition(keyword, &plain)->isOffered());
            const std::unique_ptr<SieveCondition> condition = makeCondition(keyword, &page);
            QVERIFY(condition->isOffered());
            QCOMPARE(condition->serverCapability(), QStringLiteral("date"));
            QVERIFY(!condition->helpText().isEmpty());
            QVERIFY(condition->helpUrl().toString().contains(QStringLiteral("rfc5260")));
            // The widget has no parent, so the pointer owns it. It is declared after the condition
            // and is therefore destroyed first.
            const std::unique_ptr<QWidget> param(condition->createParamWidget(nullptr));
            QCOMPARE(condition->requiredExtensions(param.get()), QStringList{QStringLiteral("date")});
            QString error;
            // The match type box takes the negation as a prefix of its code. "[NOT]" adds no
            // extension, ":regex" adds one.
            param->findChild<ZSieveUi::SelectMatchTypeComboBox *>(QStringLiteral("matchtype"))->setCode(QStringLiteral("[NOT]:regex"), keyword, error);
            QCOMPARE(condition->requiredExtensions(param.get()), kCapabilities);
            // Without a widget there is nothing to read, and the result is an empty string instead
            // of half a condition.
            QCOMPARE(condition->generateCode(nullptr), QString());
        }
        QCOMPARE(makeCondition(QStringLiteral("date"), &page)->label(), QStringLiteral("Date"));
        QCOMPARE(makeCondition(QStringLiteral("currentdate"), &page)->label(), QStringLiteral("Currentdate"));
    }

    // The rows cover tags that are kept, tags that are dropped with a message, keys the editors
    // cannot hold, and comments. A dropped tag must not shift the strings after it, since these
    // are told apart by their position.
    void roundTrip_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("generated");
        QTest::addColumn<QString>("error");
        const QString date = QStringLiteral("date");
        const QString current = QStringLiteral("currentdate");
        QTest::newRow("date is") << date << R"(date :is "received" "year" "2026")"_q << R"(date :is "received" "year" "2026")"_q << QString();
        QTest::newRow("date negated") << date << R"(not date :contains "date" "month" "12")"_q << R"(not date :contains "date" "month" "12")"_q
                                      << QString();
        // A script without a match type means ":is", the default in Sieve, and the generated code
        // spells it out.
        QTest::newRow("date negated, no tag") << date << R"(not date "date" "day" "24")"_q << R"(not date :is "date" "day" "24")"_q << QString();
        // The string after ":zone" has to go with the tag. If it stayed, "+0100" would be taken
        // for the header name and the other strings would each move on by one.
        QTest::newRow("date zone") << date << R"(date :zone "+0100" :is "date" "hour" "08")"_q << R"(date :is "date" "hour" "08")"_q
                                   << QStringLiteral("Unknown tag \"zone\" during parsing condition \"date\"\n");
        // The comment stands between the tag and its string. The string must still be skipped, and
        // the comment is kept and moved to the end of the condition.
        QTest::newRow("date zone, comment before its string") << date << QStringLiteral("date :zone # c\n \"+0100\" :is \"date\" \"hour\" \"08\"")
                                                              << R"(date :is "date" "hour" "08" # c)"_q
                                                              << QStringLiteral("Unknown tag \"zone\" during parsing condition \"date\"\n");
        // Unlike ":zone", this tag has no value of its own, so the string after ":is" is already
        // the header.
        QTest::newRow("date originalzone") << date << R"(date :originalzone :is "date" "hour" "08")"_q << R"(date :is "date" "hour" "08")"_q
                                           << QStringLiteral("Unknown tag \"originalzone\" during parsing condition \"date\"\n");
        QTest::newRow("date comparator") << date << R"(date :comparator "i;octet" :is "date" "weekday" "0")"_q
                                         << R"(date :is "date" "weekday" "0")"_q << QStringLiteral("Unknown tag \"comparator\" during parsing condition \"date\"\n");
        QTest::newRow("date regex") << date << R"(date :regex "date" "date" "^2026")"_q << R"(date :regex "date" "date" "^2026")"_q << QString();
        // A key the date or time editor cannot hold stays as typed text.
        QTest::newRow("date key not a date") << date << R"(date :matches "date" "date" "2026-12-*")"_q << R"(date :matches "date" "date" "2026-12-*")"_q
                                             << QString();
        // As typed text "20*" survives. Read as a number by the spin box it would be lost, as the
        // "x" in the hour row above turns into 00.
        QTest::newRow("year key not a number") << date << R"(date :matches "date" "year" "20*")"_q << R"(date :matches "date" "year" "20*")"_q
                                               << QString();
        QTest::newRow("time key not a time") << date << R"(date :matches "date" "time" "08:*")"_q << R"(date :matches "date" "time" "08:*")"_q
                                             << QString();
        QTest::newRow("date header escaped") << date << QStringLiteral("date :is \"x\\\"y\" \"zone\" \"+0100\"") << QStringLiteral("date :is \"x\\\"y\" \"zone\" \"+0100\"")
                                             << QString();
        // The first three strings fill header, part and key. The fourth is left out and reported
        // with its position, 4, against the limit of 3.
        QTest::newRow("date surplus") << date << R"(date :is "date" "year" "2026" "x")"_q << R"(date :is "date" "year" "2026")"_q
                                      << QStringLiteral("Too many argument found for \"date\", max value is 3, number of value found 4 for str\n");
        // A list of keys has no place in the widget. It is skipped as a whole and reported, so
        // neither year is picked and the key stays empty.
        QTest::newRow("date list key") << date << R"(date :is "date" "year" ["2026", "2027"])"_q << R"(date :is "date" "year" "")"_q
                                       << QStringLiteral("Unknown tag \"list\" during parsing condition \"date\"\n");
        // The comment stays behind the condition, but the line break that ended it is not written.
        QTest::newRow("date comment") << date << QStringLiteral("date :is \"date\" \"year\" \"2026\" # why\n") << R"(date :is "date" "year" "2026" # why)"_q
                                      << QString();
        // This condition always looks at the present moment and has no header, so the first string
        // is already the date part.
        QTest::newRow("currentdate") << current << R"(currentdate :is "weekday" "0")"_q << R"(currentdate :is "weekday" "0")"_q << QString();
        QTest::newRow("currentdate negated") << current << R"(not currentdate :matches "std11" "Sun*")"_q
                                             << R"(not currentdate :matches "std11" "Sun*")"_q << QString();
        QTest::newRow("currentdate zone") << current << R"(currentdate :zone "-0500" :is "hour" "09")"_q << R"(currentdate :is "hour" "09")"_q
                                          << QStringLiteral("Unknown tag \"zone\" during parsing condition \"currentdate\"\n");
        // Without a header the limit is two strings, so the third is the one reported.
        QTest::newRow("currentdate surplus") << current << R"(currentdate :is "hour" "09" "x")"_q << R"(currentdate :is "hour" "09")"_q
                                             << QStringLiteral("Too many argument found for \"currentdate\", max value is 2, number of value found 3 for str\n");
        QTest::newRow("currentdate time") << current << R"(currentdate :is "time" "08:30:00")"_q << R"(currentdate :is "time" "08:30:00")"_q
                                          << QString();
    }

    void roundTrip()
    {
        QFETCH(QString, keyword);
        QFETCH(QString, script);
        QFETCH(QString, generated);
        QFETCH(QString, error);
        ZSieveTest::TestGraphicalModeWidget page(kCapabilities);
        // The factory lets the helper make conditions as it needs them. The result is checked as
        // Element::Test, because a Sieve condition cannot stand alone as a command the way an
        // action can.
        const ZSieveTest::RoundTrip trip = ZSieveTest::roundTripCondition(
            [&]() {
                return makeCondition(keyword, &page);
            },
            script);
        ZSIEVE_VERIFY_ROUND_TRIP(trip, generated, error, SieveTools::Element::Test);
    }

    // Covers conditions that were never loaded from a script, where the code comes from the
    // defaults and an optional header text.
    void compiles_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("generated");
        QTest::newRow("date defaults") << QStringLiteral("date") << QString() << R"(date :is "" "year" "%1")"_q.arg(yearNow());
        QTest::newRow("date quote and backslash") << QStringLiteral("date") << QStringLiteral("a\"b\\") << QStringLiteral("date :is \"a\\\"b\\\\\" \"year\" \"%1\"").arg(yearNow());
        QTest::newRow("currentdate defaults") << QStringLiteral("currentdate") << QString() << R"(currentdate :is "year" "%1")"_q.arg(yearNow());
    }

    void compiles()
    {
        QFETCH(QString, keyword);
        QFETCH(QString, header);
        QFETCH(QString, generated);
        ZSieveTest::TestGraphicalModeWidget page(kCapabilities);
        const std::unique_ptr<SieveCondition> condition = makeCondition(keyword, &page);
        const std::unique_ptr<QWidget> param(condition->createParamWidget(nullptr));
        // The currentdate condition has no header field, so the lookup gives null and the header
        // column is ignored for it.
        if (auto *edit = param->findChild<QLineEdit *>(QStringLiteral("header"))) {
            edit->setText(header);
        }
        const QString text = condition->generateCode(param.get());
        QCOMPARE(text, generated);
        // The extensions are asked from the same widget that produced the text, so code and
        // requirements describe the same state.
        ZSIEVE_VERIFY_ELEMENT_COMPILES(text, condition->requiredExtensions(param.get()), SieveTools::Element::Test);
    }
};

ZSIEVE_TEST_GUI_MAIN(DateConditionsTest)
#include "tst_dateconditions.moc"
