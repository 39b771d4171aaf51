/*
 * Checks the dialog for editing a Sieve template: when its OK button is enabled, how it looks for
 * a built-in template, and that Return in the name field does not close it. The tests reach the
 * inner widgets with findChild(), so they depend on the object name "templatename" and on the
 * widget types.
 */
#include "ztestmain.h"

#include <QSignalSpy>

#include <sievetemplateeditdialog.h>
#include <sievetextedit.h>

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>

using ZSieveUi::SieveTemplateEditDialog;

class SieveTemplateEditDialogTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void okNeedsANameAndAScript_data();
    void okNeedsANameAndAScript();
    void builtInTemplateIsReadOnly();
    void returnInTheNameDoesNotAccept();
};

void SieveTemplateEditDialogTest::okNeedsANameAndAScript_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("both") << QStringLiteral("Mine") << QStringLiteral("keep;") << true;
    // Spaces alone do not count as a name, yet templateName() must return them untrimmed.
    QTest::newRow("blank name") << QStringLiteral("   ") << QStringLiteral("keep;") << false;
    QTest::newRow("empty script") << QStringLiteral("Mine") << QString() << false;
    QTest::newRow("neither") << QString() << QString() << false;
}

void SieveTemplateEditDialogTest::okNeedsANameAndAScript()
{
    QFETCH(QString, name);
    QFETCH(QString, script);
    QFETCH(bool, enabled);
    SieveTemplateEditDialog dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Template"));
    QPushButton *ok = dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
    // A new dialog has neither name nor script, so OK starts disabled and the setters have to
    // update it.
    QVERIFY(!ok->isEnabled());
    dialog.setTemplateName(name);
    dialog.setScript(script);
    QCOMPARE(ok->isEnabled(), enabled);
    QCOMPARE(dialog.templateName(), name);
    QCOMPARE(dialog.script(), script);
}

void SieveTemplateEditDialogTest::builtInTemplateIsReadOnly()
{
    SieveTemplateEditDialog dialog(nullptr, true);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Default template"));
    auto box = dialog.findChild<QDialogButtonBox *>();
    QCOMPARE(box->buttons().size(), 1);
    QVERIFY(box->button(QDialogButtonBox::Close));
    QVERIFY(dialog.findChild<QLineEdit *>(QStringLiteral("templatename"))->isReadOnly());
    auto edit = dialog.findChild<ZSieveUi::SieveTextEdit *>();
    QVERIFY(edit->isReadOnly());
}

void SieveTemplateEditDialogTest::returnInTheNameDoesNotAccept()
{
    SieveTemplateEditDialog dialog;
    dialog.show();
    // With both fields filled OK is enabled; otherwise Return could fail to accept for that reason
    // alone and the test would prove nothing.
    dialog.setTemplateName(QStringLiteral("Mine"));
    dialog.setScript(QStringLiteral("keep;"));
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    QTest::keyClick(dialog.findChild<QLineEdit *>(QStringLiteral("templatename")), Qt::Key_Return);
    QCOMPARE(accepted.count(), 0);
    QVERIFY(dialog.isVisible());
}

ZSIEVE_TEST_GUI_MAIN(SieveTemplateEditDialogTest)
#include "tst_sievetemplateeditdialog.moc"
