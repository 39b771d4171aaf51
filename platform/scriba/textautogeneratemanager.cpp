/*
 * Sends a prompt to a text-generating HTTP server and passes the answer on piece by piece as it
 * streams in. The manager holds server, model and timeout and starts a request in ask; the
 * returned reply object collects the text and emits the signals. Each answer ends once, with
 * either finished or errorOccurred, and then deletes itself, so a caller should not keep a bare
 * pointer to it beyond that.
 */
#include "textautogeneratemanager.h"

#include <zlocalizedstring.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QSettings>
#include <QStandardPaths>

namespace ScribaAutoGenerate
{
namespace
{
const QString configName = QStringLiteral("textautogeneraterc");
const QString group = QStringLiteral("Ollama");

QString configPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/') + configName;
}

QUrl defaultUrl()
{
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(TextAutoGenerateManager::defaultPort);
    return url;
}

// The host test catches addresses typed without a scheme: "localhost:8080" parses with "localhost"
// as the scheme and has no host, so it is rejected.
bool isWebUrl(const QUrl &url)
{
    return url.isValid() && !url.host().isEmpty() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}
}

class TextAutoGenerateReplyPrivate
{
public:
    QPointer<QNetworkReply> reply;
    // Bytes after the last line break, kept until the rest of that line arrives.
    QByteArray pending;
    QString text;
    // Counts raw bytes, JSON included, and not the characters of the text.
    qsizetype received = 0;
    // Set when the server says its answer is complete; ended below means that the closing signal
    // has been chosen and nothing more may follow.
    bool done = false;
    bool ended = false;
};

TextAutoGenerateReply::TextAutoGenerateReply(QObject *parent)
    : QObject(parent)
    , d(std::make_unique<TextAutoGenerateReplyPrivate>())
{
}

TextAutoGenerateReply::~TextAutoGenerateReply()
{
    if (d->reply) {
        d->reply->abort();
        d->reply->deleteLater();
    }
}

QString TextAutoGenerateReply::text() const
{
    return d->text;
}

void TextAutoGenerateReply::abort()
{
    // Aborting makes the network reply emit finished, so the handler in ask closes the answer.
    // Before the server's done object has come, this is reported as an error.
    if (d->reply) {
        d->reply->abort();
    }
}

class TextAutoGenerateManagerPrivate
{
public:
    QNetworkAccessManager *network = nullptr;
    QUrl serverUrl = defaultUrl();
    QString model = QStringLiteral("llama3.2");
    std::chrono::milliseconds silenceTimeout = TextAutoGenerateManager::defaultSilenceTimeout;
};

TextAutoGenerateManager::TextAutoGenerateManager(QObject *parent)
    : QObject(parent)
    , d(std::make_unique<TextAutoGenerateManagerPrivate>())
{
    d->network = new QNetworkAccessManager(this);
    QSettings settings(configPath(), QSettings::IniFormat);
    settings.beginGroup(group);
    const QUrl stored = settings.value(QStringLiteral("ServerUrl")).toUrl();
    // A missing or unusable stored address leaves the default in place.
    if (isWebUrl(stored)) {
        d->serverUrl = stored;
    }
    d->model = settings.value(QStringLiteral("Model"), d->model).toString();
}

TextAutoGenerateManager::~TextAutoGenerateManager() = default;

QUrl TextAutoGenerateManager::serverUrl() const
{
    return d->serverUrl;
}

// A rejected address leaves the old one in force. An accepted one lasts beyond this object only
// after save.
bool TextAutoGenerateManager::setServerUrl(const QUrl &url)
{
    if (!isWebUrl(url)) {
        return false;
    }
    d->serverUrl = url;
    return true;
}

QString TextAutoGenerateManager::model() const
{
    return d->model;
}

void TextAutoGenerateManager::setModel(const QString &model)
{
    d->model = model;
}

std::chrono::milliseconds TextAutoGenerateManager::silenceTimeout() const
{
    return d->silenceTimeout;
}

void TextAutoGenerateManager::setSilenceTimeout(std::chrono::milliseconds timeout)
{
    // Read when ask starts a request, so requests already running keep their old value. Zero turns
    // the timeout off in Qt.
    d->silenceTimeout = timeout;
}

void TextAutoGenerateManager::save() const
{
    QSettings settings(configPath(), QSettings::IniFormat);
    settings.beginGroup(group);
    settings.setValue(QStringLiteral("ServerUrl"), d->serverUrl);
    settings.setValue(QStringLiteral("Model"), d->model);
}

TextAutoGenerateReply *TextAutoGenerateManager::ask(const QString &prompt)
{
    auto answer = new TextAutoGenerateReply(this);
    QUrl url = d->serverUrl;
    // Replaces whatever path the configured address has.
    url.setPath(QStringLiteral("/api/generate"));
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    // The endpoint is local by design; never follow it somewhere else.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // An endpoint that takes the question and then says nothing must not keep the asker waiting.
    request.setTransferTimeout(int(d->silenceTimeout.count()));
    const QJsonObject body{{QStringLiteral("model"), d->model}, {QStringLiteral("prompt"), prompt}, {QStringLiteral("stream"), true}};
    QNetworkReply *reply = d->network->post(request, QJsonDocument(body).toJson(QJsonDocument::Compact));
    answer->d->reply = reply;
    // Copied now, so a later setServerUrl does not change the error text of this request;
    // toDisplayString leaves out a password.
    const QString server = d->serverUrl.toDisplayString();

    // The ended flag lets only the first failure through. deleteLater keeps the object alive while
    // directly connected slots run, so they can still read text().
    auto fail = [answer](const QString &message) {
        if (answer->d->ended) {
            return;
        }
        answer->d->ended = true;
        Q_EMIT answer->errorOccurred(message);
        answer->deleteLater();
    };
    // The answer comes as one JSON object per line: {"response": piece, "done": false}.
    // At the end, what is left without a line break is the last object.
    auto readLines = [answer, fail](bool atEnd) {
        QNetworkReply *reply = answer->d->reply;
        if (!reply || answer->d->ended) {
            return;
        }
        const QByteArray bytes = reply->readAll();
        answer->d->received += bytes.size();
        // Tested before the bytes join pending, which keeps the buffer bounded.
        if (answer->d->received > TextAutoGenerateManager::maximumAnswer) {
            // abort can run the finished handler before it returns. That handler calls this lambda
            // again, and as received is still over the limit it reports the same message; the fail
            // below is then ignored.
            reply->abort();
            fail(i18n("The answer is too long."));
            return;
        }
        answer->d->pending += bytes;
        if (atEnd && !answer->d->pending.endsWith('\n')) {
            answer->d->pending += '\n';
        }
        qsizetype lineEnd;
        // Only complete lines are parsed. If one read ends in {"response":"Hel and the next brings
        // lo"} with a line break, nothing is emitted at first and then "Hello". Splitting bytes
        // rather than text also keeps a UTF-8 character cut between two reads intact.
        while ((lineEnd = answer->d->pending.indexOf('\n')) >= 0) {
            const QByteArray line = answer->d->pending.left(lineEnd).trimmed();
            answer->d->pending.remove(0, lineEnd + 1);
            if (line.isEmpty()) {
                continue;
            }
            // A line that is not a JSON object yields an empty one and so adds nothing.
            const QJsonObject object = QJsonDocument::fromJson(line).object();
            if (object.contains(QStringLiteral("error"))) {
                fail(i18n("The text generator reports: %1", object.value(QStringLiteral("error")).toString()));
                return;
            }
            const QString piece = object.value(QStringLiteral("response")).toString();
            if (!piece.isEmpty()) {
                answer->d->text += piece;
                Q_EMIT answer->textReceived(piece);
            }
            if (object.value(QStringLiteral("done")).toBool()) {
                answer->d->done = true;
            }
        }
    };
    connect(reply, &QNetworkReply::readyRead, answer, [readLines] {
        readLines(false);
    });
    connect(reply, &QNetworkReply::finished, answer, [answer, reply, readLines, fail, server] {
        // Comes first so that the network reply is freed on each of the returns below.
        reply->deleteLater();
        if (answer->d->ended) {
            return;
        }
        // Reads the rest before looking at the status, so an error text sent by the server wins
        // over the general message: a 404 with an "error" entry shows that entry.
        readLines(true);
        if (answer->d->ended) {
            return;
        }
        // Without any HTTP response the attribute is empty and gives 0, for example when the
        // timeout strikes before the server has replied.
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() == QNetworkReply::ConnectionRefusedError || reply->error() == QNetworkReply::HostNotFoundError
            || (status == 0 && reply->error() != QNetworkReply::NoError && answer->d->received == 0)) {
            fail(i18n("The text generator at %1 does not answer.", server));
            return;
        }
        // Redirects are not followed, so a 302 ends here too.
        if (status != 200) {
            fail(i18n("The text generator at %1 refused the question (HTTP status %2).", server, status));
            return;
        }
        // A status of 200 only says that the answer began; if the connection is cut midway, the
        // done object is missing.
        if (!answer->d->done) {
            fail(i18n("The answer of the text generator broke off."));
            return;
        }
        answer->d->ended = true;
        Q_EMIT answer->finished();
        answer->deleteLater();
    });
    return answer;
}
}
