#pragma once

#include "scriba_export.h"

#include <QObject>
#include <QUrl>

#include <chrono>
#include <memory>

class QNetworkAccessManager;

namespace ScribaAutoGenerate
{
class TextAutoGenerateReplyPrivate;
class TextAutoGenerateManagerPrivate;

// One question to the text generator: the answer arrives in pieces, then the reply ends once,
// with finished() or with errorOccurred(). It deletes itself after that.
class SCRIBA_EXPORT TextAutoGenerateReply : public QObject
{
    Q_OBJECT
public:
    ~TextAutoGenerateReply() override;

    QString text() const;
    void abort();

Q_SIGNALS:
    void textReceived(const QString &piece);
    void finished();
    void errorOccurred(const QString &message);

private:
    friend class TextAutoGenerateManager;
    explicit TextAutoGenerateReply(QObject *parent);
    std::unique_ptr<TextAutoGenerateReplyPrivate> const d;
};

// Talks to a local text generator with the Ollama-compatible HTTP interface that the user
// configures (by default on 127.0.0.1, port 11434). Settings live in "textautogeneraterc".
class SCRIBA_EXPORT TextAutoGenerateManager : public QObject
{
    Q_OBJECT
public:
    static constexpr quint16 defaultPort = 11434;
    // An answer larger than this is cut off with an error: a broken endpoint cannot fill memory.
    static constexpr qsizetype maximumAnswer = 4 * 1024 * 1024;
    // An endpoint silent this long, before or during its answer, counts as not answering;
    // generous, as a local model may first have to be loaded.
    static constexpr std::chrono::milliseconds defaultSilenceTimeout{120000};

    explicit TextAutoGenerateManager(QObject *parent = nullptr);
    ~TextAutoGenerateManager() override;

    QUrl serverUrl() const;
    // Only http and https URLs are taken; false otherwise.
    bool setServerUrl(const QUrl &url);
    QString model() const;
    void setModel(const QString &model);
    std::chrono::milliseconds silenceTimeout() const;
    void setSilenceTimeout(std::chrono::milliseconds timeout);
    // Writes the settings to the configuration file.
    void save() const;

    // Starts a question; the reply belongs to the manager and deletes itself when it ends.
    TextAutoGenerateReply *ask(const QString &prompt);

private:
    std::unique_ptr<TextAutoGenerateManagerPrivate> const d;
};
}
