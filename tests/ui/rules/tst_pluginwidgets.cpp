/*
 * Checks the widgets behind the folder, address and regular expression inputs, both the built-in
 * ones and those a plug-in supplies. The factories in ScriptTextUtil look for a plug-in on each
 * call and otherwise return the built-in widget, so what they give depends on the library path at
 * that moment. A guard object adds the test plug-in folder for one test only. The other tests
 * drive the built-in line edits directly and compare text, signals and validity.
 */
#include "logcapture.h"
#include "scripttextutil.h"
#include "widgets/fallbackwidgets_p.h"
#include "widgets/lineeditvalidator.h"
#include "ztestmain.h"

#include <QCompleter>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace ZSieveUi;

namespace
{
// The plug-in folder is on the search path only while the object lives.
struct PluginsInstalled {
    PluginsInstalled()
    {
        QCoreApplication::addLibraryPath(QStringLiteral(ZSIEVE_TEST_PLUGIN_DIR));
    }
    // The path removed must be the one that was added, or later factory calls would still find the
    // plug-ins.
    ~PluginsInstalled()
    {
        QCoreApplication::removeLibraryPath(QStringLiteral(ZSIEVE_TEST_PLUGIN_DIR));
    }
};
}

class PluginWidgetsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void fallbacksWithoutPlugins()
    {
        // Called without a parent, the factory leaves ownership with the caller, hence the
        // unique_ptr. The regexp edit below gets a parent, which deletes it, so a raw pointer is
        // enough there.
        std::unique_ptr<AbstractMoveImapFolderWidget> folder(ScriptTextUtil::makeFolderSelector());
        std::unique_ptr<AbstractSelectEmailLineEdit> address(ScriptTextUtil::makeAddressEdit());
        QVERIFY(qobject_cast<MoveImapFolderWidget *>(folder.get()));
        QVERIFY(qobject_cast<AddressLineEdit *>(address.get()));
        QCOMPARE(folder->parent(), nullptr);
        QCOMPARE(address->parent(), nullptr);
        QWidget parent;
        AbstractRegexpEditorLineEdit *regexp = ScriptTextUtil::makeRegexpEdit(&parent);
        QVERIFY(qobject_cast<RegexpEditorLineEdit *>(regexp));
        QCOMPARE(regexp->parent(), &parent);
    }

    // A plug-in of the right type is used; one of a wrong type is deleted, logged, and the
    // library's own widget stands in.
    void installedPlugins()
    {
        // This has to be a named object: a temporary would take the path away again at the end of
        // the line.
        const PluginsInstalled installed;
        // The capture must exist before the factories run, because the messages checked below are
        // logged while the address edit is being made.
        ZSieveTest::LogCapture log(QStringLiteral("zsieve.*=true\ndefault.warning=true"));
        std::unique_ptr<AbstractMoveImapFolderWidget> folder(ScriptTextUtil::makeFolderSelector());
        // The plug-in's class is unknown here, so its widget is recognised by object name and by
        // not being the built-in type.
        QCOMPARE(folder->objectName(), QStringLiteral("pluginfolderwidget"));
        QVERIFY(!qobject_cast<MoveImapFolderWidget *>(folder.get()));
        QCOMPARE(folder->parent(), nullptr);
        folder->setText(QStringLiteral("INBOX/x"));
        QCOMPARE(folder->text(), QStringLiteral("INBOX/x"));

        std::unique_ptr<AbstractSelectEmailLineEdit> address(ScriptTextUtil::makeAddressEdit());
        // The address plug-in makes an object of another type, so the caller still gets a usable
        // built-in edit and never sees a null pointer.
        QVERIFY(qobject_cast<AddressLineEdit *>(address.get()));
        QVERIFY2(log.contains(QStringLiteral("wrong-type plug-in object deleted")), qPrintable(log.text()));
        QVERIFY2(log.contains(QStringLiteral("could not instantiate plug-in")), qPrintable(log.text()));

        // Each call loads anew and makes a new object.
        std::unique_ptr<AbstractMoveImapFolderWidget> again(ScriptTextUtil::makeFolderSelector());
        // The first widget is still alive here, so different addresses really mean two objects; a
        // deleted one could have had its memory used again.
        QVERIFY(again.get() != folder.get());
        QCOMPARE(again->objectName(), QStringLiteral("pluginfolderwidget"));
    }

    void addressValidity_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        // Empty text counts as invalid, not as neutral.
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("no at sign") << QStringLiteral("someone") << false;
        QTest::newRow("address") << QStringLiteral("someone@example.org") << true;
    }
    void addressValidity()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        AddressLineEdit edit;
        auto *lineEdit = edit.findChild<QLineEdit *>();
        QVERIFY(lineEdit);
        QVERIFY(lineEdit->isClearButtonEnabled());
        QCOMPARE(lineEdit->placeholderText(), QStringLiteral("Define Email Address…"));
        // A new, empty edit shows the error background as soon as it appears.
        edit.show();
        // Only the start of the style is compared, so the test does not depend on the colour
        // itself.
        QVERIFY(lineEdit->styleSheet().startsWith(QStringLiteral("QLineEdit{ background-color:#")));
        // The spy starts after show(), so it counts only what setText() causes.
        QSignalSpy changed(&edit, &AbstractSelectEmailLineEdit::valueChanged);
        edit.setText(text);
        QCOMPARE(edit.text(), text);
        QCOMPARE(edit.isValid(), valid);
        QCOMPARE(lineEdit->styleSheet().isEmpty(), valid);
        // Setting empty text on an empty edit changes nothing and gives no signal; the other rows
        // give one.
        QCOMPARE(changed.count(), text.isEmpty() ? 0 : 1);

        // Filled before it is seen, as a loaded rule is: it appears with its text's verdict.
        AddressLineEdit filled;
        filled.setText(text);
        filled.show();
        QCOMPARE(filled.findChild<QLineEdit *>()->styleSheet().isEmpty(), valid);
        QVERIFY(!edit.multiSelection());
        edit.setMultiSelection(true);
        QVERIFY(edit.multiSelection());
    }

    void folderAndRegexpEdits()
    {
        MoveImapFolderWidget folder;
        // The inner edit is found by its object name, so renaming it in the widget breaks this
        // lookup.
        auto *folderLine = folder.findChild<QLineEdit *>(QStringLiteral("lineedit"));
        QVERIFY(folderLine);
        QCOMPARE(folderLine->placeholderText(), QStringLiteral("Define Folder"));
        QSignalSpy folderChanged(&folder, &AbstractMoveImapFolderWidget::textChanged);
        folder.setText(QStringLiteral("INBOX"));
        QCOMPARE(folder.text(), QStringLiteral("INBOX"));
        QCOMPARE(folderChanged.count(), 1);

        RegexpEditorLineEdit regexp;
        auto *regexpLine = regexp.findChild<QLineEdit *>(QStringLiteral("lineedit"));
        QVERIFY(regexpLine);
        QSignalSpy regexpChanged(&regexp, &AbstractRegexpEditorLineEdit::textChanged);
        regexp.setCode(QStringLiteral("^a.*\\d"));
        // Switching the mode must neither alter the text nor signal a change: the count of 1 below
        // comes from setCode() alone.
        regexp.setRegexpMode(true);
        QCOMPARE(regexp.code(), QStringLiteral("^a.*\\d"));
        QCOMPARE(regexpChanged.count(), 1);
        regexp.setPlaceholderText(QStringLiteral("p"));
        regexp.setClearButtonEnabled(true);
        QCOMPARE(regexpLine->placeholderText(), QStringLiteral("p"));
        QVERIFY(regexpLine->isClearButtonEnabled());
    }

    void validatorRefusesQuotes()
    {
        LineEditValidator edit;
        edit.show();
        // The keys arrive one at a time, so only the quote is refused and the letters around it
        // stay.
        QTest::keyClicks(&edit, QStringLiteral("a\"b"));
        QCOMPARE(edit.text(), QStringLiteral("ab"));
        // A pattern that does not compile is reported with false and the former one stays in
        // force, which the next quote shows by being refused.
        QVERIFY(!edit.setValidationPattern(QStringLiteral("(unclosed")));
        QTest::keyClicks(&edit, QStringLiteral("\""));
        QCOMPARE(edit.text(), QStringLiteral("ab"));
        QVERIFY(edit.setValidationPattern(QStringLiteral("^[a-z]*$")));
        // Of these three keys only c fits the new pattern; the quote and the digit are refused, so
        // ab becomes abc.
        QTest::keyClicks(&edit, QStringLiteral("\"c1"));
        QCOMPARE(edit.text(), QStringLiteral("abc"));
    }

    void includeFileCompletesAnyCase()
    {
        IncludeFileLineEdit edit;
        edit.setListOfIncludeFile({QStringLiteral("Vacation"), QStringLiteral("filters")});
        auto *completer = edit.findChild<QCompleter *>(QStringLiteral("completer"));
        QVERIFY(completer);
        QCOMPARE(edit.completer(), completer);
        // QCompleter matches case by default, so the edit has to turn that off. The completion
        // still comes back in the spelling of the list: vAC gives Vacation.
        completer->setCompletionPrefix(QStringLiteral("vAC"));
        QCOMPARE(completer->currentCompletion(), QStringLiteral("Vacation"));
        completer->setCompletionPrefix(QStringLiteral("FIL"));
        QCOMPARE(completer->currentCompletion(), QStringLiteral("filters"));
    }
};

ZSIEVE_TEST_GUI_MAIN(PluginWidgetsTest)
#include "tst_pluginwidgets.moc"
