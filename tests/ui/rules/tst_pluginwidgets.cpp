#include "logcapture.h"
#include "scripttextutil.h"
#include "widgets/fallbackwidgets_p.h"
#include "widgets/lineeditvalidator.h"
#include "ztestmain.h"

#include <QCompleter>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace ZSieveUi;

namespace
{
// The plug-in folder is on the search path only while the object lives.
struct PluginsInstalled {
    PluginsInstalled()
    {
        QCoreApplication::addLibraryPath(QStringLiteral(ZSIEVE_TEST_PLUGIN_DIR));
    }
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
        const PluginsInstalled installed;
        ZSieveTest::LogCapture log(u"zsieve.*=true\ndefault.warning=true"_s);
        std::unique_ptr<AbstractMoveImapFolderWidget> folder(ScriptTextUtil::makeFolderSelector());
        QCOMPARE(folder->objectName(), u"pluginfolderwidget"_s);
        QVERIFY(!qobject_cast<MoveImapFolderWidget *>(folder.get()));
        QCOMPARE(folder->parent(), nullptr);
        folder->setText(u"INBOX/x"_s);
        QCOMPARE(folder->text(), u"INBOX/x"_s);

        std::unique_ptr<AbstractSelectEmailLineEdit> address(ScriptTextUtil::makeAddressEdit());
        QVERIFY(qobject_cast<AddressLineEdit *>(address.get()));
        QVERIFY2(log.contains(u"wrong-type plug-in object deleted"_s), qPrintable(log.text()));
        QVERIFY2(log.contains(u"could not instantiate plug-in"_s), qPrintable(log.text()));

        // Each call loads anew and makes a new object.
        std::unique_ptr<AbstractMoveImapFolderWidget> again(ScriptTextUtil::makeFolderSelector());
        QVERIFY(again.get() != folder.get());
        QCOMPARE(again->objectName(), u"pluginfolderwidget"_s);
    }

    void addressValidity_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("no at sign") << u"someone"_s << false;
        QTest::newRow("address") << u"someone@example.org"_s << true;
    }
    void addressValidity()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        AddressLineEdit edit;
        auto *lineEdit = edit.findChild<QLineEdit *>();
        QVERIFY(lineEdit);
        QVERIFY(lineEdit->isClearButtonEnabled());
        QCOMPARE(lineEdit->placeholderText(), u"Define Email Address…"_s);
        // A new, empty edit shows the error background at once.
        QVERIFY(lineEdit->styleSheet().startsWith(u"QLineEdit{ background-color:#"_s));
        QSignalSpy changed(&edit, &AbstractSelectEmailLineEdit::valueChanged);
        edit.setText(text);
        QCOMPARE(edit.text(), text);
        QCOMPARE(edit.isValid(), valid);
        QCOMPARE(lineEdit->styleSheet().isEmpty(), valid);
        QCOMPARE(changed.count(), text.isEmpty() ? 0 : 1);
        QVERIFY(!edit.multiSelection());
        edit.setMultiSelection(true);
        QVERIFY(edit.multiSelection());
    }

    void folderAndRegexpEdits()
    {
        MoveImapFolderWidget folder;
        auto *folderLine = folder.findChild<QLineEdit *>(u"lineedit"_s);
        QVERIFY(folderLine);
        QCOMPARE(folderLine->placeholderText(), u"Define Folder"_s);
        QSignalSpy folderChanged(&folder, &AbstractMoveImapFolderWidget::textChanged);
        folder.setText(u"INBOX"_s);
        QCOMPARE(folder.text(), u"INBOX"_s);
        QCOMPARE(folderChanged.count(), 1);

        RegexpEditorLineEdit regexp;
        auto *regexpLine = regexp.findChild<QLineEdit *>(u"lineedit"_s);
        QVERIFY(regexpLine);
        QSignalSpy regexpChanged(&regexp, &AbstractRegexpEditorLineEdit::textChanged);
        regexp.setCode(u"^a.*\\d"_s);
        regexp.setRegexpMode(true);
        QCOMPARE(regexp.code(), u"^a.*\\d"_s);
        QCOMPARE(regexpChanged.count(), 1);
        regexp.setPlaceholderText(u"p"_s);
        regexp.setClearButtonEnabled(true);
        QCOMPARE(regexpLine->placeholderText(), u"p"_s);
        QVERIFY(regexpLine->isClearButtonEnabled());
    }

    void validatorRefusesQuotes()
    {
        LineEditValidator edit;
        edit.show();
        QTest::keyClicks(&edit, u"a\"b"_s);
        QCOMPARE(edit.text(), u"ab"_s);
        QVERIFY(!edit.setValidationPattern(u"(unclosed"_s));
        QTest::keyClicks(&edit, u"\""_s);
        QCOMPARE(edit.text(), u"ab"_s);
        QVERIFY(edit.setValidationPattern(u"^[a-z]*$"_s));
        QTest::keyClicks(&edit, u"\"c1"_s);
        QCOMPARE(edit.text(), u"abc"_s);
    }

    void includeFileCompletesAnyCase()
    {
        IncludeFileLineEdit edit;
        edit.setListOfIncludeFile({u"Vacation"_s, u"filters"_s});
        auto *completer = edit.findChild<QCompleter *>(u"completer"_s);
        QVERIFY(completer);
        QCOMPARE(edit.completer(), completer);
        completer->setCompletionPrefix(u"vAC"_s);
        QCOMPARE(completer->currentCompletion(), u"Vacation"_s);
        completer->setCompletionPrefix(u"FIL"_s);
        QCOMPARE(completer->currentCompletion(), u"filters"_s);
    }
};

ZSIEVE_TEST_GUI_MAIN(PluginWidgetsTest)
#include "tst_pluginwidgets.moc"
