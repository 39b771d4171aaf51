/*
 * Pins the Sieve text that the convert condition and action write, and how they load such text
 * back into their forms. A script is parsed into a parameter widget, code is generated from that
 * widget, and the result is loaded and generated once more; both outputs have to equal the
 * expected text. The data rows cover input the form cannot hold, where the exact message matters
 * as much as the text that survives. The last test drives the two underlying widgets directly,
 * without a parser, to check when they report a change.
 */
#include "actions/sieveactionconvert.h"
#include "conditions/sieveconditionconvert.h"
#include "ruletestsupport.h"
#include "widgets/selectconvertparameterwidget.h"
#include "widgets/selectmimetypecombobox.h"
#include "ztestmain.h"

#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>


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
        // The casts give both pointers the common base type, since a braced list in a range-for
        // needs elements of one type. The loop then holds the condition and the action to the same
        // name, label, capability and help text.
        for (ZSieveUi::SieveCommonActionCondition *element : {static_cast<ZSieveUi::SieveCommonActionCondition *>(&condition), static_cast<ZSieveUi::SieveCommonActionCondition *>(&action)}) {
            QCOMPARE(element->name(), QStringLiteral("convert"));
            QCOMPARE(element->label(), QStringLiteral("Convert"));
            QCOMPARE(element->serverCapability(), QStringLiteral("convert"));
            QVERIFY(element->checksServerCapability());
            QCOMPARE(element->requiredExtensions(nullptr), QStringList{QStringLiteral("convert")});
            QVERIFY(element->helpText().startsWith(QStringLiteral("The \"convert\" action")));
        }
        // Only the action links to a document; the condition has to return an empty URL.
        QVERIFY(condition.helpUrl().isEmpty());
        QCOMPARE(action.helpUrl().toString(), QStringLiteral("https://datatracker.ietf.org/doc/html/draft-ietf-sieve-convert-06"));
    }

    void defaults()
    {
        ZSieveUi::SieveConditionConvert condition(nullptr);
        ZSieveUi::SieveActionConvert action(nullptr);
        // The forms are created without a parent, so the test owns them and frees them through the
        // unique_ptr.
        const std::unique_ptr<QWidget> conditionParam(condition.createParamWidget(nullptr));
        const std::unique_ptr<QWidget> actionParam(action.createParamWidget(nullptr));
        // A test carries no semicolon because it is written inside an "if"; the action is a
        // statement of its own and ends with one.
        QCOMPARE(condition.generateCode(conditionParam.get()), QStringLiteral("convert \"image/jpeg\" \"image/jpeg\" [\"pix-x=300\",\"pix-y=200\"]"));
        QCOMPARE(action.generateCode(actionParam.get()), QStringLiteral("convert \"image/jpeg\" \"image/jpeg\" [\"pix-x=300\",\"pix-y=200\"];"));
        // Without a form there is nothing to read, and the result is a null string rather than
        // default text.
        QCOMPARE(condition.generateCode(nullptr), QString());
    }

    void conditionRoundTrip_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("generated");
        QTest::addColumn<QString>("error");
        QTest::newRow("tiff to jpeg") << QStringLiteral("convert \"image/tiff\" \"image/jpeg\" [\"pix-x=100\",\"pix-y=50\"]")
                                      << QStringLiteral("convert \"image/tiff\" \"image/jpeg\" [\"pix-x=100\",\"pix-y=50\"]") << QString();
        // A type the combo box does not list leaves its first entry, "image/jpeg", selected. The
        // other type and both sizes are still loaded, so only the unknown value is lost and
        // reported.
        QTest::newRow("unknown type") << QStringLiteral("convert \"image/gif\" \"image/png\" [\"pix-x=10\",\"pix-y=20\"]")
                                      << QStringLiteral("convert \"image/jpeg\" \"image/png\" [\"pix-x=10\",\"pix-y=20\"]")
                                      << QStringLiteral("Cannot find item \"image/gif\" in widget \"convert\"\n");
        // Sizes are taken by position, not by the name in front of the number. "pix-y=50" in the
        // first place gives no usable x, and both values end at the lower limit of 1 without a
        // message.
        QTest::newRow("sizes swapped") << QStringLiteral("convert \"image/png\" \"image/bmp\" [\"pix-y=50\",\"pix-x=100\"]")
                                       << QStringLiteral("convert \"image/png\" \"image/bmp\" [\"pix-x=1\",\"pix-y=1\"]") << QString();
        // The surplus third entry is reported and dropped, while the first two are still applied.
        QTest::newRow("three parameters") << QStringLiteral("convert \"image/png\" \"image/bmp\" [\"pix-x=5\",\"pix-y=6\",\"x\"]")
                                          << QStringLiteral("convert \"image/png\" \"image/bmp\" [\"pix-x=5\",\"pix-y=6\"]")
                                          << QStringLiteral("Too many arguments for SelectConvertParameterWidget, \"3\"\n");
        // With fewer than two entries none is applied: pix-x stays at the default 300 and does not
        // become 5.
        QTest::newRow("one parameter") << QStringLiteral("convert \"image/png\" \"image/bmp\" [\"pix-x=5\"]")
                                       << QStringLiteral("convert \"image/png\" \"image/bmp\" [\"pix-x=300\",\"pix-y=200\"]")
                                       << QStringLiteral("Not enough arguments for SelectConvertParameterWidget. Expected 2 arguments.\n");
        // A plain string in place of the list counts as a third type argument, so it is reported
        // and the sizes keep their defaults.
        QTest::newRow("third string") << QStringLiteral("convert \"image/tiff\" \"image/jpeg\" \"pix-x=100\"")
                                      << QStringLiteral("convert \"image/tiff\" \"image/jpeg\" [\"pix-x=300\",\"pix-y=200\"]")
                                      << QStringLiteral("Too many argument found for \"convert\", max value is 2, number of value found 3 for str\n");
        // Out-of-range numbers are clamped silently: 12000 becomes 9999 and 0 becomes 1.
        QTest::newRow("too large") << QStringLiteral("convert \"image/png\" \"image/bmp\" [\"pix-x=12000\",\"pix-y=0\"]")
                                   << QStringLiteral("convert \"image/png\" \"image/bmp\" [\"pix-x=9999\",\"pix-y=1\"]") << QString();
        // The element cannot store a negation, so "not" is reported and missing from the generated
        // text.
        QTest::newRow("negated") << QStringLiteral("not convert \"image/png\" \"image/bmp\" [\"pix-x=5\",\"pix-y=6\"]")
                                 << QStringLiteral("convert \"image/png\" \"image/bmp\" [\"pix-x=5\",\"pix-y=6\"]")
                                 << QStringLiteral("Unknown tag \"not\" during parsing condition \"convert\"\n");
        // The trailing comment is kept with the condition, but its closing newline is not written
        // back.
        QTest::newRow("comment") << QStringLiteral("convert \"image/png\" \"image/bmp\" [\"pix-x=5\",\"pix-y=6\"] # c\n")
                                 << QStringLiteral("convert \"image/png\" \"image/bmp\" [\"pix-x=5\",\"pix-y=6\"] # c") << QString();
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
        // A trip can be ok and still carry messages, so rows that expect an error text pass this
        // line too and are told apart by the last comparison.
        QVERIFY2(trip.ok, qPrintable(trip.error));
        QCOMPARE(trip.generated, generated);
        // Loading the generated text must change nothing further, even where the first load had to
        // drop or clamp something.
        QCOMPARE(trip.regenerated, generated);
        QCOMPARE(trip.error, error);
    }

    void actionRoundTrip_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("generated");
        QTest::addColumn<QString>("error");
        QTest::newRow("tiff to png") << QStringLiteral("convert \"image/tiff\" \"image/png\" [\"pix-x=640\",\"pix-y=480\"];")
                                     << QStringLiteral("convert \"image/tiff\" \"image/png\" [\"pix-x=640\",\"pix-y=480\"];") << QString();
        // The message holds the literal word "tag", not the name x that stood in the script.
        QTest::newRow("tag") << QStringLiteral("convert :x \"image/tiff\" \"image/png\" [\"pix-x=640\",\"pix-y=480\"];")
                             << QStringLiteral("convert \"image/tiff\" \"image/png\" [\"pix-x=640\",\"pix-y=480\"];")
                             << QStringLiteral("An unknown tag \"tag\" was found during parsing action \"convert\".\n");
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
        // Setting the value from code must not emit valueChanged; otherwise loading a script would
        // look like an edit by the user.
        types.setCode(QStringLiteral("image/bmp"), QStringLiteral("convert"), error);
        QCOMPARE(types.code(), QStringLiteral("\"image/bmp\""));
        QCOMPARE(typeChanged.count(), 0);
        // QComboBox emits activated only for a choice made by the user, so the test emits it by
        // hand to imitate one.
        Q_EMIT types.activated(1);
        QCOMPARE(typeChanged.count(), 1);
        QVERIFY(error.isEmpty());

        ZSieveUi::SelectConvertParameterWidget size;
        QSignalSpy sizeChanged(&size, &ZSieveUi::SelectConvertParameterWidget::valueChanged);
        // An empty list is no error, unlike a list of one entry: the defaults stay and no message
        // is added.
        size.setCode({}, error);
        QCOMPARE(size.code(), QStringLiteral("[\"pix-x=300\",\"pix-y=200\"]"));
        // The first spin box has to be the width, as the 640 is expected in pix-x. Changing it
        // counts as an edit and gives exactly one signal.
        size.findChildren<QSpinBox *>().constFirst()->setValue(640);
        QCOMPARE(size.code(), QStringLiteral("[\"pix-x=640\",\"pix-y=200\"]"));
        QCOMPARE(sizeChanged.count(), 1);
        QVERIFY(error.isEmpty());
    }
};

// The class with Q_OBJECT is defined in this .cpp, so its moc output has to be included at the
// end.
ZSIEVE_TEST_GUI_MAIN(SieveConvertTest)
#include "tst_sieveconvert.moc"
