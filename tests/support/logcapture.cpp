#include "logcapture.h"

#include <atomic>

namespace ZSieveTest
{
namespace
{
std::atomic<LogCapture *> gCurrent{nullptr};
}

LogCapture::LogCapture(const QString &rules)
{
    gCurrent = this;
    QLoggingCategory::setFilterRules(rules);
    mPrevious = qInstallMessageHandler(&LogCapture::handler);
}

LogCapture::~LogCapture()
{
    qInstallMessageHandler(mPrevious);
    QLoggingCategory::setFilterRules(QString());
    gCurrent = nullptr;
}

void LogCapture::handler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (LogCapture *capture = gCurrent) {
        QMutexLocker locker(&capture->mMutex);
        capture->mMessages.append({type, QString::fromLatin1(context.category ? context.category : "") + QLatin1String(": ") + message});
    }
}

QStringList LogCapture::messages() const
{
    QMutexLocker locker(&mMutex);
    QStringList result;
    for (const auto &entry : mMessages) {
        result.append(entry.second);
    }
    return result;
}

QString LogCapture::text() const
{
    return messages().join(QLatin1Char('\n'));
}

bool LogCapture::contains(const QString &needle) const
{
    return !lineWithAnyOf({needle}).isEmpty();
}

int LogCapture::count(QtMsgType type, const QString &containing) const
{
    QMutexLocker locker(&mMutex);
    int n = 0;
    for (const auto &entry : mMessages) {
        n += entry.first == type && entry.second.contains(containing) ? 1 : 0;
    }
    return n;
}

QString LogCapture::lineWithAnyOf(const QStringList &secrets) const
{
    for (const QString &message : messages()) {
        for (const QString &secret : secrets) {
            if (message.contains(secret)) {
                return message;
            }
        }
    }
    return {};
}
}
