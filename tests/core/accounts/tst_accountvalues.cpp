#include "accountstesthelpers.h"
#include "sieveimapaccountsettings.h"
#include "sieveimapinstance.h"
#include "util.h"
#include "ztestmain.h"

using namespace ZSieveCore;
using ZSieveTest::makeSettings;

using Setter = void (*)(SieveImapAccountSettings &);
Q_DECLARE_METATYPE(Setter)

// The value types accounts travel in: their defaults, validity, equality and debug output.
class AccountValuesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void freshSettings()
    {
        const SieveImapAccountSettings settings;
        QVERIFY(!settings.isValid());
        QCOMPARE(int(settings.authenticationType()), 2);
        QCOMPARE(settings.encryptionMode(), SieveImapAccountSettings::NoEncryption);
        QCOMPARE(settings.port(), -1);
        QCOMPARE(settings.identifier(), QStringLiteral("_"));
        QVERIFY(settings.serverName().isEmpty() && settings.userName().isEmpty() && settings.password().isEmpty());
    }

    void validity_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("port");
        QTest::addColumn<bool>("valid");
        const QString srv = QStringLiteral("srv");
        const QString ann = QStringLiteral("ann");
        const QString pw = QStringLiteral("pw");
        QTest::newRow("complete") << srv << ann << pw << 993 << true;
        QTest::newRow("port zero is set") << srv << ann << pw << 0 << true;
        QTest::newRow("no password") << srv << ann << QString() << 993 << false;
        QTest::newRow("no user") << srv << QString() << pw << 993 << false;
        QTest::newRow("no server") << QString() << ann << pw << 993 << false;
        QTest::newRow("no port") << srv << ann << pw << -1 << false;
    }

    void validity()
    {
        QFETCH(QString, server);
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(int, port);
        QFETCH(bool, valid);
        const SieveImapAccountSettings settings = makeSettings(server, user, password, port, 2, SieveImapAccountSettings::Ssl);
        QCOMPARE(settings.isValid(), valid);
    }

    void identifier()
    {
        const SieveImapAccountSettings settings = makeSettings(QStringLiteral("srv"), QStringLiteral("ann"), QString(), -1, 2, SieveImapAccountSettings::Ssl);
        QCOMPARE(settings.identifier(), QStringLiteral("ann_srv"));
    }

    void equality_data()
    {
        QTest::addColumn<Setter>("change");
        QTest::newRow("server") << Setter([](SieveImapAccountSettings &s) {
            s.setServerName(QStringLiteral("Srv"));
        });
        QTest::newRow("user") << Setter([](SieveImapAccountSettings &s) {
            s.setUserName(QStringLiteral("Ann"));
        });
        QTest::newRow("password") << Setter([](SieveImapAccountSettings &s) {
            s.setPassword(QStringLiteral("pw2"));
        });
        QTest::newRow("authentication") << Setter([](SieveImapAccountSettings &s) {
            s.setAuthenticationType(SieveImapAccountSettings::Plain);
        });
        QTest::newRow("encryption") << Setter([](SieveImapAccountSettings &s) {
            s.setEncryptionMode(SieveImapAccountSettings::StartTls);
        });
        QTest::newRow("port") << Setter([](SieveImapAccountSettings &s) {
            s.setPort(143);
        });
    }

    void equality()
    {
        QFETCH(Setter, change);
        const SieveImapAccountSettings original = makeSettings(QStringLiteral("srv"), QStringLiteral("ann"), QStringLiteral("pw"), 993, 2, SieveImapAccountSettings::Ssl);
        SieveImapAccountSettings copy = original;
        QVERIFY(copy == original);
        change(copy);
        QVERIFY(!(copy == original));
    }

    void settingsDebugHidesPassword()
    {
        const SieveImapAccountSettings settings = makeSettings(QStringLiteral("srv"), QStringLiteral("ann"), QStringLiteral("hunter2"), 993, 3, SieveImapAccountSettings::StartTls);
        QString text;
        QDebug(&text) << settings;
        QVERIFY2(!text.contains(QStringLiteral("hunter2")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("serverName \"srv\"")) && text.contains(QStringLiteral("userName \"ann\"")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("authenticationType 3")) && text.contains(QStringLiteral("port 993")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("encryptionMode : 2")), qPrintable(text));
        // The mask tells nothing about the password, not even its length.
        SieveImapAccountSettings other = settings;
        other.setPassword(QStringLiteral("x"));
        QString otherText;
        QDebug(&otherText) << other;
        QCOMPARE(otherText, text);
    }

    void accountInfoDebugHidesPasswords()
    {
        Util::AccountInfo info;
        info.sieveImapAccountSettings = makeSettings(QStringLiteral("srv"), QStringLiteral("ann"), QStringLiteral("imap-secret"), 993, 2, SieveImapAccountSettings::Ssl);
        info.url = QUrl(QStringLiteral("sieve://ann:url-secret@srv:4190/vac.siv?x-mech=PLAIN"));
        QString text;
        QDebug(&text) << info;
        QVERIFY2(!text.contains(QStringLiteral("imap-secret")) && !text.contains(QStringLiteral("url-secret")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("sieve://ann@srv:4190/vac.siv?x-mech=PLAIN")), qPrintable(text));
    }

    void accountInfoEquality()
    {
        Util::AccountInfo first;
        first.sieveImapAccountSettings = makeSettings(QStringLiteral("srv"), QStringLiteral("ann"), QStringLiteral("imap-secret"), 993, 2, SieveImapAccountSettings::Ssl);
        first.url = QUrl(QStringLiteral("sieve://ann:url-secret@srv:4190/vac.siv"));
        Util::AccountInfo second = first;
        QVERIFY(first == second);
        second.url.setPort(4191);
        // A differing pair is logged for debugging, still without passwords.
        const ZSieveTest::LogCapture log;
        QVERIFY(!(first == second));
        QCOMPARE(log.count(QtDebugMsg, QStringLiteral("actual :")), 1);
        QVERIFY2(log.lineWithAnyOf({QStringLiteral("imap-secret"), QStringLiteral("url-secret")}).isEmpty(), qPrintable(log.messages().join(QLatin1Char('\n'))));
        second = first;
        second.sieveImapAccountSettings.setPort(143);
        QVERIFY(!(first == second));
        QVERIFY(Util::AccountInfo() == Util::AccountInfo());
    }

    void instance()
    {
        const SieveImapInstance fresh;
        QVERIFY(fresh.mimeTypes().isEmpty() && fresh.capabilities().isEmpty());
        QVERIFY(fresh.name().isEmpty() && fresh.identifier().isEmpty());
        QCOMPARE(int(fresh.status()), 0);

        SieveImapInstance instance;
        instance.setName(QStringLiteral("Work"));
        instance.setIdentifier(QStringLiteral("storra_imap_resource_0"));
        instance.setStatus(SieveImapInstance::Unusable);
        instance.setMimeTypes({QStringLiteral("message/rfc822")});
        instance.setCapabilities({QStringLiteral("Resource")});
        SieveImapInstance copy = instance;
        QVERIFY(copy == instance);
        copy.setCapabilities({QStringLiteral("Resource"), QStringLiteral("Virtual")});
        QVERIFY(!(copy == instance));
        copy = instance;
        copy.setStatus(SieveImapInstance::Status(1));
        QVERIFY(!(copy == instance));
        copy = instance;
        copy.setMimeTypes({QStringLiteral("message/rfc822"), QStringLiteral("inode/directory")});
        QVERIFY(!(copy == instance));
    }
};

ZSIEVE_TEST_MAIN(AccountValuesTest)

#include "tst_accountvalues.moc"
