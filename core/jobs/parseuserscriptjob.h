#pragma once

#include "zsievecore_export.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <memory>

namespace ZManageSieve
{
class SieveJob;
}

namespace ZSieveCore
{
class ParseUserScriptJobPrivate;

// Fetches a KEP:14 "USER" script and collects the names of the scripts it includes at its top
// level, in order of first appearance. Each start() ends in one finished(); test error()
// first. The creator deletes the job, unless setAutoDelete(true) lets it delete itself after
// finished().
class ZSIEVECORE_EXPORT ParseUserScriptJob : public QObject
{
    Q_OBJECT
public:
    explicit ParseUserScriptJob(const QUrl &url, QObject *parent = nullptr);
    ~ParseUserScriptJob() override;

    QUrl scriptUrl() const;
    void setAutoDelete(bool autoDelete);

    void start();
    // Ends a running fetch; no finished() follows.
    void kill();

    // After finished(): the included names, and an empty text or what went wrong.
    QStringList activeScriptList() const;
    QString error() const;
    // After finished(): the server has no such script, or it holds nothing (error() says so).
    bool scriptEmpty() const;

    // The included names of a text the caller already has; ok tells whether it parsed (an
    // empty list when it did not).
    static QStringList parsescript(const QString &script, bool &ok);

Q_SIGNALS:
    void finished(ZSieveCore::ParseUserScriptJob *job);

private:
    void slotUserScriptFetched(ZManageSieve::SieveJob *job, bool success, const QString &script, bool isActive);
    void finish();

    std::unique_ptr<ParseUserScriptJobPrivate> const d;
};
}
