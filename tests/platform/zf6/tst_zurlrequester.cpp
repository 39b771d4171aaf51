/*
 * Checks how a ZUrlRequester turns the text in its line edit into a QUrl, and how its button fills
 * the field from a file question. The question is answered by a function installed through
 * ZModalAnswerer, so the test decides what the user would have picked. That function outlasts a
 * single call, so the button test swaps it for the refusing one before it ends.
 */
#include "ztestmain.h"

#include <zmodalanswerer.h>
#include <zurlrequester.h>

#include <QLineEdit>
#include <QSignalSpy>
#include <QToolButton>

class ZUrlRequesterTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void readsTheTypedText_data();
    void readsTheTypedText();
    void buttonAsksForAFile();
};

void ZUrlRequesterTest::readsTheTypedText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QUrl>("url");
    QTest::newRow("empty") << QString() << QUrl();
    // The blank and the "#" must stay part of the path; read as a URL, "#1.eml" would become the
    // fragment.
    QTest::newRow("absolute path") << QStringLiteral("/tmp/mail #1.eml") << QUrl::fromLocalFile(QStringLiteral("/tmp/mail #1.eml"));
    // The blanks are dropped for url() but must still be there in text(), which is compared with
    // the untouched input.
    QTest::newRow("blanks around a path") << QStringLiteral("  /tmp/m.eml ") << QUrl::fromLocalFile(QStringLiteral("/tmp/m.eml"));
    QTest::newRow("file url") << QStringLiteral("file:///tmp/m.eml") << QUrl::fromLocalFile(QStringLiteral("/tmp/m.eml"));
    QTest::newRow("remote url") << QStringLiteral("https://example.org/m.eml") << QUrl(QStringLiteral("https://example.org/m.eml"));
}

void ZUrlRequesterTest::readsTheTypedText()
{
    QFETCH(QString, text);
    QFETCH(QUrl, url);
    ZUrlRequester requester;
    QSignalSpy changed(&requester, &ZUrlRequester::textChanged);
    requester.lineEdit()->setText(text);
    QCOMPARE(requester.url(), url);
    QCOMPARE(requester.text(), text);
    // Setting an empty text on a new, empty field changes nothing, so no signal is due; any other
    // row changes the field once.
    QCOMPARE(changed.count(), text.isEmpty() ? 0 : 1);
}

void ZUrlRequesterTest::buttonAsksForAFile()
{
    ZUrlRequester requester;
    requester.setNameFilter(QStringLiteral("Mails (*.eml)"));
    QString askedFilter;
    ZModalAnswerer::install([&askedFilter](const ZModalAnswerer::Question &question) -> std::optional<QVariant> {
        askedFilter = question.details.value(QStringLiteral("filter")).toString();
        // A path is given for mode "open" alone; with another mode the reply is an empty QVariant,
        // as for a cancelled question, and the checks below fail.
        return question.details.value(QStringLiteral("mode")) == QStringLiteral("open") ? QVariant(QStringLiteral("/srv/mail.eml")) : QVariant();
    });
    QSignalSpy selected(&requester, &ZUrlRequester::urlSelected);
    requester.button()->click();
    QCOMPARE(askedFilter, QStringLiteral("Mails (*.eml)"));
    QCOMPARE(selected.count(), 1);
    QCOMPARE(requester.url(), QUrl::fromLocalFile(QStringLiteral("/srv/mail.eml")));

    // Cancelled: the field keeps what it had.
    ZModalAnswerer::install([](const ZModalAnswerer::Question &) -> std::optional<QVariant> {
        return QVariant();
    });
    requester.button()->click();
    // Done before the comparisons, because a failing QCOMPARE leaves the method at once.
    ZSieveTest::TestEnvironment::installRefusingAnswerer();
    QCOMPARE(selected.count(), 1);
    QCOMPARE(requester.text(), QStringLiteral("/srv/mail.eml"));
}

ZSIEVE_TEST_MAIN_IMPL(QApplication, ZUrlRequesterTest)
#include "tst_zurlrequester.moc"
