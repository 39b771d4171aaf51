#include "actions/sieveactionconvert.h"
#include "conditions/sieveconditionconvert.h"
#include "ruletestsupport.h"
#include "widgets/selectconvertparameterwidget.h"
#include "widgets/selectmimetypecombobox.h"
#include "ztestmain.h"

#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

// The convert test and action. The installed Sieve compiler has no convert extension, so the
// texts are checked by reading them back through the parser.
class SieveConvertTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void elements()
    {
        ZSieveUi::SieveConditionConvert condition(nullptr);
        ZSieveUi::SieveActionConvert action(nullptr);
        for (ZSieveUi::SieveCommonActionCondition *element : {static_cast<ZSieveUi::SieveCommonActionCondition *>(&condition), static_cast<ZSieveUi::SieveCommonActionCondition *>(&action)}) {
            QCOMPARE(element->name(), u"convert"_s);
            QCOMPARE(element->label(), u"Convert"_s);
            QCOMPARE(element->serverCapability(), u"convert"_s);
            QVERIFY(element->checksServerCapability());
            QCOMPARE(element->requiredExtensions(nullptr), QStringList{u"convert"_s});
            QVERIFY(element->helpText().startsWith(u"The \"convert\" action"_s));
        }
        QVERIFY(condition.helpUrl().isEmpty());
        QCOMPARE(action.helpUrl().toString(), u"https://datatracker.ietf.org/doc/html/draft-ietf-sieve-convert-06"_s);
    }

    void defaults()
    {
        ZSieveUi::SieveConditionConvert condition(nullptr);
        ZSieveUi::SieveActionConvert action(nullptr);
        const std::unique_ptr<QWidget> conditionParam(condition.createParamWidget(nullptr));
        const std::unique_ptr<QWidget> actionParam(action.createParamWidget(nullptr));
        QCOMPARE(condition.generateCode(conditionParam.get()), u"convert \"image/jpeg\" \"image/jpeg\" [\"pix-x=300\",\"pix-y=200\"]"_s);
        QCOMPARE(action.generateCode(actionParam.get()), u"convert \"image/jpeg\" \"image/jpeg\" [\"pix-x=300\",\"pix-y=200\"];"_s);
        QCOMPARE(condition.generateCode(nullptr), QString());
    }

    void conditionRoundTrip_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("generated");
        QTest::addColumn<QString>("error");
        QTest::newRow("tiff to jpeg") << u"convert \"image/tiff\" \"image/jpeg\" [\"pix-x=100\",\"pix-y=50\"]"_s
                                      << u"convert \"image/tiff\" \"image/jpeg\" [\"pix-x=100\",\"pix-y=50\"]"_s << QString();
        QTest::newRow("unknown type") << u"convert \"image/gif\" \"image/png\" [\"pix-x=10\",\"pix-y=20\"]"_s
                                      << u"convert \"image/jpeg\" \"image/png\" [\"pix-x=10\",\"pix-y=20\"]"_s
                                      << u"Cannot find item \"image/gif\" in widget \"convert\"\n"_s;
        QTest::newRow("sizes swapped") << u"convert \"image/png\" \"image/bmp\" [\"pix-y=50\",\"pix-x=100\"]"_s
                                       << u"convert \"image/png\" \"image/bmp\" [\"pix-x=1\",\"pix-y=1\"]"_s << QString();
        QTest::newRow("three parameters") << u"convert \"image/png\" \"image/bmp\" [\"pix-x=5\",\"pix-y=6\",\"x\"]"_s
                                          << u"convert \"image/png\" \"image/bmp\" [\"pix-x=5\",\"pix-y=6\"]"_s
                                          << u"Too many arguments for SelectConvertParameterWidget, \"3\"\n"_s;
        QTest::newRow("one parameter") << u"convert \"image/png\" \"image/bmp\" [\"pix-x=5\"]"_s
                                       << u"convert \"image/png\" \"image/bmp\" [\"pix-x=300\",\"pix-y=200\"]"_s
                                       << u"Not enough arguments for SelectConvertParameterWidget. Expected 2 arguments.\n"_s;
        QTest::newRow("third string") << u"convert \"image/tiff\" \"image/jpeg\" \"pix-x=100\""_s
                                      << u"convert \"image/tiff\" \"image/jpeg\" [\"pix-x=300\",\"pix-y=200\"]"_s
                                      << u"Too many argument found for \"convert\", max value is 2, number of value found 3 for str\n"_s;
        QTest::newRow("too large") << u"convert \"image/png\" \"image/bmp\" [\"pix-x=12000\",\"pix-y=0\"]"_s
                                   << u"convert \"image/png\" \"image/bmp\" [\"pix-x=9999\",\"pix-y=1\"]"_s << QString();
        QTest::newRow("negated") << u"not convert \"image/png\" \"image/bmp\" [\"pix-x=5\",\"pix-y=6\"]"_s
                                 << u"convert \"image/png\" \"image/bmp\" [\"pix-x=5\",\"pix-y=6\"]"_s
                                 << u"Unknown tag \"not\" during parsing condition \"convert\"\n"_s;
        QTest::newRow("comment") << u"convert \"image/png\" \"image/bmp\" [\"pix-x=5\",\"pix-y=6\"] # c\n"_s
                                 << u"convert \"image/png\" \"image/bmp\" [\"pix-x=5\",\"pix-y=6\"] # c"_s << QString();
    }

    void conditionRoundTrip()
    {
        QFETCH(QString, script);
        QFETCH(QString, generated);
        QFETCH(QString, error);
        const ZSieveTest::RoundTrip trip = ZSieveTest::roundTripCondition(
            []() {
                return std::make_unique<ZSieveUi::SieveConditionConvert>(nullptr);
            },
            script);
        QVERIFY2(trip.ok, qPrintable(trip.error));
        QCOMPARE(trip.generated, generated);
        QCOMPARE(trip.regenerated, generated);
        QCOMPARE(trip.error, error);
    }

    void actionRoundTrip_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("generated");
        QTest::addColumn<QString>("error");
        QTest::newRow("tiff to png") << u"convert \"image/tiff\" \"image/png\" [\"pix-x=640\",\"pix-y=480\"];"_s
                                     << u"convert \"image/tiff\" \"image/png\" [\"pix-x=640\",\"pix-y=480\"];"_s << QString();
        QTest::newRow("tag") << u"convert :x \"image/tiff\" \"image/png\" [\"pix-x=640\",\"pix-y=480\"];"_s
                             << u"convert \"image/tiff\" \"image/png\" [\"pix-x=640\",\"pix-y=480\"];"_s
                             << u"An unknown tag \"tag\" was found during parsing action \"convert\".\n"_s;
    }

    void actionRoundTrip()
    {
        QFETCH(QString, script);
        QFETCH(QString, generated);
        QFETCH(QString, error);
        const ZSieveTest::RoundTrip trip = ZSieveTest::roundTripAction(
            []() {
                return std::make_unique<ZSieveUi::SieveActionConvert>(nullptr);
            },
            script);
        QVERIFY2(trip.ok, qPrintable(trip.error));
        QCOMPARE(trip.generated, generated);
        QCOMPARE(trip.regenerated, generated);
        QCOMPARE(trip.error, error);
    }

    void widgets()
    {
        ZSieveUi::SelectMimeTypeComboBox types;
        QCOMPARE(types.count(), 4);
        QSignalSpy typeChanged(&types, &ZSieveUi::SelectMimeTypeComboBox::valueChanged);
        QString error;
        types.setCode(u"image/bmp"_s, u"convert"_s, error);
        QCOMPARE(types.code(), u"\"image/bmp\""_s);
        QCOMPARE(typeChanged.count(), 0);
        Q_EMIT types.activated(1);
        QCOMPARE(typeChanged.count(), 1);
        QVERIFY(error.isEmpty());

        ZSieveUi::SelectConvertParameterWidget size;
        QSignalSpy sizeChanged(&size, &ZSieveUi::SelectConvertParameterWidget::valueChanged);
        size.setCode({}, error);
        QCOMPARE(size.code(), u"[\"pix-x=300\",\"pix-y=200\"]"_s);
        size.findChildren<QSpinBox *>().constFirst()->setValue(640);
        QCOMPARE(size.code(), u"[\"pix-x=640\",\"pix-y=200\"]"_s);
        QCOMPARE(sizeChanged.count(), 1);
        QVERIFY(error.isEmpty());
    }
};

ZSIEVE_TEST_GUI_MAIN(SieveConvertTest)
#include "tst_sieveconvert.moc"
