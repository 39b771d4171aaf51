#pragma once

#include <QList>
#include <QLoggingCategory>
#include <QMutex>
#include <QPair>
#include <QString>
#include <QStringList>

namespace ZSieveTest
{
// Collects every message the process logs while it lives, from any thread, with the
// libraries' categories switched on, so that a test can count warnings and look for secrets.
// Each message is kept as "category: text".
class LogCapture
{
public:
    explicit LogCapture(const QString &rules = QStringLiteral("zsieve.*=true"));
    ~LogCapture();

    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    QStringList messages() const;
    // Every message, one per line.
    QString text() const;
    bool contains(const QString &needle) const;
    int count(QtMsgType type, const QString &containing) const;
    // The first message that holds one of secrets, or an empty string.
    QString lineWithAnyOf(const QStringList &secrets) const;

private:
    static void handler(QtMsgType type, const QMessageLogContext &context, const QString &message);

    QtMessageHandler mPrevious = nullptr;
    mutable QMutex mMutex;
    QList<QPair<QtMsgType, QString>> mMessages;
};
}
