/*
 * Triggers the entries of the share menu by their text and checks where the data ends up: in a
 * file, on the clipboard or in a mailto: URL. FixedShare supplies the bytes a test has set,
 * ZModalAnswerer replies in place of the file dialog, and MailCatcher receives the URL in place of
 * a mail program. The outcome is read from the shareSuccess and shareError signals, so the spies
 * are set up before an entry is triggered.
 */
#include "ztestmain.h"

#include <sendalmenuwidget.h>
#include <zmodalanswerer.h>

#include <QAction>
#include <QClipboard>
#include <QDesktopServices>
#include <QFile>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QWidget>

namespace
{
class FixedShare : public MoskCommon::SendalMenuWidget
{
public:
    using MoskCommon::SendalMenuWidget::SendalMenuWidget;
    QByteArray data;

protected:
    QByteArray shareData() const override
    {
        return data;
    }
};

// Takes the mailto: URLs the share menu hands to the desktop.
class MailCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public Q_SLOTS:
    // QDesktopServices calls this by the name given to setUrlHandler(), so it has to stay a slot
    // called "open" that takes one QUrl.
    void open(const QUrl &url)
    {
        urls << url;
    }
};

// Compares the whole text, in which "…" is a single character and not three dots. Gives nullptr if
// no entry matches.
QAction *service(const QMenu *menu, const QString &text)
{
    const QList<QAction *> actions = menu->actions();
    for (QAction *action : actions) {
        if (action->text() == text) {
            return action;
        }
    }
    return nullptr;
}

// Contains what a URL or a wrong encoding could spoil: quotes, line breaks, umlauts, "&", "?" and
// "=".
const QByteArray script = "require \"fileinto\";\n# Grüße & more?to=x@example.org\nfileinto \"Ä\";\n";
}

class SendalMenuWidgetTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void savesToAFile();
    void unwritableFileIsAnError();
    void copiesToTheClipboard();
    void sendsByMailAsOneBody();
};

void SendalMenuWidgetTest::savesToAFile()
{
    QWidget parent;
    FixedShare share(&parent);
    share.data = script;
    QTemporaryDir directory;
    const QString target = directory.filePath(QStringLiteral("shared.siv"));
    ZModalAnswerer::install([target](const ZModalAnswerer::Question &) -> std::optional<QVariant> {
        return target;
    });
    QSignalSpy success(&share, &FixedShare::shareSuccess);
    service(share.menu(), QStringLiteral("Save to File…"))->trigger();
    // Comes before the checks, because a failed one returns at once and would leave this test's
    // answerer installed for the next.
    ZSieveTest::TestEnvironment::installRefusingAnswerer();
    QCOMPARE(success.count(), 1);
    // The signal carries the file's URL, not its plain path.
    QCOMPARE(success.first().first().toString(), QUrl::fromLocalFile(target).toString());
    QFile saved(target);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), script);
}

void SendalMenuWidgetTest::unwritableFileIsAnError()
{
    FixedShare share(nullptr);
    share.data = script;
    ZModalAnswerer::install([](const ZModalAnswerer::Question &) -> std::optional<QVariant> {
        // The folder is missing, so the file cannot be created even by root, whom a read-only
        // folder would not stop.
        return QStringLiteral("/nonexistent/folder/shared.siv");
    });
    QSignalSpy success(&share, &FixedShare::shareSuccess);
    QSignalSpy error(&share, &FixedShare::shareError);
    service(share.menu(), QStringLiteral("Save to File…"))->trigger();
    ZSieveTest::TestEnvironment::installRefusingAnswerer();
    QCOMPARE(success.count(), 0);
    QCOMPARE(error.count(), 1);
    QVERIFY(error.first().first().toString().contains(QStringLiteral("/nonexistent/folder/shared.siv")));
}

void SendalMenuWidgetTest::copiesToTheClipboard()
{
    FixedShare share(nullptr);
    share.data = script;
    QSignalSpy success(&share, &FixedShare::shareSuccess);
    service(share.menu(), QStringLiteral("Copy to Clipboard"))->trigger();
    QCOMPARE(QApplication::clipboard()->text(), QString::fromUtf8(script));
    QCOMPARE(success.count(), 1);
}

void SendalMenuWidgetTest::sendsByMailAsOneBody()
{
    MailCatcher catcher;
    // Has to be registered before the entry is triggered, or the URL would go to the desktop's own
    // mail program.
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &catcher, "open");
    FixedShare share(nullptr);
    share.data = script;
    QSignalSpy success(&share, &FixedShare::shareSuccess);
    service(share.menu(), QStringLiteral("Send by Email…"))->trigger();
    QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
    QCOMPARE(catcher.urls.size(), 1);
    const QUrl url = catcher.urls.first();
    QCOMPARE(url.scheme(), QStringLiteral("mailto"));
    // The path of a mailto: URL holds the recipients; none may be filled in.
    QVERIFY(url.path().isEmpty());
    // The script's own "&" and "?to=" stay inside the body: no recipient or header comes from it.
    const QUrlQuery query(url);
    // A bare "&" from the script would start a second item here, with the key " more?to".
    QCOMPARE(query.queryItems().size(), 1);
    // Full decoding turns the percent escapes back into line breaks, quotes and umlauts before the
    // comparison.
    QCOMPARE(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded), QString::fromUtf8(script));
    QCOMPARE(success.count(), 1);
}

ZSIEVE_TEST_MAIN_IMPL(QApplication, SendalMenuWidgetTest)
#include "tst_sendalmenuwidget.moc"
