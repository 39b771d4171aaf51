#include "sieveeditorwarning.h"
#include "zmodalanswerer.h"
#include "ztestmain.h"

#include <QAction>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

using namespace Qt::Literals::StringLiterals;
using namespace ZSieveUi;

namespace
{
QStringList actionTexts(const QWidget &widget)
{
    QStringList texts;
    const QList<QAction *> actions = widget.actions();
    for (const QAction *action : actions) {
        texts << action->text();
    }
    return texts;
}

// Opens the details through the link and returns the plain text the dialog showed.
QString detailsShown(SieveEditorParsingMissingFeatureWarning &warning)
{
    QString shown;
    int asked = 0;
    ZModalAnswerer::install([&](const ZModalAnswerer::Question &) -> std::optional<QVariant> {
        ++asked;
        if (auto *dialog = warning.findChild<SieveScriptParsingErrorDialog *>()) {
            shown = dialog->findChild<QTextEdit *>(u"texteditor"_s)->toPlainText();
        }
        return int(QDialog::Rejected);
    });
    Q_EMIT warning.linkActivated(u"elsewhere"_s);
    const int before = asked;
    Q_EMIT warning.linkActivated(u"sieveerrordetails"_s);
    ZSieveTest::TestEnvironment::installRefusingAnswerer();
    return before == 0 && asked == 1 ? shown : u"asked %1 then %2 times"_s.arg(before).arg(asked);
}
}

class SieveEditorWarningTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void parseFailure()
    {
        SieveEditorWarning warning;
        QVERIFY(warning.isHidden());
        QVERIFY(warning.isCloseButtonVisible());
        QCOMPARE(warning.messageType(), ZMessageWidget::Error);
        QCOMPARE(warning.text(), u"We cannot parse script. We cannot switch to graphical mode"_s);
    }

    void actionsBySide_data()
    {
        QTest::addColumn<int>("side");
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<int>("graphicalSignals");
        QTest::addColumn<int>("textSignals");
        QTest::newRow("text side") << int(SieveEditorWidget::TextMode)
                                   << QStringList{u"Switch to Graphical Mode"_s, u"Stay in Text Mode"_s} << 1 << 0;
        QTest::newRow("graphical side") << int(SieveEditorWidget::GraphicalMode)
                                        << QStringList{u"Switch to Text Mode"_s, u"Stay in Graphical Mode"_s} << 0 << 1;
    }

    void actionsBySide()
    {
        QFETCH(int, side);
        QFETCH(QStringList, actions);
        QFETCH(int, graphicalSignals);
        QFETCH(int, textSignals);
        SieveEditorParsingMissingFeatureWarning warning{static_cast<SieveEditorWidget::EditorMode>(side)};
        QVERIFY(warning.isHidden());
        QVERIFY(!warning.isCloseButtonVisible());
        QCOMPARE(actionTexts(warning), actions);
        QSignalSpy toGraphical(&warning, &SieveEditorParsingMissingFeatureWarning::switchToGraphicalMode);
        QSignalSpy toText(&warning, &SieveEditorParsingMissingFeatureWarning::switchToTextMode);
        warning.show();
        warning.actions().at(1)->trigger();
        QVERIFY(warning.isHidden());
        QCOMPARE(toGraphical.count() + toText.count(), 0);
        warning.show();
        warning.actions().at(0)->trigger();
        QVERIFY(warning.isHidden());
        QCOMPARE(toGraphical.count(), graphicalSignals);
        QCOMPARE(toText.count(), textSignals);
    }

    void detailsShowTheScriptAndTheErrors()
    {
        SieveEditorParsingMissingFeatureWarning warning(SieveEditorWidget::TextMode);
        QCOMPARE(detailsShown(warning), u"Sieve script:\n\n\nErrors reported:\n\n"_s);
        // Markup in either text is shown as written, never taken as HTML.
        warning.setErrors(u"redirect \"<a@b.org>\";\nkeep;"_s, u"Cannot find item \"<b>\" & more"_s);
        QCOMPARE(detailsShown(warning), u"Sieve script:\nredirect \"<a@b.org>\";\nkeep;\n\nErrors reported:\nCannot find item \"<b>\" & more\n"_s);
    }

    void saveAsWritesWhatIsShown()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"log.txt"_s);
        QString caption;
        ZModalAnswerer::install([&](const ZModalAnswerer::Question &question) -> std::optional<QVariant> {
            caption = question.title;
            return path;
        });
        SieveScriptParsingErrorDialog dialog;
        dialog.setError(u"if <x>"_s, u"one"_s);
        dialog.findChild<QPushButton *>(u"saveas"_s)->click();
        ZSieveTest::TestEnvironment::installRefusingAnswerer();
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(file.readAll()), u"Sieve script:\nif <x>\n\nErrors reported:\none\n"_s);
        QCOMPARE(caption, u"Save Log To File"_s);
    }
};

ZSIEVE_TEST_GUI_MAIN(SieveEditorWarningTest)
#include "tst_sieveeditorwarning.moc"
