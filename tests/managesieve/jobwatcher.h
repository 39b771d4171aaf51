#pragma once

#include "logcapture.h"
#include "sievejob.h"
#include "zmodalanswerer.h"

#include <QList>
#include <QMutex>
#include <QObject>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

namespace ZSieveTest
{
// Records what one job reports, in order, and what it says about itself when it ends.
class JobWatcher : public QObject
{
    Q_OBJECT
public:
    explicit JobWatcher(ZManageSieve::SieveJob *job, QObject *parent = nullptr);

    // Waits until the job's last signal; false when it did not come in time.
    bool wait(int timeoutMs = 20000);
    static bool waitAll(const QList<JobWatcher *> &watchers, int timeoutMs = 20000);

    bool finished = false;
    bool success = false;
    QString script;
    bool active = false;
    QStringList scriptList;
    QString activeScript;
    QStringList items;
    QList<bool> itemActive;
    QStringList signalOrder;
    QString errorString;
    bool fileExists = false;
    QStringList capabilities;
    int resultCount = 0;
    int finalCount = 0;
    int finishOrder = -1;

    static int sFinishCounter;

Q_SIGNALS:
    void ended();

private:
    void end(ZManageSieve::SieveJob *job, bool ok);
};

// Runs one job to its end and returns what it reported.
std::unique_ptr<JobWatcher> runJob(ZManageSieve::SieveJob *job, int timeoutMs = 20000);
// Makes the client trust the certificates in path, as if a known authority had signed them.
void trustCertificates(const QString &path);
QUrl withQuery(QUrl url, const QString &query);
// What the password dialog answers when the user types these and leaves "keep" unticked.
QVariant typedCredentials(const QString &user, const QString &password);

// Answers the modal questions of a test from a queue per kind and records every question.
class QuestionRecorder
{
public:
    QuestionRecorder();
    ~QuestionRecorder();

    void answer(ZModalAnswerer::Kind kind, const std::optional<QVariant> &answer);
    QList<ZModalAnswerer::Question> questions;
    int count(ZModalAnswerer::Kind kind) const;

private:
    QList<QPair<ZModalAnswerer::Kind, std::optional<QVariant>>> mAnswers;
};

}
