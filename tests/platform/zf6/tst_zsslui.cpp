/*
 * Tests the record of a TLS handshake's errors and the question whether to accept them. Each
 * handshake is a real one with a local server whose certificate the client has no reason to trust;
 * it yields a record that is passed to askIgnoreSslErrors(). That function first looks for a
 * remembered rule and otherwise asks through the answerer, which records the question and takes
 * the next prepared reply. The server is shared by all tests, while rules, questions and replies
 * are cleared before each one.
 */
#include "fakesieveserver.h"
#include "zmodalanswerer.h"
#include "zsslerroruidata.h"
#include "zsslui.h"
#include "ztestmain.h"

#include <QMessageBox>
#include <QPushButton>
#include <QSslSocket>
#include <QTimer>

using ZSieveTest::FakeSieveServer;

// The TLS-error record taken from a real handshake with an untrusted certificate, and the
// question with its remembered rules.
class ZSslUiTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<FakeSieveServer> mServer;
    QList<ZModalAnswerer::Question> mAsked;
    // Used up from the front, one for each question. Once the list is empty every further question
    // gets an invalid QVariant, which counts as a refusal.
    QList<QVariant> mReplies;

    // Connects to the TLS server under the given host name and returns what the handshake left.
    ZSslErrorUiData handshake(const QString &host)
    {
        // Each handshake needs its own scripted connection, queued before the client connects.
        mServer->addConnection({FakeSieveServer::startTls()});
        QSslSocket socket;
        QList<QSslError> errors;
        // The errors must be ignored while this signal is being delivered, or the handshake is
        // broken off. They are collected first, because the record needs them although the
        // connection goes on.
        connect(&socket, &QSslSocket::sslErrors, &socket, [&](const QList<QSslError> &list) {
            errors += list;
            socket.ignoreSslErrors();
        });
        socket.connectToHostEncrypted(host, mServer->serverPort());
        // The server runs in this thread: wait in the event loop, not in the socket.
        if (!QTest::qWaitFor([&socket] {
                return socket.isEncrypted();
            }, 10000)) {
            qWarning("no TLS: %s", qPrintable(socket.errorString()));
        }
        // The record is built while the connection is still up. It outlives the socket, so it must
        // hold its own copies of the details.
        ZSslErrorUiData data(&socket, errors);
        socket.abort();
        return data;
    }

    void installAnswerer()
    {
        ZModalAnswerer::install([this](const ZModalAnswerer::Question &question) -> std::optional<QVariant> {
            mAsked << question;
            return mReplies.isEmpty() ? QVariant() : mReplies.takeFirst();
        });
    }

private Q_SLOTS:
    void initTestCase()
    {
        mServer = std::make_unique<FakeSieveServer>();
        QString error;
        // The certificate has to exist before the server starts taking connections that use it.
        QVERIFY2(mServer->makeCertificate(&error), qPrintable(error));
        QVERIFY(mServer->start());
    }

    // Runs before each test. Rules outlive a single question and would answer later ones silently,
    // and realQuestion() removes the answerer, so both are reset here.
    void init()
    {
        ZSslUi::forgetAllRules();
        mAsked.clear();
        mReplies.clear();
        installAnswerer();
    }

    void cleanupTestCase()
    {
        // The installed answerer refers to this object, so it is replaced before the object goes
        // away.
        ZSieveTest::TestEnvironment::installRefusingAnswerer();
        mServer.reset();
    }

    void recordFromTheHandshake()
    {
        const ZSslErrorUiData data = handshake(QStringLiteral("127.0.0.1"));
        QVERIFY(data.isEncrypted());
        QCOMPARE(data.host(), QStringLiteral("127.0.0.1"));
        QCOMPARE(data.ipAddress(), QStringLiteral("127.0.0.1"));
        QVERIFY(!data.certificateChain().isEmpty());
        // The server's own certificate comes first in the chain.
        QCOMPARE(data.certificateChain().constFirst(), mServer->certificate());
        QVERIFY(!data.errors().isEmpty());
        QVERIFY(data.usedBits() > 0);
        QVERIFY(!data.cipher().isEmpty());
        // It crosses threads in queued signals.
        const QVariant copy = QVariant::fromValue(data);
        QCOMPARE(copy.value<ZSslErrorUiData>().certificateChain(), data.certificateChain());
    }

    void neverAcceptsOnItsOwn_data()
    {
        QTest::addColumn<QVariant>("reply");
        QTest::newRow("no answer") << QVariant();
        QTest::newRow("refused") << QVariant(int(ZSslUi::Refuse));
        // A number that matches no choice must be treated like a refusal, never as consent.
        QTest::newRow("unknown choice") << QVariant(7);
    }

    void neverAcceptsOnItsOwn()
    {
        QFETCH(QVariant, reply);
        mReplies << reply;
        const ZSslErrorUiData data = handshake(QStringLiteral("127.0.0.1"));
        QVERIFY(!ZSslUi::askIgnoreSslErrors(data));
        QCOMPARE(mAsked.size(), 1);
        QCOMPARE(mAsked.constFirst().kind, ZModalAnswerer::Kind::SslErrorQuestion);
        QVERIFY(mAsked.constFirst().text.contains(QStringLiteral("127.0.0.1")));
        // A refusal must leave no accepting rule behind either.
        QVERIFY(!ZSslUi::hasAcceptingRule(data));
    }

    void onlyCertificateErrorsOfAnEncryptedConnection()
    {
        // Accepting replies are laid ready on purpose: if a question were asked after all, it
        // would be accepted and the checks would fail.
        mReplies << int(ZSslUi::AcceptOnce) << int(ZSslUi::AcceptOnce);
        // Nothing to judge: never encrypted.
        QSslSocket plain;
        // The record holds an error that could be asked about, but the socket never connected, so
        // the result is false without a question. An empty record is handled the same way.
        QVERIFY(!ZSslUi::askIgnoreSslErrors(ZSslErrorUiData(&plain, {QSslError(QSslError::SelfSignedCertificate)})));
        QVERIFY(!ZSslUi::askIgnoreSslErrors(ZSslErrorUiData()));
        QCOMPARE(mAsked.size(), 0);
    }

    void acceptOnceMakesNoRule()
    {
        mReplies << int(ZSslUi::AcceptOnce);
        const ZSslErrorUiData data = handshake(QStringLiteral("127.0.0.1"));
        QVERIFY(ZSslUi::askIgnoreSslErrors(data));
        // The only reply was used up by the first call. The second must ask again, gets no answer
        // and is refused, which makes two questions in all.
        QVERIFY(!ZSslUi::askIgnoreSslErrors(data));
        QCOMPARE(mAsked.size(), 2);
    }

    void rememberedRules_data()
    {
        QTest::addColumn<int>("storage");
        QTest::addColumn<QString>("laterHost");
        QTest::addColumn<bool>("askedAgain");
        QTest::newRow("same host") << int(ZSslUi::RecallAndStoreRules) << QStringLiteral("127.0.0.1") << false;
        // The same server under another name: a rule holds for the host it was made for, not for
        // the certificate alone.
        QTest::newRow("another host name") << int(ZSslUi::RecallAndStoreRules) << QStringLiteral("localhost") << true;
        // RecallRules lacks the StoreRules bit, so "accept and remember" accepts this once but
        // leaves no rule, and the later connection is asked about again.
        QTest::newRow("storing not allowed") << int(ZSslUi::RecallRules) << QStringLiteral("127.0.0.1") << true;
    }

    void rememberedRules()
    {
        QFETCH(int, storage);
        QFETCH(QString, laterHost);
        QFETCH(bool, askedAgain);
        mReplies << int(ZSslUi::AcceptAndRemember);
        QVERIFY(ZSslUi::askIgnoreSslErrors(handshake(QStringLiteral("127.0.0.1")), ZSslUi::RulesStorage(storage)));
        // The question itself tells whether remembering can be offered, taken from the StoreRules
        // bit of the storage argument.
        QCOMPARE(mAsked.constFirst().details.value(QStringLiteral("mayRemember")).toBool(), bool(storage & ZSslUi::StoreRules));
        // The later question gets no answer: only a rule can accept.
        QCOMPARE(ZSslUi::askIgnoreSslErrors(handshake(laterHost)), !askedAgain);
        QCOMPARE(mAsked.size(), askedAgain ? 2 : 1);
    }

    void realQuestion()
    {
        ZModalAnswerer::uninstall();
        // The handshake must be finished before the timer below is set. It runs the event loop, so
        // a timer set earlier would fire there, with no message box open yet.
        const ZSslErrorUiData data = handshake(QStringLiteral("127.0.0.1"));
        bool seen = false;
        // Fires inside the message box's own event loop, once the box is the active modal widget.
        QTimer::singleShot(0, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            seen = true;
            QVERIFY(box->text().contains(QStringLiteral("SHA-256 fingerprint")));
            // Escape refuses.
            QCOMPARE(box->escapeButton(), box->defaultButton());
            // The default button is also the escape button, so pressing Enter without reading
            // refuses just as Escape does, and the call below must return false.
            box->defaultButton()->click();
        });
        QVERIFY(!ZSslUi::askIgnoreSslErrors(data));
        QVERIFY(seen);
    }
};

ZSIEVE_TEST_GUI_MAIN(ZSslUiTest)

#include "tst_zsslui.moc"
