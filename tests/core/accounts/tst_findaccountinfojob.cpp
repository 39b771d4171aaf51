#include "accountstesthelpers.h"
#include "zskip.h"
#include "fakeimapresource.h"
#include "findaccountinfojob.h"
#include "ztestmain.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <QPointer>
#include <QSignalSpy>

using namespace ZSieveCore;
using ZSieveTest::FakeImapResource;
using ZSieveTest::FixedImapSettings;
using ZSieveTest::LogCapture;
using ZSieveTest::makeSettings;
using ZSieveTest::TestPasswordProvider;

namespace
{
const QString imapSecret = QStringLiteral("imap-secret");
const QString sieveSecret = QStringLiteral("sieve-secret");

// An account whose Sieve server is its IMAP server; the rows change what they test.
QVariantMap baseResource()
{
    return {
        {QStringLiteral("sieveSupport"), true},
        {QStringLiteral("sieveReuseConfig"), true},
        {QStringLiteral("imapServer"), QStringLiteral("mail.example.org")},
        {QStringLiteral("userName"), QStringLiteral("ann")},
        {QStringLiteral("sievePort"), 4190},
        {QStringLiteral("sieveCustomUsername"), QStringLiteral("sieve-ann")},
        {QStringLiteral("sieveCustomAuthentification"), QStringLiteral("CustomUserPassword")},
        {QStringLiteral("sieveVacationFilename"), QStringLiteral("vac.siv")},
        {QStringLiteral("safety"), QStringLiteral("STARTTLS")},
        {QStringLiteral("alternateAuthentication"), 3},
        {QStringLiteral("authentication"), 2},
        {QStringLiteral("sieveAlternateUrl"), QStringLiteral("sieve.example.org")},
        {QStringLiteral("imapPort"), 993},
    };
}

QVariantMap with(QVariantMap values, const QVariantMap &changes)
{
    for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
        values.insert(it.key(), it.value());
    }
    return values;
}

QVariantMap separateServer(const QVariantMap &changes = {})
{
    return with(with(baseResource(), {{QStringLiteral("sieveReuseConfig"), false}}), changes);
}

SieveImapAccountSettings imapSettings(int port = 993, int authentication = 2, SieveImapAccountSettings::EncryptionMode encryption = SieveImapAccountSettings::StartTls)
{
    return makeSettings(QStringLiteral("mail.example.org"), QStringLiteral("ann"), imapSecret, port, authentication, encryption);
}

// Starts the job and waits until it has deleted itself; its reports, or none when it stayed.
QList<Util::AccountInfo> runToEnd(FindAccountInfoJob *job)
{
    QSignalSpy spy(job, &FindAccountInfoJob::findAccountInfoFinished);
    QPointer<FindAccountInfoJob> guard(job);
    job->start();
    QDeadlineTimer deadline(10000);
    while (guard && !deadline.hasExpired()) {
        QTest::qWait(5);
    }
    QList<Util::AccountInfo> reports;
    if (guard) {
        qWarning("the job did not delete itself");
        return reports;
    }
    for (const QList<QVariant> &arguments : std::as_const(spy)) {
        reports.append(arguments.at(0).value<Util::AccountInfo>());
    }
    return reports;
}

// A look-up of one account, its report, and what it left in the provider.
struct Lookup {
    explicit Lookup(TestPasswordProvider *provider, const QString &identifier, const QVariantMap &values)
        : settings(values)
        , job(new FindAccountInfoJob)
        , spy(job, &FindAccountInfoJob::findAccountInfoFinished)
    {
        job->setIdentifier(identifier);
        job->setProvider(provider);
        job->setCustomImapSettingsInterface(&settings);
    }
    ~Lookup()
    {
        delete job;
    }

    QUrl url() const
    {
        return spy.isEmpty() ? QUrl() : spy.at(0).at(0).value<Util::AccountInfo>().url;
    }
    QString imapPassword() const
    {
        return spy.isEmpty() ? QString() : spy.at(0).at(0).value<Util::AccountInfo>().sieveImapAccountSettings.password();
    }

    FixedImapSettings settings;
    QPointer<FindAccountInfoJob> job;
    QSignalSpy spy;
};

QVariantMap accountA()
{
    return with(baseResource(), {{QStringLiteral("imapServer"), QStringLiteral("mail-a.example:993")}, {QStringLiteral("userName"), QStringLiteral("ann")}});
}

QVariantMap accountB()
{
    return with(baseResource(), {{QStringLiteral("imapServer"), QStringLiteral("mail-b.example")}, {QStringLiteral("userName"), QStringLiteral("bob")}});
}

const QUrl urlA(QStringLiteral("sieve://ann:pw-a@mail-a.example:4190/vac.siv?x-mech=CRAM-MD5"));
const QUrl urlB(QStringLiteral("sieve://bob:pw-b@mail-b.example:4190/vac.siv?x-mech=CRAM-MD5"));

void addAccounts(TestPasswordProvider &provider)
{
    provider.setPasswords(QStringLiteral("storra_imap_resource_a"), QStringLiteral("pw-a"), QStringLiteral("custom-a"));
    provider.setPasswords(QStringLiteral("storra_imap_resource_b"), QStringLiteral("pw-b"), QStringLiteral("custom-b"));
}

// The next question may come on a later turn of the event loop; answers it when it does.
bool answerWhenAsked(TestPasswordProvider &provider)
{
    QDeadlineTimer deadline(5000);
    while (provider.pendingCount() == 0 && !deadline.hasExpired()) {
        QTest::qWait(1);
    }
    return provider.answerNext();
}

// A host that asks the user in a dialog: each request runs a nested event loop, in which
// anything may happen, before the answer comes.
class DialogPasswordProvider : public TestPasswordProvider
{
public:
    std::function<void()> whileAsking;

    void requestPasswords(const QString &identifier) override
    {
        QEventLoop loop;
        QTimer::singleShot(0, &loop, [this, &loop]() {
            if (whileAsking) {
                std::exchange(whileAsking, nullptr)();
            }
            loop.quit();
        });
        loop.exec();
        TestPasswordProvider::requestPasswords(identifier);
    }
};
}

class FindAccountInfoJobTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fromResource_data()
    {
        QTest::addColumn<QVariantMap>("resource");
        QTest::addColumn<bool>("withVacationFileName");
        QTest::addColumn<QString>("failing");
        QTest::addColumn<bool>("absent");
        QTest::addColumn<QString>("expectedUrl");
        QTest::addColumn<SieveImapAccountSettings>("expectedSettings");
        QTest::addColumn<int>("warnings");

        const auto row = [](const char *name,
                            const QVariantMap &resource,
                            const QString &url,
                            const SieveImapAccountSettings &settings = imapSettings(),
                            int warnings = 0,
                            bool withVacation = true,
                            const QString &failing = QString(),
                            bool absent = false) {
            QTest::newRow(name) << resource << withVacation << failing << absent << url << settings << warnings;
        };
        const QString reuseUrl = QStringLiteral("sieve://ann:imap-secret@mail.example.org:4190/vac.siv?x-mech=CRAM-MD5");

        row("same server as imap", baseResource(), reuseUrl);
        row("imap server with port", with(baseResource(), {{QStringLiteral("imapServer"), QStringLiteral("mail.example.org:993")}}), reuseUrl);
        row("imap server with two colons", with(baseResource(), {{QStringLiteral("imapServer"), QStringLiteral("mail.example.org:993:1")}}), reuseUrl);

        const struct {
            int number;
            const char *mechanism;
        } mechanisms[] = {{0, "LOGIN"}, {1, "PLAIN"}, {2, "CRAM-MD5"}, {3, "DIGEST-MD5"}, {4, "GSSAPI"}, {5, "PLAIN"},
                          {6, "PLAIN"}, {7, "PLAIN"}, {8, "ANONYMOUS"}, {9, "PLAIN"}, {-1, "PLAIN"}};
        for (const auto &m : mechanisms) {
            QTest::newRow(qPrintable(QStringLiteral("authentication %1").arg(m.number)))
                << with(baseResource(), {{QStringLiteral("authentication"), m.number}}) << true << QString() << false
                << QStringLiteral("sieve://ann:imap-secret@mail.example.org:4190/vac.siv?x-mech=%1").arg(QLatin1String(m.mechanism))
                << imapSettings(993, m.number) << 0;
            // A separate server takes its own number; the IMAP one stays in the settings.
            QTest::newRow(qPrintable(QStringLiteral("alternate authentication %1").arg(m.number)))
                << separateServer({{QStringLiteral("alternateAuthentication"), m.number}}) << true << QString() << false
                << QStringLiteral("sieve://sieve-ann:sieve-secret@sieve.example.org:4190/vac.siv?x-mech=%1").arg(QLatin1String(m.mechanism))
                << imapSettings() << 0;
        }

        const QString noTls = QStringLiteral("sieve://ann:imap-secret@mail.example.org:4190/vac.siv?x-mech=CRAM-MD5");
        row("safety SSL", with(baseResource(), {{QStringLiteral("safety"), QStringLiteral("SSL")}}), noTls, imapSettings(993, 2, SieveImapAccountSettings::Ssl));
        row("safety None", with(baseResource(), {{QStringLiteral("safety"), QStringLiteral("None")}}),
            QStringLiteral("sieve://ann:imap-secret@mail.example.org:4190/vac.siv?x-mech=CRAM-MD5&x-allow-unencrypted=true"),
            imapSettings(993, 2, SieveImapAccountSettings::NoEncryption));
        row("safety none in lower case", with(baseResource(), {{QStringLiteral("safety"), QStringLiteral("none")}}), noTls,
            imapSettings(993, 2, SieveImapAccountSettings::NoEncryption));
        row("safety starttls in lower case", with(baseResource(), {{QStringLiteral("safety"), QStringLiteral("starttls")}}), noTls,
            imapSettings(993, 2, SieveImapAccountSettings::NoEncryption));
        row("safety empty", with(baseResource(), {{QStringLiteral("safety"), QString()}}), noTls, imapSettings(993, 2, SieveImapAccountSettings::NoEncryption));

        row("custom credentials", separateServer(), QStringLiteral("sieve://sieve-ann:sieve-secret@sieve.example.org:4190/vac.siv?x-mech=DIGEST-MD5"));
        row("imap credentials on the separate server", separateServer({{QStringLiteral("sieveCustomAuthentification"), QStringLiteral("ImapUserPassword")}}),
            QStringLiteral("sieve://ann:imap-secret@sieve.example.org:4190/vac.siv?x-mech=DIGEST-MD5"));
        row("no credentials named", separateServer({{QStringLiteral("sieveCustomAuthentification"), QString()}}),
            QStringLiteral("sieve://sieve.example.org:4190/vac.siv?x-mech=DIGEST-MD5"), imapSettings(), 1);
        row("credentials named in lower case", separateServer({{QStringLiteral("sieveCustomAuthentification"), QStringLiteral("customuserpassword")}}),
            QStringLiteral("sieve://sieve.example.org:4190/vac.siv?x-mech=DIGEST-MD5"), imapSettings(), 1);
        row("separate server, safety None", separateServer({{QStringLiteral("safety"), QStringLiteral("None")}}),
            QStringLiteral("sieve://sieve-ann:sieve-secret@sieve.example.org:4190/vac.siv?x-mech=DIGEST-MD5&x-allow-unencrypted=true"),
            imapSettings(993, 2, SieveImapAccountSettings::NoEncryption));

        row("no sieve port", with(baseResource(), {{QStringLiteral("sievePort"), -1}}),
            QStringLiteral("sieve://ann:imap-secret@mail.example.org/vac.siv?x-mech=CRAM-MD5"));
        row("other negative sieve port", with(baseResource(), {{QStringLiteral("sievePort"), -5}}),
            QStringLiteral("sieve://ann:imap-secret@mail.example.org/vac.siv?x-mech=CRAM-MD5"));
        row("other sieve port", with(baseResource(), {{QStringLiteral("sievePort"), 2000}}),
            QStringLiteral("sieve://ann:imap-secret@mail.example.org:2000/vac.siv?x-mech=CRAM-MD5"));
        row("imap port", with(baseResource(), {{QStringLiteral("imapPort"), 143}}), reuseUrl, imapSettings(143));
        row("no imap port", with(baseResource(), {{QStringLiteral("imapPort"), -1}}), reuseUrl, imapSettings(-1));

        row("without vacation file name", baseResource(), QStringLiteral("sieve://ann:imap-secret@mail.example.org:4190?x-mech=CRAM-MD5"), imapSettings(), 0,
            false);
        // The name is not used, so it cannot be refused.
        row("without vacation file name, name with slash", with(baseResource(), {{QStringLiteral("sieveVacationFilename"), QStringLiteral("a/b")}}),
            QStringLiteral("sieve://ann:imap-secret@mail.example.org:4190?x-mech=CRAM-MD5"), imapSettings(), 0, false);
        row("vacation name with spaces", with(baseResource(), {{QStringLiteral("sieveVacationFilename"), QStringLiteral("out of office")}}),
            QStringLiteral("sieve://ann:imap-secret@mail.example.org:4190/out%20of%20office?x-mech=CRAM-MD5"));
        row("vacation name with URL characters", with(baseResource(), {{QStringLiteral("sieveVacationFilename"), QStringLiteral("a?b#c%d@e")}}),
            QStringLiteral("sieve://ann:imap-secret@mail.example.org:4190/a%3Fb%23c%25d@e?x-mech=CRAM-MD5"));
        row("vacation name not latin", with(baseResource(), {{QStringLiteral("sieveVacationFilename"), QStringLiteral("abwesend-ä")}}),
            QStringLiteral("sieve://ann:imap-secret@mail.example.org:4190/abwesend-%C3%A4?x-mech=CRAM-MD5"));
        row("empty vacation name", with(baseResource(), {{QStringLiteral("sieveVacationFilename"), QString()}}),
            QStringLiteral("sieve://ann:imap-secret@mail.example.org:4190/?x-mech=CRAM-MD5"));
        const char *refusedNames[][2] = {{"vacation name with slash", "scripts/vac.siv"},
                                         {"vacation name going up", "../vac.siv"},
                                         {"vacation name with line feed", "vac\n.siv"},
                                         {"vacation name with tab", "vac\t"},
                                         {"vacation name with delete", "vac\x7f"}};
        for (const auto &refused : refusedNames) {
            row(refused[0], with(baseResource(), {{QStringLiteral("sieveVacationFilename"), QString::fromUtf8(refused[1])}}), QString(), {}, 1);
        }
        row("vacation name with line separator", with(baseResource(), {{QStringLiteral("sieveVacationFilename"), QStringLiteral("vac\u2028")}}), QString(), {},
            1);

        const SieveImapAccountSettings oddUser =
            makeSettings(QStringLiteral("mail.example.org"), QStringLiteral("ann@corp:x/y"), imapSecret, 993, 2, SieveImapAccountSettings::StartTls);
        row("user name with URL characters", with(baseResource(), {{QStringLiteral("userName"), QStringLiteral("ann@corp:x/y")}}),
            QStringLiteral("sieve://ann%40corp%3Ax%2Fy:imap-secret@mail.example.org:4190/vac.siv?x-mech=CRAM-MD5"), oddUser);
        row("custom user name with URL characters", separateServer({{QStringLiteral("sieveCustomUsername"), QStringLiteral("s@corp:1")}}),
            QStringLiteral("sieve://s%40corp%3A1:sieve-secret@sieve.example.org:4190/vac.siv?x-mech=DIGEST-MD5"));
        row("host in capitals", with(baseResource(), {{QStringLiteral("imapServer"), QStringLiteral("MAIL.Example.ORG")}}), reuseUrl,
            makeSettings(QStringLiteral("MAIL.Example.ORG"), QStringLiteral("ann"), imapSecret, 993, 2, SieveImapAccountSettings::StartTls));
        row("alternate host with path", separateServer({{QStringLiteral("sieveAlternateUrl"), QStringLiteral("evil.example/x")}}), QString(), {}, 1);
        row("alternate host with user", separateServer({{QStringLiteral("sieveAlternateUrl"), QStringLiteral("mallory@evil.example")}}), QString(), {}, 1);
        row("alternate host empty", separateServer({{QStringLiteral("sieveAlternateUrl"), QString()}}), QString(), {}, 1);
        row("imap host with space", with(baseResource(), {{QStringLiteral("imapServer"), QStringLiteral("mail example.org")}}), QString(), {}, 1);
        row("sieve port out of range", with(baseResource(), {{QStringLiteral("sievePort"), 70000}}), QString(), {}, 1);

        row("sieve not enabled", with(baseResource(), {{QStringLiteral("sieveSupport"), false}}), QString());
        row("no imap server", with(baseResource(), {{QStringLiteral("imapServer"), QString()}}), QString());
        row("missing service", baseResource(), QString(), {}, 0, true, QString(), true);

        // A failed call counts as its default, never as true, 0 or the error's text.
        row("failing sieveSupport", baseResource(), QString(), {}, 0, true, QStringLiteral("sieveSupport"));
        row("failing imapServer", baseResource(), QString(), {}, 0, true, QStringLiteral("imapServer"));
        row("failing sieveReuseConfig", baseResource(), QStringLiteral("sieve://sieve-ann:sieve-secret@sieve.example.org:4190/vac.siv?x-mech=DIGEST-MD5"),
            imapSettings(), 0, true, QStringLiteral("sieveReuseConfig"));
        row("failing sievePort", baseResource(), QStringLiteral("sieve://ann:imap-secret@mail.example.org/vac.siv?x-mech=CRAM-MD5"), imapSettings(), 0, true,
            QStringLiteral("sievePort"));
        row("failing imapPort", baseResource(), reuseUrl, imapSettings(-1), 0, true, QStringLiteral("imapPort"));
        row("failing authentication", baseResource(), QStringLiteral("sieve://ann:imap-secret@mail.example.org:4190/vac.siv?x-mech=PLAIN"), imapSettings(993, -1),
            0, true, QStringLiteral("authentication"));
        row("failing safety", baseResource(), reuseUrl, imapSettings(993, 2, SieveImapAccountSettings::NoEncryption), 0, true, QStringLiteral("safety"));
        row("failing userName", baseResource(), QStringLiteral("sieve://:imap-secret@mail.example.org:4190/vac.siv?x-mech=CRAM-MD5"),
            makeSettings(QStringLiteral("mail.example.org"), QString(), imapSecret, 993, 2, SieveImapAccountSettings::StartTls), 0, true,
            QStringLiteral("userName"));
        row("failing sieveVacationFilename", baseResource(), QStringLiteral("sieve://ann:imap-secret@mail.example.org:4190/?x-mech=CRAM-MD5"), imapSettings(), 0,
            true, QStringLiteral("sieveVacationFilename"));
        row("failing sieveCustomAuthentification", separateServer(), QStringLiteral("sieve://sieve.example.org:4190/vac.siv?x-mech=DIGEST-MD5"), imapSettings(), 1,
            true, QStringLiteral("sieveCustomAuthentification"));
        row("failing sieveCustomUsername", separateServer(), QStringLiteral("sieve://:sieve-secret@sieve.example.org:4190/vac.siv?x-mech=DIGEST-MD5"), imapSettings(),
            0, true, QStringLiteral("sieveCustomUsername"));
        row("failing alternateAuthentication", separateServer(), QStringLiteral("sieve://sieve-ann:sieve-secret@sieve.example.org:4190/vac.siv?x-mech=PLAIN"),
            imapSettings(), 0, true, QStringLiteral("alternateAuthentication"));
        row("failing sieveAlternateUrl", separateServer(), QString(), {}, 1, true, QStringLiteral("sieveAlternateUrl"));
    }

    void fromResource()
    {
        QFETCH(QVariantMap, resource);
        QFETCH(bool, withVacationFileName);
        QFETCH(QString, failing);
        QFETCH(bool, absent);
        QFETCH(QString, expectedUrl);
        QFETCH(SieveImapAccountSettings, expectedSettings);
        QFETCH(int, warnings);

        const QString reason = FakeImapResource::unavailableReason();
        if (!reason.isEmpty()) {
            ZSIEVE_SKIP(reason);
        }
        FakeImapResource fake;
        fake.setValues(resource);
        if (!failing.isEmpty()) {
            fake.setFailing(failing);
        }
        if (!absent) {
            QVERIFY2(fake.start(), qPrintable(fake.errorString()));
        }
        TestPasswordProvider provider;
        provider.setAllSynchronous(true);
        provider.setPasswords(fake.identifier(), imapSecret, sieveSecret);

        const LogCapture log;
        auto job = new FindAccountInfoJob;
        job->setIdentifier(fake.identifier());
        job->setProvider(&provider);
        job->setWithVacationFileName(withVacationFileName);
        const QList<Util::AccountInfo> reports = runToEnd(job);

        QCOMPARE(reports.size(), 1);
        const Util::AccountInfo info = reports.first();
        QCOMPARE(info.url.toString(QUrl::FullyEncoded), QUrl(expectedUrl, QUrl::StrictMode).toString(QUrl::FullyEncoded));
        if (expectedUrl.isEmpty()) {
            QCOMPARE(info.sieveImapAccountSettings, SieveImapAccountSettings());
        } else {
            QVERIFY(info.url.isValid());
            QCOMPARE(info.sieveImapAccountSettings, expectedSettings);
        }
        QCOMPARE(log.count(QtWarningMsg, QStringLiteral("zsieve.core")), warnings);
        QVERIFY2(log.lineWithAnyOf({imapSecret, sieveSecret}).isEmpty(), qPrintable(log.lineWithAnyOf({imapSecret, sieveSecret})));
    }

    void passwordsWithUrlCharacters()
    {
        TestPasswordProvider provider;
        provider.setAllSynchronous(true);
        provider.setPasswords(QStringLiteral("storra_imap_resource_0"), QStringLiteral("p@ss:w/rd?#%"), QStringLiteral("c@t:"));
        FixedImapSettings reuse(baseResource());
        FixedImapSettings separate(separateServer());
        for (FixedImapSettings *settings : {&reuse, &separate}) {
            auto job = new FindAccountInfoJob;
            job->setIdentifier(QStringLiteral("storra_imap_resource_0"));
            job->setProvider(&provider);
            job->setCustomImapSettingsInterface(settings);
            const QList<Util::AccountInfo> reports = runToEnd(job);
            QCOMPARE(reports.size(), 1);
            const QUrl url = reports.first().url;
            const QUrl reparsed(url.toString(QUrl::FullyEncoded), QUrl::StrictMode);
            QCOMPARE(reparsed.password(), settings == &reuse ? QStringLiteral("p@ss:w/rd?#%") : QStringLiteral("c@t:"));
            QCOMPARE(reparsed.host(), settings == &reuse ? QStringLiteral("mail.example.org") : QStringLiteral("sieve.example.org"));
            QCOMPARE(reparsed.path(), QStringLiteral("/vac.siv"));
            QCOMPARE(reparsed.port(), 4190);
        }
    }

    void cannotStartWithoutIdentifier()
    {
        TestPasswordProvider provider;
        const LogCapture log;
        auto job = new FindAccountInfoJob;
        job->setProvider(&provider);
        QVERIFY(!job->canStart());
        const QList<Util::AccountInfo> reports = runToEnd(job);
        QCOMPARE(reports.size(), 1);
        QVERIFY(reports.first().url.isEmpty());
        QCOMPARE(log.count(QtWarningMsg, QStringLiteral("Impossible to start findAccountInfoJob")), 1);
        QVERIFY(provider.requests().isEmpty());
    }

    void withoutProvider()
    {
        FixedImapSettings settings(baseResource());
        auto job = new FindAccountInfoJob;
        job->setIdentifier(QStringLiteral("storra_imap_resource_0"));
        job->setCustomImapSettingsInterface(&settings);
        QVERIFY(job->canStart());
        const QList<Util::AccountInfo> reports = runToEnd(job);
        QCOMPARE(reports.size(), 1);
        QCOMPARE(reports.first(), Util::AccountInfo());
    }

    void properties()
    {
        FindAccountInfoJob job;
        QVERIFY(job.withVacationFileName());
        QCOMPARE(job.provider(), nullptr);
        QVERIFY(job.identifier().isEmpty());
        TestPasswordProvider provider;
        job.setProvider(&provider);
        job.setIdentifier(QStringLiteral("storra_imap_resource_7"));
        job.setWithVacationFileName(false);
        QCOMPARE(job.provider(), &provider);
        QCOMPARE(job.identifier(), QStringLiteral("storra_imap_resource_7"));
        QVERIFY(!job.withVacationFileName());
    }

    void synchronousProvider()
    {
        TestPasswordProvider provider;
        addAccounts(provider);
        provider.setAllSynchronous(true);
        Lookup a(&provider, QStringLiteral("storra_imap_resource_a"), accountA());
        a.job->start();
        QCOMPARE(a.spy.count(), 1);
        QCOMPARE(a.url(), urlA);
        QCOMPARE(provider.requests().size(), 1);
        QCOMPARE(provider.requests().first().identifier, QStringLiteral("storra_imap_resource_a"));
        QCOMPARE(provider.requests().first().server, QStringLiteral("mail-a.example"));
        QTRY_VERIFY(a.job.isNull());
        QCOMPARE(a.spy.count(), 1);
    }

    void laterProvider()
    {
        TestPasswordProvider provider;
        addAccounts(provider);
        Lookup a(&provider, QStringLiteral("storra_imap_resource_a"), accountA());
        a.job->start();
        QCoreApplication::processEvents();
        QVERIFY(a.spy.isEmpty());
        QVERIFY(!a.job.isNull());
        QVERIFY(provider.answerNext());
        QCOMPARE(a.spy.count(), 1);
        QCOMPARE(a.url(), urlA);
        QTRY_VERIFY(a.job.isNull());
        QCOMPARE(a.spy.count(), 1);
    }

    void twoLookupsAtOnce_data()
    {
        QTest::addColumn<bool>("firstSynchronous");
        QTest::addColumn<bool>("secondSynchronous");
        QTest::newRow("both later") << false << false;
        QTest::newRow("first later, second at once") << false << true;
        QTest::newRow("first at once, second later") << true << false;
        QTest::newRow("both at once") << true << true;
    }

    // The server tree and the out-of-office search may ask the same provider together.
    void twoLookupsAtOnce()
    {
        QFETCH(bool, firstSynchronous);
        QFETCH(bool, secondSynchronous);
        TestPasswordProvider provider;
        addAccounts(provider);
        provider.setSynchronous(QStringLiteral("storra_imap_resource_a"), firstSynchronous);
        provider.setSynchronous(QStringLiteral("storra_imap_resource_b"), secondSynchronous);
        Lookup a(&provider, QStringLiteral("storra_imap_resource_a"), accountA());
        Lookup b(&provider, QStringLiteral("storra_imap_resource_b"), accountB());
        a.job->start();
        b.job->start();
        QDeadlineTimer deadline(5000);
        while (!(a.job.isNull() && b.job.isNull()) && !deadline.hasExpired()) {
            QTest::qWait(1);
            provider.answerNext();
        }

        QCOMPARE(a.spy.count(), 1);
        QCOMPARE(b.spy.count(), 1);
        QCOMPARE(a.url(), urlA);
        QCOMPARE(a.imapPassword(), QStringLiteral("pw-a"));
        QCOMPARE(b.url(), urlB);
        QCOMPARE(b.imapPassword(), QStringLiteral("pw-b"));
        // One question at a time, each naming its own server.
        QCOMPARE(provider.maximumPending(), 1);
        QCOMPARE(provider.requests().size(), 2);
        QCOMPARE(provider.requests().at(0).identifier, QStringLiteral("storra_imap_resource_a"));
        QCOMPARE(provider.requests().at(0).server, QStringLiteral("mail-a.example"));
        QCOMPARE(provider.requests().at(1).identifier, QStringLiteral("storra_imap_resource_b"));
        QCOMPARE(provider.requests().at(1).server, QStringLiteral("mail-b.example"));
    }

    // As the search job does it: the next look-up starts from the report of the one before.
    void nextLookupStartedFromReport()
    {
        TestPasswordProvider provider;
        addAccounts(provider);
        provider.setAllSynchronous(true);
        Lookup a(&provider, QStringLiteral("storra_imap_resource_a"), accountA());
        Lookup b(&provider, QStringLiteral("storra_imap_resource_b"), accountB());
        connect(a.job, &FindAccountInfoJob::findAccountInfoFinished, this, [&b]() {
            b.job->start();
        });
        a.job->start();
        QTRY_VERIFY(a.job.isNull() && b.job.isNull());
        QCOMPARE(a.spy.count(), 1);
        QCOMPARE(b.spy.count(), 1);
        QCOMPARE(a.url(), urlA);
        QCOMPARE(b.url(), urlB);
    }

    void lookupDeletedWhileWaiting()
    {
        TestPasswordProvider provider;
        addAccounts(provider);
        Lookup a(&provider, QStringLiteral("storra_imap_resource_a"), accountA());
        Lookup b(&provider, QStringLiteral("storra_imap_resource_b"), accountB());
        a.job->start();
        b.job->start();
        delete a.job;
        // The answer to the deleted look-up's question must not reach the other one.
        QVERIFY(provider.answerNext());
        QVERIFY(b.spy.isEmpty());
        QVERIFY(answerWhenAsked(provider));
        QCOMPARE(provider.requests().size(), 2);
        QCOMPARE(provider.requests().at(1).identifier, QStringLiteral("storra_imap_resource_b"));
        QTRY_VERIFY(b.job.isNull());
        QCOMPARE(b.spy.count(), 1);
        QCOMPARE(b.url(), urlB);
    }

    void queuedLookupDeletedBeforeAsked()
    {
        TestPasswordProvider provider;
        addAccounts(provider);
        Lookup a(&provider, QStringLiteral("storra_imap_resource_a"), accountA());
        Lookup b(&provider, QStringLiteral("storra_imap_resource_b"), accountB());
        a.job->start();
        b.job->start();
        delete b.job;
        QVERIFY(provider.answerNext());
        QTRY_VERIFY(a.job.isNull());
        QCOMPARE(a.url(), urlA);
        // The deleted look-up was never put to the host.
        QCOMPARE(provider.requests().size(), 1);
    }

    // The dialog's event loop deletes the look-up that asked (its window closed, say); the
    // answer that follows must reach neither the deleted job nor the next look-up.
    void lookupDeletedWhileTheHostAsks()
    {
        DialogPasswordProvider provider;
        addAccounts(provider);
        provider.setAllSynchronous(true);
        Lookup a(&provider, QStringLiteral("storra_imap_resource_a"), accountA());
        Lookup b(&provider, QStringLiteral("storra_imap_resource_b"), accountB());
        provider.whileAsking = [&a]() {
            delete a.job;
        };
        a.job->start();
        QVERIFY(a.job.isNull());
        b.job->start();
        QTRY_VERIFY(b.job.isNull());
        QVERIFY(a.spy.isEmpty());
        QCOMPARE(b.spy.count(), 1);
        QCOMPARE(b.url(), urlB);
    }

    void providerAnsweringTwice()
    {
        TestPasswordProvider provider;
        addAccounts(provider);
        provider.setAnswerTwice(true);
        Lookup a(&provider, QStringLiteral("storra_imap_resource_a"), accountA());
        Lookup b(&provider, QStringLiteral("storra_imap_resource_b"), accountB());
        a.job->start();
        b.job->start();
        QVERIFY(provider.answerNext());
        // The second answer belonged to nothing and changed nothing.
        QCOMPARE(a.spy.count(), 1);
        QVERIFY(b.spy.isEmpty());
        QVERIFY(answerWhenAsked(provider));
        QTRY_VERIFY(a.job.isNull() && b.job.isNull());
        QCOMPARE(a.spy.count(), 1);
        QCOMPARE(b.spy.count(), 1);
        QCOMPARE(a.url(), urlA);
        QCOMPARE(b.url(), urlB);
    }

    void unaskedAnswerIgnored()
    {
        TestPasswordProvider provider;
        addAccounts(provider);
        provider.answerUnasked(QStringLiteral("stray"), QStringLiteral("stray"));
        Lookup a(&provider, QStringLiteral("storra_imap_resource_a"), accountA());
        a.job->start();
        QVERIFY(a.spy.isEmpty());
        QVERIFY(provider.answerNext());
        QCOMPARE(a.url(), urlA);
    }

    void providerDeletedWhileWaiting()
    {
        auto provider = new TestPasswordProvider;
        addAccounts(*provider);
        Lookup a(provider, QStringLiteral("storra_imap_resource_a"), accountA());
        Lookup b(provider, QStringLiteral("storra_imap_resource_b"), accountB());
        a.job->start();
        b.job->start();
        delete provider;
        // Both report a failure instead of waiting for ever.
        QTRY_VERIFY(a.job.isNull() && b.job.isNull());
        QCOMPARE(a.spy.count(), 1);
        QCOMPARE(b.spy.count(), 1);
        QVERIFY(a.url().isEmpty());
        QVERIFY(b.url().isEmpty());
    }
};

ZSIEVE_TEST_MAIN(FindAccountInfoJobTest)

#include "tst_findaccountinfojob.moc"
