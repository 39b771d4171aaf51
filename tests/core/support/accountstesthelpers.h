/*
 * Stands in for the outside sources an account look-up draws on, and builds and prints the
 * settings expected from it. Resource settings come from a fixed table; passwords come from a
 * provider that answers by signal, either inside the request or later when the test asks for it.
 * The provider also records its requests and how many were open at once, so that a test can check
 * their order and overlap.
 */
#pragma once

#include "abstractstorraimapsettinginterface.h"
#include "sieveimapaccountsettings.h"
#include "sieveimappasswordprovider.h"
#include "util.h"

#include "logcapture.h"

#include <QDebug>
#include <QHash>
#include <QList>
#include <QLoggingCategory>
#include <QMutex>
#include <QPair>
#include <QStringList>
#include <QTest>
#include <QVariantMap>

namespace ZSieveTest
{
// Resource settings from a table, for look-ups that need no D-Bus.
class FixedImapSettings : public ZSieveCore::AbstractStorraImapSettingInterface
{
public:
    // The keys are the names of the methods below. A missing key is no error: it reads as false,
    // an empty string or, for numbers, -1.
    explicit FixedImapSettings(const QVariantMap &values)
        : mValues(values)
    {
    }

    bool sieveSupport() const override
    {
        return mValues.value(QStringLiteral("sieveSupport")).toBool();
    }
    bool sieveReuseConfig() const override
    {
        return mValues.value(QStringLiteral("sieveReuseConfig")).toBool();
    }
    QString imapServer() const override
    {
        return mValues.value(QStringLiteral("imapServer")).toString();
    }
    QString userName() const override
    {
        return mValues.value(QStringLiteral("userName")).toString();
    }
    int sievePort() const override
    {
        // The explicit -1 keeps a port that was not given apart from a given 0, since toInt() on a
        // missing value would yield 0 as well.
        return mValues.value(QStringLiteral("sievePort"), -1).toInt();
    }
    QString sieveCustomUsername() const override
    {
        return mValues.value(QStringLiteral("sieveCustomUsername")).toString();
    }
    QString sieveCustomAuthentification() const override
    {
        return mValues.value(QStringLiteral("sieveCustomAuthentification")).toString();
    }
    QString sieveVacationFilename() const override
    {
        return mValues.value(QStringLiteral("sieveVacationFilename")).toString();
    }
    QString safety() const override
    {
        return mValues.value(QStringLiteral("safety")).toString();
    }
    int alternateAuthentication() const override
    {
        return mValues.value(QStringLiteral("alternateAuthentication"), -1).toInt();
    }
    int authentication() const override
    {
        return mValues.value(QStringLiteral("authentication"), -1).toInt();
    }
    QString sieveAlternateUrl() const override
    {
        return mValues.value(QStringLiteral("sieveAlternateUrl")).toString();
    }
    int imapPort() const override
    {
        return mValues.value(QStringLiteral("imapPort"), -1).toInt();
    }

private:
    QVariantMap mValues;
};

// A host's password store: answers each account's request with that account's passwords,
// either before requestPasswords() returns or when the test calls answerNext().
class TestPasswordProvider : public ZSieveCore::SieveImapPasswordProvider
{
public:
    struct Request {
        QString identifier;
        // Copied when the request is made, so a later change of the property does not alter the
        // record.
        QString server; // the provider's "server" property when the request came
    };

    void setPasswords(const QString &identifier, const QString &sievePassword, const QString &sieveCustomPassword)
    {
        // A second call for the same identifier replaces both passwords.
        mPasswords.insert(identifier, {sievePassword, sieveCustomPassword});
    }
    // Accounts whose requests are answered at once.
    void setSynchronous(const QString &identifier, bool synchronous = true)
    {
        // Passing false only takes back an earlier true for this account; setAllSynchronous(true)
        // still overrules it.
        mSynchronous.insert(identifier, synchronous);
    }
    void setAllSynchronous(bool synchronous)
    {
        mAllSynchronous = synchronous;
    }
    // Answers every request twice, as a faulty host might.
    void setAnswerTwice(bool twice)
    {
        mAnswerTwice = twice;
    }

    void requestPasswords(const QString &identifier) override
    {
        // Everything is recorded before an answer may go out, because a slot connected to the
        // signal can run inside answerNext() and make the next request from there.
        mRequests.append({identifier, property("server").toString()});
        mPending.append(identifier);
        // Taken before a synchronous answer empties the queue, so such a request counts too: a
        // single one gives 1, not 0. The explicit int is needed because size() returns a wider
        // type than the member.
        mMaximumPending = std::max<int>(mMaximumPending, mPending.size());
        if (mAllSynchronous || mSynchronous.value(identifier)) {
            answerNext();
        }
    }

    // Answers the oldest open request; false when none is open.
    bool answerNext()
    {
        if (mPending.isEmpty()) {
            return false;
        }
        // Removed before the signal is emitted, so that a slot which asks for the next account or
        // reads pendingCount() no longer finds this request in the queue.
        const QString identifier = mPending.takeFirst();
        // An account without stored passwords is still answered, with two empty strings.
        const QPair<QString, QString> passwords = mPasswords.value(identifier);
        Q_EMIT passwordsRequested(passwords.first, passwords.second);
        // The signal names no account. If a slot has already requested the next account during the
        // first emission, this repeat reaches it while that request is open, with the previous
        // account's passwords.
        if (mAnswerTwice) {
            Q_EMIT passwordsRequested(passwords.first, passwords.second);
        }
        return true;
    }

    // Answers with passwords although nothing was asked.
    void answerUnasked(const QString &sievePassword, const QString &sieveCustomPassword)
    {
        // Leaves the queue and the records alone, so pendingCount() and requests() are the same
        // before and after.
        Q_EMIT passwordsRequested(sievePassword, sieveCustomPassword);
    }

    QList<Request> requests() const
    {
        return mRequests;
    }
    int pendingCount() const
    {
        return mPending.size();
    }
    int maximumPending() const
    {
        // The high-water mark over the provider's lifetime; it never goes down. A value of 1 shows
        // that no two requests were open together.
        return mMaximumPending;
    }

private:
    // First the Sieve password, second the custom one, in the order in which the signal passes
    // them.
    QHash<QString, QPair<QString, QString>> mPasswords;
    QHash<QString, bool> mSynchronous;
    QList<Request> mRequests;
    // Oldest first. An identifier stands here once for each open request, so it can occur more
    // than once.
    QStringList mPending;
    int mMaximumPending = 0;
    bool mAllSynchronous = false;
    bool mAnswerTwice = false;
};

inline ZSieveCore::SieveImapAccountSettings makeSettings(const QString &server,
                                                         const QString &user,
                                                         const QString &password,
                                                         int port,
                                                         int authentication,
                                                         ZSieveCore::SieveImapAccountSettings::EncryptionMode encryption)
{
    // Fields other than the six set here keep the defaults of a new object, which matters when the
    // result is compared as a whole.
    ZSieveCore::SieveImapAccountSettings settings;
    settings.setServerName(server);
    settings.setUserName(user);
    settings.setPassword(password);
    settings.setPort(port);
    // The cast takes the number as it is, with no check that the enumeration has such a value.
    settings.setAuthenticationType(static_cast<ZSieveCore::SieveImapAccountSettings::AuthenticationMode>(authentication));
    settings.setEncryptionMode(encryption);
    return settings;
}
}

namespace ZSieveCore
{
// For QCOMPARE's failure messages; the tests' passwords are no secrets, so they are shown.
inline char *toString(const SieveImapAccountSettings &settings)
{
    // QCOMPARE finds this overload through the namespace of its argument, so it has to stay in
    // ZSieveCore.
    QString text;
    // QDebug puts strings in quotes, which makes an empty user name or password visible. The
    // temporary stream ends with this statement, so the text is complete before it is used below.
    QDebug(&text).nospace() << settings.serverName() << " " << settings.userName() << " " << settings.password() << " port " << settings.port() << " auth "
                            << int(settings.authenticationType()) << " encryption " << int(settings.encryptionMode());
    // Returns a newly allocated copy, as QTest expects: the caller has to release it with
    // delete[].
    return QTest::toString(text);
}
}
