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

using namespace Qt::Literals::StringLiterals;
using namespace ZSieveTest::Literals;
using ZSieveTest::SieveTools;
using ZSieveUi::SelectDateWidget;
using ZSieveUi::SieveCondition;

namespace
{
const QStringList kCapabilities{u"date"_s, u"regex"_s};

std::unique_ptr<SieveCondition> makeCondition(const QString &keyword, ZSieveTest::TestGraphicalModeWidget *page)
{
    if (keyword == u"currentdate"_s) {
        return std::make_unique<ZSieveUi::SieveConditionCurrentDate>(page);
    }
    return std::make_unique<ZSieveUi::SieveConditionDate>(page);
}

QString yearNow()
{
    return QString::number(QDate::currentDate().year());
}
}

class DateConditionsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void spinBox_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("result");
        QTest::newRow("year padded") << int(SelectDateWidget::Year) << u"7"_s << u"0007"_s;
        QTest::newRow("year wildcard") << int(SelectDateWidget::Year) << u"-1"_s << u"*"_s;
        QTest::newRow("month star") << int(SelectDateWidget::Month) << u"*"_s << u"*"_s;
        QTest::newRow("month over") << int(SelectDateWidget::Month) << u"13"_s << u"12"_s;
        QTest::newRow("day") << int(SelectDateWidget::Day) << u"5"_s << u"05"_s;
        QTest::newRow("hour not a number") << int(SelectDateWidget::Hour) << u"x"_s << u"00"_s;
        QTest::newRow("weekday unpadded") << int(SelectDateWidget::Weekday) << u"3"_s << u"3"_s;
        QTest::newRow("no spin box part") << int(SelectDateWidget::Zone) << u"3"_s << QString();
    }

    void spinBox()
    {
        QFETCH(int, type);
        QFETCH(QString, code);
        QFETCH(QString, result);
        ZSieveUi::SieveDateSpinBox box(nullptr);
        box.setDateType(SelectDateWidget::DateType(type));
        box.setCode(code);
        QCOMPARE(box.code(), result);
    }

    void dateWidget_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("code");
        QTest::newRow("month") << u"month"_s << u"13"_s << R"("month" "12")"_q;
        QTest::newRow("day star") << u"day"_s << u"*"_s << R"("day" "*")"_q;
        QTest::newRow("zone") << u"zone"_s << u"+0100"_s << R"("zone" "+0100")"_q;
        QTest::newRow("julian") << u"julian"_s << u"58000"_s << R"("julian" "58000")"_q;
        QTest::newRow("iso8601") << u"iso8601"_s << u"2026-12-24T08:00:00Z"_s << R"("iso8601" "2026-12-24T08:00:00Z")"_q;
        QTest::newRow("std11") << u"std11"_s << u"Thu, 24 Dec 2026"_s << R"("std11" "Thu, 24 Dec 2026")"_q;
        QTest::newRow("date") << u"date"_s << u"2026-12-24"_s << R"("date" "2026-12-24")"_q;
        QTest::newRow("time") << u"time"_s << u"08:30:00"_s << R"("time" "08:30:00")"_q;
        QTest::newRow("capital name") << u"Year"_s << u"1999"_s << R"("year" "1999")"_q;
        // A text value is a Sieve string: written escaped.
        QTest::newRow("quote and backslash") << u"zone"_s << u"a\"b\\"_s << u"\"zone\" \"a\\\"b\\\\\""_s;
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
        QVERIFY(changed.count() >= 1);
    }

    // A new widget names this year, not the wildcard that would match a literal star.
    void freshWidget()
    {
        SelectDateWidget widget;
        QCOMPARE(widget.code(), u"\"year\" \"%1\""_s.arg(yearNow()));
        auto *combo = widget.findChild<QComboBox *>();
        auto *stack = widget.findChild<QStackedWidget *>();
        QVERIFY(combo && stack);
        QCOMPARE(combo->count(), 13);
        combo->setCurrentIndex(int(SelectDateWidget::Month));
        QSignalSpy changed(&widget, &SelectDateWidget::valueChanged);
        Q_EMIT combo->activated(int(SelectDateWidget::Month));
        QVERIFY(changed.count() >= 1);
        QCOMPARE(widget.code(), R"("month" "12")"_q);
        combo->setCurrentIndex(int(SelectDateWidget::Zone));
        Q_EMIT combo->activated(int(SelectDateWidget::Zone));
        QVERIFY(qobject_cast<QLineEdit *>(stack->currentWidget()));
        combo->setCurrentIndex(int(SelectDateWidget::Date));
        Q_EMIT combo->activated(int(SelectDateWidget::Date));
        QCOMPARE(widget.code(), u"\"date\" \"%1\""_s.arg(QDate::currentDate().toString(u"yyyy-MM-dd"_s)));
    }

    // An invalid date or time is none: the field is empty and says so.
    void dateAndTimeFields()
    {
        ZDateComboBox date;
        QVERIFY(date.date().isValid());
        QSignalSpy dateChanged(&date, &ZDateComboBox::dateChanged);
        date.setDate(QDate(2026, 12, 24));
        QCOMPARE(date.currentText(), u"2026-12-24"_s);
        date.setDate(QDate());
        QVERIFY(!date.date().isValid());
        QCOMPARE(date.currentText(), QString());
        QCOMPARE(dateChanged.count(), 2);
        QTest::keyClicks(date.lineEdit(), u"2027-01-02"_s);
        QCOMPARE(date.date(), QDate(2027, 1, 2));

        ZTimeComboBox time;
        QSignalSpy timeChanged(&time, &ZTimeComboBox::timeChanged);
        time.setTime(QTime(8, 30));
        QCOMPARE(time.currentText(), u"08:30:00"_s);
        time.setTime(QTime(25, 0));
        QVERIFY(!time.time().isValid());
        QCOMPARE(timeChanged.count(), 2);
    }

    void elements()
    {
        ZSieveTest::TestGraphicalModeWidget plain;
        ZSieveTest::TestGraphicalModeWidget page(kCapabilities);
        for (const QString &keyword : {u"date"_s, u"currentdate"_s}) {
            QVERIFY(!makeCondition(keyword, &plain)->isOffered());
            const std::unique_ptr<SieveCondition> condition = makeCondition(keyword, &page);
            QVERIFY(condition->isOffered());
            QCOMPARE(condition->serverCapability(), u"date"_s);
            QVERIFY(!condition->helpText().isEmpty());
            QVERIFY(condition->helpUrl().toString().contains(u"rfc5260"_s));
            const std::unique_ptr<QWidget> param(condition->createParamWidget(nullptr));
            QCOMPARE(condition->requiredExtensions(param.get()), QStringList{u"date"_s});
            QString error;
            param->findChild<ZSieveUi::SelectMatchTypeComboBox *>(u"matchtype"_s)->setCode(u"[NOT]:regex"_s, keyword, error);
            QCOMPARE(condition->requiredExtensions(param.get()), kCapabilities);
            QCOMPARE(condition->generateCode(nullptr), QString());
        }
        QCOMPARE(makeCondition(u"date"_s, &page)->label(), u"Date"_s);
        QCOMPARE(makeCondition(u"currentdate"_s, &page)->label(), u"Currentdate"_s);
    }

    void roundTrip_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("generated");
        QTest::addColumn<QString>("error");
        const QString date = u"date"_s;
        const QString current = u"currentdate"_s;
        QTest::newRow("date is") << date << R"(date :is "received" "year" "2026")"_q << R"(date :is "received" "year" "2026")"_q << QString();
        QTest::newRow("date negated") << date << R"(not date :contains "date" "month" "12")"_q << R"(not date :contains "date" "month" "12")"_q
                                      << QString();
        QTest::newRow("date negated, no tag") << date << R"(not date "date" "day" "24")"_q << R"(not date :is "date" "day" "24")"_q << QString();
        QTest::newRow("date zone") << date << R"(date :zone "+0100" :is "date" "hour" "08")"_q << R"(date :is "date" "hour" "08")"_q
                                   << u"Unknown tag \"zone\" during parsing condition \"date\"\n"_s;
        QTest::newRow("date zone, comment before its string") << date << u"date :zone # c\n \"+0100\" :is \"date\" \"hour\" \"08\""_s
                                                              << R"(date :is "date" "hour" "08" # c)"_q
                                                              << u"Unknown tag \"zone\" during parsing condition \"date\"\n"_s;
        QTest::newRow("date originalzone") << date << R"(date :originalzone :is "date" "hour" "08")"_q << R"(date :is "date" "hour" "08")"_q
                                           << u"Unknown tag \"originalzone\" during parsing condition \"date\"\n"_s;
        QTest::newRow("date comparator") << date << R"(date :comparator "i;octet" :is "date" "weekday" "0")"_q
                                         << R"(date :is "date" "weekday" "0")"_q << u"Unknown tag \"comparator\" during parsing condition \"date\"\n"_s;
        QTest::newRow("date regex") << date << R"(date :regex "date" "date" "^2026")"_q << R"(date :regex "date" "date" "^2026")"_q << QString();
        // A key the date or time editor cannot hold stays as typed text.
        QTest::newRow("date key not a date") << date << R"(date :matches "date" "date" "2026-12-*")"_q << R"(date :matches "date" "date" "2026-12-*")"_q
                                             << QString();
        QTest::newRow("year key not a number") << date << R"(date :matches "date" "year" "20*")"_q << R"(date :matches "date" "year" "20*")"_q
                                               << QString();
        QTest::newRow("time key not a time") << date << R"(date :matches "date" "time" "08:*")"_q << R"(date :matches "date" "time" "08:*")"_q
                                             << QString();
        QTest::newRow("date header escaped") << date << u"date :is \"x\\\"y\" \"zone\" \"+0100\""_s << u"date :is \"x\\\"y\" \"zone\" \"+0100\""_s
                                             << QString();
        QTest::newRow("date surplus") << date << R"(date :is "date" "year" "2026" "x")"_q << R"(date :is "date" "year" "2026")"_q
                                      << u"Too many argument found for \"date\", max value is 3, number of value found 4 for str\n"_s;
        QTest::newRow("date list key") << date << R"(date :is "date" "year" ["2026", "2027"])"_q << R"(date :is "date" "year" "")"_q
                                       << u"Unknown tag \"list\" during parsing condition \"date\"\n"_s;
        QTest::newRow("date comment") << date << u"date :is \"date\" \"year\" \"2026\" # why\n"_s << R"(date :is "date" "year" "2026" # why)"_q
                                      << QString();
        QTest::newRow("currentdate") << current << R"(currentdate :is "weekday" "0")"_q << R"(currentdate :is "weekday" "0")"_q << QString();
        QTest::newRow("currentdate negated") << current << R"(not currentdate :matches "std11" "Sun*")"_q
                                             << R"(not currentdate :matches "std11" "Sun*")"_q << QString();
        QTest::newRow("currentdate zone") << current << R"(currentdate :zone "-0500" :is "hour" "09")"_q << R"(currentdate :is "hour" "09")"_q
                                          << u"Unknown tag \"zone\" during parsing condition \"currentdate\"\n"_s;
        QTest::newRow("currentdate surplus") << current << R"(currentdate :is "hour" "09" "x")"_q << R"(currentdate :is "hour" "09")"_q
                                             << u"Too many argument found for \"currentdate\", max value is 2, number of value found 3 for str\n"_s;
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
        const ZSieveTest::RoundTrip trip = ZSieveTest::roundTripCondition(
            [&]() {
                return makeCondition(keyword, &page);
            },
            script);
        ZSIEVE_VERIFY_ROUND_TRIP(trip, generated, error, SieveTools::Element::Test);
    }

    void compiles_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("generated");
        QTest::newRow("date defaults") << u"date"_s << QString() << R"(date :is "" "year" "%1")"_q.arg(yearNow());
        QTest::newRow("date quote and backslash") << u"date"_s << u"a\"b\\"_s << u"date :is \"a\\\"b\\\\\" \"year\" \"%1\""_s.arg(yearNow());
        QTest::newRow("currentdate defaults") << u"currentdate"_s << QString() << R"(currentdate :is "year" "%1")"_q.arg(yearNow());
    }

    void compiles()
    {
        QFETCH(QString, keyword);
        QFETCH(QString, header);
        QFETCH(QString, generated);
        ZSieveTest::TestGraphicalModeWidget page(kCapabilities);
        const std::unique_ptr<SieveCondition> condition = makeCondition(keyword, &page);
        const std::unique_ptr<QWidget> param(condition->createParamWidget(nullptr));
        if (auto *edit = param->findChild<QLineEdit *>(u"header"_s)) {
            edit->setText(header);
        }
        const QString text = condition->generateCode(param.get());
        QCOMPARE(text, generated);
        ZSIEVE_VERIFY_ELEMENT_COMPILES(text, condition->requiredExtensions(param.get()), SieveTools::Element::Test);
    }
};

ZSIEVE_TEST_GUI_MAIN(DateConditionsTest)
#include "tst_dateconditions.moc"
