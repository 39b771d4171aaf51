/*
 * Tests a client that posts a prompt to a text generator over HTTP and receives the answer piece
 * by piece, first through the manager and then through the quick ask dialog. Loopback servers play
 * the other side: one streams prepared answers, one stays silent, and a port that was just closed
 * stands for a server that is down. askAndWait turns the signals of a reply into a plain Outcome,
 * so that a test can compare the result in one go. An answer counts as finished only after a
 * record with done set to true; other endings must give an error.
 */
#include "loopbackhttpserver.h"
#include "ztestmain.h"

#include <textautogeneratemanager.h>
#include <textautogeneratequickaskdialog.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTcpServer>

using namespace ScribaAutoGenerate;
using ZSieveTest::LoopbackHttpServer;

namespace
{
// Upper limit in milliseconds for one answer; a reply that ends sooner ends the wait.
constexpr int networkWait = 10000;

// Builds the answer as one JSON object per line, each in its own chunk. Leaving out done gives a
// stream that stops without its closing record, and hangUp tells the server to break the
// connection.
LoopbackHttpServer::Response streamed(const QList<QByteArray> &pieces, bool done, bool hangUp = false)
{
    LoopbackHttpServer::Response response;
    response.contentType = "application/x-ndjson";
    for (const QByteArray &piece : pieces) {
        response.chunks.append(QJsonDocument(QJsonObject{{QStringLiteral("response"), QString::fromUtf8(piece)}, {QStringLiteral("done"), false}})
                                   .toJson(QJsonDocument::Compact)
                               + '\n');
    }
    if (done) {
        response.chunks.append("{\"response\":\"\",\"done\":true}\n");
    }
    response.hangUp = hangUp;
    return response;
}

// A loopback port nobody listens on.
quint16 closedPort()
{
    QTcpServer server;
    // Port 0 lets the system choose a free port. The number has to be read before close, because a
    // closed server reports 0.
    server.listen(QHostAddress::LocalHost, 0);
    const quint16 port = server.serverPort();
    server.close();
    return port;
}

// The text is copied from the reply at each piece, so it shows whether the reply's own sum agrees
// with the pieces it sent out.
struct Outcome {
    QStringList pieces;
    QString text;
    bool finished = false;
    QString error;
};

Outcome askAndWait(TextAutoGenerateManager &manager, const QString &prompt)
{
    Outcome outcome;
    // The signals are connected only after ask returns, so the reply has to report from the event
    // loop; anything emitted inside ask would be missed.
    TextAutoGenerateReply *reply = manager.ask(prompt);
    bool ended = false;
    QObject::connect(reply, &TextAutoGenerateReply::textReceived, [&](const QString &piece) {
        outcome.pieces.append(piece);
        outcome.text = reply->text();
    });
    QObject::connect(reply, &TextAutoGenerateReply::finished, [&] {
        outcome.finished = true;
        ended = true;
    });
    QObject::connect(reply, &TextAutoGenerateReply::errorOccurred, [&](const QString &message) {
        outcome.error = message;
        ended = true;
    });
    // Runs the event loop until either ending arrives. On a timeout the error gets a text that no
    // test expects, so the comparison in the caller fails instead of the test hanging.
    if (!QTest::qWaitFor([&] {
            return ended;
        }, networkWait)) {
        outcome.error = QStringLiteral("no end within the wait");
    }
    return outcome;
}
}

class TextAutoGenerateManagerTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void defaultsToTheLocalEndpoint();
    void onlyWebUrlsAreTaken_data();
    void onlyWebUrlsAreTaken();
    void answers_data();
    void answers();
    void anEndpointThatIsDown();
    void anEndpointThatStaysSilent();
    void quickAskDialogStreamsTheAnswer();
    void quickAskDialogWhenNothingAnswers();
};

void TextAutoGenerateManagerTest::defaultsToTheLocalEndpoint()
{
    TextAutoGenerateManager manager;
    // Holds only while no other address has been saved, since a new manager starts from the stored
    // settings, as the second half of this test shows.
    QCOMPARE(manager.serverUrl(), QUrl(QStringLiteral("http://127.0.0.1:11434")));
    manager.setServerUrl(QUrl(QStringLiteral("http://127.0.0.1:8080")));
    manager.setModel(QStringLiteral("small"));
    manager.save();
    TextAutoGenerateManager again;
    QCOMPARE(again.serverUrl(), QUrl(QStringLiteral("http://127.0.0.1:8080")));
    QCOMPARE(again.model(), QStringLiteral("small"));
}

void TextAutoGenerateManagerTest::onlyWebUrlsAreTaken_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<bool>("taken");
    QTest::newRow("http") << QUrl(QStringLiteral("http://127.0.0.1:1234")) << true;
    QTest::newRow("https") << QUrl(QStringLiteral("https://localhost")) << true;
    QTest::newRow("file") << QUrl(QStringLiteral("file:///run/socket")) << false;
    // The scheme is right but there is no host, so checking the scheme alone would let this one
    // through.
    QTest::newRow("no host") << QUrl(QStringLiteral("http:")) << false;
}

void TextAutoGenerateManagerTest::onlyWebUrlsAreTaken()
{
    QFETCH(QUrl, url);
    QFETCH(bool, taken);
    TextAutoGenerateManager manager;
    // Read from the manager and not written out, so the refused rows hold whatever address the
    // stored settings supply.
    const QUrl before = manager.serverUrl();
    QCOMPARE(manager.setServerUrl(url), taken);
    QCOMPARE(manager.serverUrl(), taken ? url : before);
}

void TextAutoGenerateManagerTest::answers_data()
{
    QTest::addColumn<LoopbackHttpServer::Response>("response");
    QTest::addColumn<QStringList>("pieces");
    QTest::addColumn<bool>("finished");
    QTest::addColumn<QString>("error");

    QTest::newRow("streamed") << streamed({"Hel", "lo, ", "world"}, true) << QStringList{QStringLiteral("Hel"), QStringLiteral("lo, "), QStringLiteral("world")}
                              << true << QString();
    // The pieces that arrived before the break are still delivered, but the answer ends with an
    // error and not as finished.
    QTest::newRow("hangs up midway") << streamed({"Hel", "lo"}, false, true) << QStringList{QStringLiteral("Hel"), QStringLiteral("lo")} << false
                                     << QStringLiteral("The answer of the text generator broke off.");
    // Here the HTTP response ends in the normal way; the missing done record alone makes it a
    // broken answer.
    QTest::newRow("ends without done") << streamed({"Hel"}, false) << QStringList{QStringLiteral("Hel")} << false
                                       << QStringLiteral("The answer of the text generator broke off.");
    // The body carries an error object, so its message is expected in the report. The next
    // response is plain text without one, and there the HTTP status is expected instead.
    LoopbackHttpServer::Response refused{404, "application/json", {"{\"error\":\"model not found\"}"}};
    QTest::newRow("error object") << refused << QStringList{} << false << QStringLiteral("The text generator reports: model not found");
    LoopbackHttpServer::Response broken{500, "text/plain", {"oops"}};
    QTest::newRow("server error") << broken << QStringList{} << false << QStringLiteral("HTTP status 500");
}

void TextAutoGenerateManagerTest::answers()
{
    QFETCH(LoopbackHttpServer::Response, response);
    QFETCH(QStringList, pieces);
    QFETCH(bool, finished);
    QFETCH(QString, error);

    LoopbackHttpServer server;
    QVERIFY(server.listen());
    server.route("/api/generate", response);
    TextAutoGenerateManager manager;
    // The address has no path, so the manager itself has to add /api/generate, the one route the
    // server knows.
    QVERIFY(manager.setServerUrl(server.url(QString())));
    manager.setModel(QStringLiteral("tiny"));
    const Outcome outcome = askAndWait(manager, QStringLiteral("Explain keep;"));
    QCOMPARE(outcome.pieces, pieces);
    // For the two refused rows the list is empty, and so is the joined text it is compared with.
    QCOMPARE(outcome.text, pieces.join(QString()));
    QCOMPARE(outcome.finished, finished);
    // An empty expectation means there must be no error at all. Otherwise the text need only
    // contain the expected part, such as "HTTP status 500".
    QVERIFY2(error.isEmpty() ? outcome.error.isEmpty() : outcome.error.contains(error), qPrintable(outcome.error));

    // A broken or refused answer must not lead to a second attempt.
    QCOMPARE(server.requests().size(), 1);
    const LoopbackHttpServer::Request request = server.requests().first();
    QCOMPARE(request.method, QByteArray("POST"));
    const QJsonObject body = QJsonDocument::fromJson(request.body).object();
    QCOMPARE(body.value(QStringLiteral("model")).toString(), QStringLiteral("tiny"));
    QCOMPARE(body.value(QStringLiteral("prompt")).toString(), QStringLiteral("Explain keep;"));
    QCOMPARE(body.value(QStringLiteral("stream")).toBool(), true);
}

void TextAutoGenerateManagerTest::anEndpointThatIsDown()
{
    TextAutoGenerateManager manager;
    QUrl url(QStringLiteral("http://127.0.0.1"));
    url.setPort(closedPort());
    QVERIFY(manager.setServerUrl(url));
    const Outcome outcome = askAndWait(manager, QStringLiteral("Hello?"));
    QVERIFY(!outcome.finished);
    // The message names the address with its port, so it is put together from the same url.
    QCOMPARE(outcome.error, QStringLiteral("The text generator at %1 does not answer.").arg(url.toDisplayString()));
}

void TextAutoGenerateManagerTest::anEndpointThatStaysSilent()
{
    // Takes the connection (the kernel accepts it) and never answers.
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
    TextAutoGenerateManager manager;
    QCOMPARE(manager.silenceTimeout(), TextAutoGenerateManager::defaultSilenceTimeout);
    // Set before asking and far below networkWait, so it is the manager's own timeout that ends
    // the reply: 300 ms against 10000.
    manager.setSilenceTimeout(std::chrono::milliseconds(300));
    QUrl url(QStringLiteral("http://127.0.0.1"));
    url.setPort(silent.serverPort());
    QVERIFY(manager.setServerUrl(url));
    const Outcome outcome = askAndWait(manager, QStringLiteral("Hello?"));
    QVERIFY(!outcome.finished);
    // The same message as for a closed port: silence and refusal look alike to the user.
    QCOMPARE(outcome.error, QStringLiteral("The text generator at %1 does not answer.").arg(url.toDisplayString()));
}

void TextAutoGenerateManagerTest::quickAskDialogStreamsTheAnswer()
{
    LoopbackHttpServer server;
    QVERIFY(server.listen());
    server.route("/api/generate", streamed({"keep; ", "stores the mail."}, true));
    TextAutoGenerateManager manager;
    QVERIFY(manager.setServerUrl(server.url(QString())));
    // Declared after the manager whose pointer it gets, so it is destroyed first.
    TextAutoGenerateQuickAskDialog dialog(&manager);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Quick Ask"));
    dialog.show();
    QSignalSpy ended(&dialog, &TextAutoGenerateQuickAskDialog::answerEnded);
    dialog.setPrompt(QStringLiteral("What does keep do?"));
    dialog.ask();
    // Asking has to be under way as soon as ask returns. The end has to come later from the event
    // loop, because wait looks for a new signal and would miss one emitted inside ask.
    QVERIFY(dialog.isAsking());
    QVERIFY(ended.wait(networkWait));
    // The signal's argument is true for a complete answer and false for a failed one, as the next
    // test expects.
    QCOMPARE(ended.at(0).at(0).toBool(), true);
    QCOMPARE(dialog.answer(), QStringLiteral("keep; stores the mail."));
    QVERIFY(dialog.status().isEmpty());
}

void TextAutoGenerateManagerTest::quickAskDialogWhenNothingAnswers()
{
    TextAutoGenerateManager manager;
    QUrl url(QStringLiteral("http://127.0.0.1"));
    url.setPort(closedPort());
    QVERIFY(manager.setServerUrl(url));
    TextAutoGenerateQuickAskDialog dialog(&manager);
    dialog.setPrompt(QStringLiteral("Hello?"));
    QSignalSpy ended(&dialog, &TextAutoGenerateQuickAskDialog::answerEnded);
    dialog.ask();
    QVERIFY(ended.wait(networkWait));
    QCOMPARE(ended.at(0).at(0).toBool(), false);
    QVERIFY(dialog.status().contains(QStringLiteral("does not answer")));
    QVERIFY(dialog.answer().isEmpty());
    // The prompt stays in place after a failure, so the user can ask again without retyping it.
    QCOMPARE(dialog.prompt(), QStringLiteral("Hello?"));

    // Without a manager the dialog says there is nothing to ask.
    TextAutoGenerateQuickAskDialog none(nullptr);
    none.setPrompt(QStringLiteral("Hello?"));
    none.ask();
    // Nothing was started, so there is no signal to wait for and the status is already set when
    // ask returns.
    QVERIFY(!none.isAsking());
    QCOMPARE(none.status(), QStringLiteral("No text generator is set up."));
}

ZSIEVE_TEST_GUI_MAIN(TextAutoGenerateManagerTest)
#include "tst_textautogeneratemanager.moc"
