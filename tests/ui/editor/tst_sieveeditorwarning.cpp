/*
 * Checks the two warnings shown when a script cannot be taken over into the rules, and the dialog
 * that lists the errors and saves them to a file. Signals, hidden state and texts are read from
 * the real widgets, while a handler given to ZModalAnswerer answers each dialog in place of a
 * user. Such handlers capture local variables by reference, so the refusing answerer is put back
 * before those variables go out of scope.
 */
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
        // The dialog is looked up while its question is being answered, as a child of the warning,
        // and its text is copied out at that point.
        if (auto *dialog = warning.findChild<SieveScriptParsingErrorDialog *>()) {
            shown = dialog->findChild<QTextEdit *>(QStringLiteral("texteditor"))->toPlainText();
        }
        return int(QDialog::Rejected);
    });
    Q_EMIT warning.linkActivated(QStringLiteral("elsewhere"));
    // Taking the count between the two signals tells an unknown link, which must ask nothing, from
    // the details link, which must ask once.
    const int before = asked;
    Q_EMIT warning.linkActivated(QStringLiteral("sieveerrordetails"));
    ZSieveTest::TestEnvironment::installRefusingAnswerer();
    // A wrong count comes back as text, such as "asked 1 then 2 times", so the caller's comparison
    // fails and shows what happened.
    return before == 0 && asked == 1 ? shown : QStringLiteral("asked %1 then %2 times").arg(before).arg(asked);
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
        QCOMPARE(warning.text(), QStringLiteral("We cannot parse script. We cannot switch to graphical mode"));
    }

    void actionsBySide_data()
    {
        QTest::addColumn<int>("side");
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<int>("graphicalSignals");
        QTest::addColumn<int>("textSignals");
        // The order of the actions matters: switching comes first and staying second, and
        // actionsBySide() triggers them by index. From the text side, switching gives one
        // graphical signal and no text signal.
        QTest::newRow("text side") << int(SieveEditorWidget::TextMode)
                                   << QStringList{QStringLiteral("Switch to Graphical Mode"), QStringLiteral("Stay in Text Mode")} << 1 << 0;
        QTest::newRow("graphical side") << int(SieveEditorWidget::GraphicalMode)
                                        << QStringList{QStringLiteral("Switch to Text Mode"), QStringLiteral("Stay in Graphical Mode")} << 0 << 1;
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
        // Staying is tried first and must hide the warning without any signal, so the counts
        // compared at the end come from the switch alone.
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
        // Before setErrors() both headings are still there, each followed by an empty part.
        QCOMPARE(detailsShown(warning), QStringLiteral("Sieve script:\n\n\nErrors reported:\n\n"));
        // Markup in either text is shown as written, never taken as HTML.
        warning.setErrors(QStringLiteral("redirect \"<a@b.org>\";\nkeep;"), QStringLiteral("Cannot find item \"<b>\" & more"));
        QCOMPARE(detailsShown(warning), QStringLiteral("Sieve script:\nredirect \"<a@b.org>\";\nkeep;\n\nErrors reported:\nCannot find item \"<b>\" & more\n"));
    }

    void saveAsWritesWhatIsShown()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("log.txt"));
        QString caption;
        ZModalAnswerer::install([&](const ZModalAnswerer::Question &question) -> std::optional<QVariant> {
            caption = question.title;
            // The returned path plays the part of the file name chosen in the save dialog.
            return path;
        });
        SieveScriptParsingErrorDialog dialog;
        dialog.setError(QStringLiteral("if <x>"), QStringLiteral("one"));
        dialog.findChild<QPushButton *>(QStringLiteral("saveas"))->click();
        ZSieveTest::TestEnvironment::installRefusingAnswerer();
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(file.readAll()), QStringLiteral("Sieve script:\nif <x>\n\nErrors reported:\none\n"));
        QCOMPARE(caption, QStringLiteral("Save Log To File"));
    }
};

ZSIEVE_TEST_GUI_MAIN(SieveEditorWarningTest)
#include "tst_sieveeditorwarning.moc"
