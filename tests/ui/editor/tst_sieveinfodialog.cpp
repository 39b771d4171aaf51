/*
 * Checks the dialog that shows what a Sieve server announces, by filling it through
 * setServerCapabilities and reading its text view back. The data table pairs each capability list
 * with the text expected on screen, and the HTML behind that text is checked as well. The other
 * test closes one dialog and opens a second to see that its size carries over. The widgets are
 * looked up by object name, so renaming them in the dialog breaks these tests.
 */
#include "ztestmain.h"

#include <sieveinfodialog.h>

#include <QDialogButtonBox>
#include <QTextEdit>

using ZSieveUi::SieveInfoDialog;

class SieveInfoDialogTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void listsTheCapabilities_data();
    void listsTheCapabilities();
    void keepsItsSize();
};

void SieveInfoDialogTest::listsTheCapabilities_data()
{
    QTest::addColumn<QStringList>("capabilities");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << QStringList() << QStringLiteral("Sieve server supports:");
    QTest::newRow("in announced order") << QStringList{QStringLiteral("fileinto"), QStringLiteral("body"), QStringLiteral("date")}
                                        << QStringLiteral("Sieve server supports:\nfileinto\nbody\ndate");
    // A server's words are text: markup in them shows as written and hides nothing.
    QTest::newRow("markup from the server") << QStringList{QStringLiteral("<b>x</b><img src=\"http://127.0.0.1/\">"), QStringLiteral("a&amp;b")}
                                            << QStringLiteral("Sieve server supports:\n<b>x</b><img src=\"http://127.0.0.1/\">\na&amp;b");
}

void SieveInfoDialogTest::listsTheCapabilities()
{
    QFETCH(QStringList, capabilities);
    QFETCH(QString, text);
    SieveInfoDialog dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Sieve Server Support"));
    QVERIFY(dialog.findChild<QWidget *>(QStringLiteral("mSieveInfoWidget")));
    auto box = dialog.findChild<QDialogButtonBox *>(QStringLiteral("button"));
    QCOMPARE(box->standardButtons(), QDialogButtonBox::Close);
    // A second call has to replace the first list: if it appended, this word would turn up in the
    // text compared below.
    dialog.setServerCapabilities({QStringLiteral("replaced")});
    dialog.setServerCapabilities(capabilities);
    auto view = dialog.findChild<QTextEdit *>();
    QVERIFY(view->isReadOnly());
    QCOMPARE(view->toPlainText().replace(QChar::ParagraphSeparator, QLatin1Char('\n')).trimmed(), text);
    QCOMPARE(view->toHtml().count(QStringLiteral("<li")), capabilities.size());
    // Escaped text keeps no literal image tag in the HTML, so finding one would mean the server's
    // words were parsed as markup.
    QVERIFY(!view->toHtml().contains(QStringLiteral("<img")));
}

void SieveInfoDialogTest::keepsItsSize()
{
    {
        // The block destroys the first dialog before the second is built, so 520 by 340 can only
        // come from a stored size.
        SieveInfoDialog dialog;
        QCOMPARE(dialog.size(), QSize(400, 300));
        dialog.resize(520, 340);
        dialog.show();
        dialog.reject();
    }
    SieveInfoDialog again;
    QCOMPARE(again.size(), QSize(520, 340));
}

ZSIEVE_TEST_MAIN_IMPL(QApplication, SieveInfoDialogTest)
#include "tst_sieveinfodialog.moc"
