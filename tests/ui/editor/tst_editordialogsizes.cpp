/*
 * Checks that three dialogs open at their default size when no state is stored and at the last
 * chosen size afterwards. Each row's name does double duty: makeDialog builds the dialog from it,
 * and the test looks for the stored size in the settings group of the same name. The first dialog
 * is destroyed before the state file is read, and a second one then shows that the size comes
 * back.
 */
#include "ztestmain.h"

#include <parsingresultdialog.h>
#include <sieveeditor.h>
#include <sievetemplateeditdialog.h>
#include <zwindowstatesaver.h>

#include <QFile>
#include <QSettings>

#include <memory>

namespace
{
std::unique_ptr<QDialog> makeDialog(const QString &name)
{
    if (name == QStringLiteral("ParsingResultDialog")) {
        return std::make_unique<ZSieveUi::ParsingResultDialog>();
    }
    if (name == QStringLiteral("SieveEditor")) {
        return std::make_unique<ZSieveUi::SieveEditor>();
    }
    // Any name other than the two above gives the template dialog.
    return std::make_unique<ZSieveUi::SieveTemplateEditDialog>();
}
}

class EditorDialogSizesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sizeIsKeptInTheStateConfiguration_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("defaultSize");
        QTest::newRow("parse result") << QStringLiteral("ParsingResultDialog") << QSize(800, 600);
        QTest::newRow("template") << QStringLiteral("SieveTemplateEditDialog") << QSize(600, 400);
        QTest::newRow("editor") << QStringLiteral("SieveEditor") << QSize(800, 600);
    }

    // One state configuration for the whole library: the dialogs' sizes sit beside every other
    // window's.
    void sizeIsKeptInTheStateConfiguration()
    {
        QFETCH(QString, name);
        QFETCH(QSize, defaultSize);

        // A size stored by an earlier run would be restored and break the check of the default.
        QFile::remove(ZWindowStateSaver::stateConfigFile());
        // Differs from the default in both directions, so a restored size cannot pass for it:
        // 800x600 becomes 750x560, and 600x400 becomes 550x360.
        const QSize chosen = defaultSize - QSize(50, 40);
        {
            std::unique_ptr<QDialog> dialog = makeDialog(name);
            QCOMPARE(dialog->size(), defaultSize);
            dialog->show();
            dialog->resize(chosen);
            dialog->hide();
        }
        QSettings state(ZWindowStateSaver::stateConfigFile(), QSettings::IniFormat);
        QCOMPARE(state.value(name + QStringLiteral("/Size")).toSize(), chosen);
        // This dialog is never shown, so its size must already be set by the constructor.
        QCOMPARE(makeDialog(name)->size(), chosen);
    }
};

ZSIEVE_TEST_GUI_MAIN(EditorDialogSizesTest)
#include "tst_editordialogsizes.moc"
