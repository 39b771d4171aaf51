/*
 * Compares the answers of the settings interface, gathered into whole maps, with what a fake
 * resource holds or with the defaults. The tests put the resource into different states: running,
 * never started, stopped, failing on one getter, or replying with the wrong type. Wherever an
 * answer cannot be used, the base class supplies the expected value, and one test pins those
 * values down literally. Comparing all the getters at once also shows whether trouble with one
 * spills over to the others.
 */
#include "abstractstorraimapsettinginterface.h"
#include "zskip.h"
#include "fakeimapresource.h"
#include "moskcommonutil.h"
#include "storraimapsettinginterface.h"
#include "ztestmain.h"

#include <functional>
#include <memory>

using namespace ZSieveCore;
using ZSieveTest::FakeImapResource;

namespace
{
// Each getter's answer as a variant, in the resource's order, so one table serves all thirteen.
QVariantMap answers(const AbstractStorraImapSettingInterface &settings)
{
    // Each getter is called exactly once per map, and the call counts checked further down rely on
    // that.
    return {
        {QStringLiteral("sieveSupport"), settings.sieveSupport()},
        {QStringLiteral("sieveReuseConfig"), settings.sieveReuseConfig()},
        {QStringLiteral("imapServer"), settings.imapServer()},
        {QStringLiteral("userName"), settings.userName()},
        {QStringLiteral("sievePort"), settings.sievePort()},
        {QStringLiteral("sieveCustomUsername"), settings.sieveCustomUsername()},
        {QStringLiteral("sieveCustomAuthentification"), settings.sieveCustomAuthentification()},
        {QStringLiteral("sieveVacationFilename"), settings.sieveVacationFilename()},
        {QStringLiteral("safety"), settings.safety()},
        {QStringLiteral("alternateAuthentication"), settings.alternateAuthentication()},
        {QStringLiteral("authentication"), settings.authentication()},
        {QStringLiteral("sieveAlternateUrl"), settings.sieveAlternateUrl()},
        {QStringLiteral("imapPort"), settings.imapPort()},
    };
}

QVariant answer(const AbstractStorraImapSettingInterface &settings, const QString &getter)
{
    // Asks all the getters and keeps one answer. A misspelt name gives an invalid QVariant, not an
    // error.
    return answers(settings).value(getter);
}

// The documented answers when nothing can be asked.
QVariantMap defaults()
{
    // The base class can be created without any resource, so these values need no connection.
    const AbstractStorraImapSettingInterface base;
    return answers(base);
}

// Values a resource could hold, each unlike the defaults.
QVariantMap configured()
{
    // The 0 for authentication is a real answer and differs from the default of -1, so a getter
    // that treated 0 as missing would be noticed.
    return {
        {QStringLiteral("sieveSupport"), true},
        {QStringLiteral("sieveReuseConfig"), true},
        {QStringLiteral("imapServer"), QStringLiteral("imap.example.org:993")},
        {QStringLiteral("userName"), QStringLiteral("ann")},
        {QStringLiteral("sievePort"), 4190},
        {QStringLiteral("sieveCustomUsername"), QStringLiteral("sieve-ann")},
        {QStringLiteral("sieveCustomAuthentification"), QStringLiteral("CustomUserPassword")},
        {QStringLiteral("sieveVacationFilename"), QStringLiteral("away.siv")},
        {QStringLiteral("safety"), QStringLiteral("SSL")},
        {QStringLiteral("alternateAuthentication"), 3},
        {QStringLiteral("authentication"), 0},
        {QStringLiteral("sieveAlternateUrl"), QStringLiteral("sieve.example.org")},
        {QStringLiteral("imapPort"), 143},
    };
}

std::unique_ptr<StorraImapSettingInterface> settingsOf(const QString &identifier)
{
    // An identifier that nobody serves still yields an object; the absence shows only in the
    // answers, which are then the defaults.
    return std::make_unique<StorraImapSettingInterface>(MoskCommon::Util::createImapSettingsInterface(identifier));
}
}

// There are no members, and each test that needs a resource starts its own, so the tests do not
// depend on their order.
class StorraImapSettingInterfaceTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        const QString reason = FakeImapResource::unavailableReason();
        // init() runs before every test function and every data row. baseDefaults() uses only the
        // base class and therefore runs even where the fake resource cannot. The QByteArray makes
        // this a comparison of text; two plain C strings would be compared by address.
        if (!reason.isEmpty() && QByteArray(QTest::currentTestFunction()) != "baseDefaults") {
            ZSIEVE_SKIP(reason);
        }
    }

    void baseDefaults()
    {
        // Written out instead of taken from defaults(), because the other tests use that function
        // on the expected side and would not notice a changed default. Numbers fall back to -1,
        // which keeps a missing value apart from a genuine 0.
        const QVariantMap expected = {
            {QStringLiteral("sieveSupport"), false},
            {QStringLiteral("sieveReuseConfig"), false},
            {QStringLiteral("imapServer"), QString()},
            {QStringLiteral("userName"), QString()},
            {QStringLiteral("sievePort"), -1},
            {QStringLiteral("sieveCustomUsername"), QString()},
            {QStringLiteral("sieveCustomAuthentification"), QString()},
            {QStringLiteral("sieveVacationFilename"), QString()},
            {QStringLiteral("safety"), QString()},
            {QStringLiteral("alternateAuthentication"), -1},
            {QStringLiteral("authentication"), -1},
            {QStringLiteral("sieveAlternateUrl"), QString()},
            {QStringLiteral("imapPort"), -1},
        };
        QCOMPARE(defaults(), expected);
    }

    void answersFromTheResource()
    {
        FakeImapResource resource;
        resource.setValues(configured());
        QVERIFY2(resource.start(), qPrintable(resource.errorString()));
        const auto settings = settingsOf(resource.identifier());
        // A getter that asked for the wrong setting would differ here, since the map ties each
        // value to its name.
        QCOMPARE(answers(*settings), configured());
        // Nothing is cached: asking again asks the resource again.
        QCOMPARE(settings->imapPort(), 143);
        // One call came from answers() and one from the line above, which makes two.
        QCOMPARE(resource.callCount(QStringLiteral("imapPort")), 2);
        resource.setValue(QStringLiteral("imapPort"), 144);
        // The same settings object sees the new value without being created again.
        QCOMPARE(settings->imapPort(), 144);
    }

    void absentResourceGivesDefaults()
    {
        // The identifier is fresh and no resource is started under it, so there is nobody to
        // answer.
        const auto settings = settingsOf(FakeImapResource::uniqueIdentifier());
        QCOMPARE(answers(*settings), defaults());
    }

    void stoppedResourceGivesDefaults()
    {
        FakeImapResource resource;
        resource.setValues(configured());
        QVERIFY2(resource.start(), qPrintable(resource.errorString()));
        const auto settings = settingsOf(resource.identifier());
        // This successful read proves that the connection worked, so the defaults seen after
        // stop() are due to the stop and not to a faulty setup.
        QCOMPARE(settings->imapServer(), QStringLiteral("imap.example.org:993"));
        resource.stop();
        QCOMPARE(answers(*settings), defaults());
    }

    void failedCallGivesDefault_data()
    {
        QTest::addColumn<QString>("getter");
        // One row per getter, named after it, so a failure report names the setting concerned.
        for (const QString &getter : FakeImapResource::getterNames()) {
            QTest::newRow(qPrintable(getter)) << getter;
        }
    }

    // A failed call must not read as true, as port 0 or as the error's text.
    void failedCallGivesDefault()
    {
        QFETCH(QString, getter);
        FakeImapResource resource;
        resource.setValues(configured());
        // The configured value remains set, so only the failing call can be the reason for a
        // default.
        resource.setFailing(getter);
        QVERIFY2(resource.start(), qPrintable(resource.errorString()));
        const auto settings = settingsOf(resource.identifier());
        QVariantMap expected = configured();
        // Just one entry changes. For imapPort the map expects -1 there and the configured values
        // for the other twelve, so one failure must not affect the rest.
        expected.insert(getter, defaults().value(getter));
        QCOMPARE(answers(*settings), expected);
        // A failed call is counted too, and a count of 1 shows that it is not repeated.
        QCOMPARE(resource.callCount(getter), 1);
    }

    void replyOfWrongTypeGivesDefault_data()
    {
        // These replies could all be converted by QVariant, for example the text 4190 to a number
        // or 42 to text. A lenient conversion would therefore return something plausible, whereas
        // the test demands the default.
        QTest::addColumn<QString>("getter");
        QTest::addColumn<QVariant>("reply");
        QTest::newRow("text for yes/no") << QStringLiteral("sieveSupport") << QVariant(QStringLiteral("true"));
        QTest::newRow("number for yes/no") << QStringLiteral("sieveReuseConfig") << QVariant(1);
        QTest::newRow("text for port") << QStringLiteral("sievePort") << QVariant(QStringLiteral("4190"));
        // 993 would fit into a signed int without loss, yet the unsigned type alone is enough to
        // have the reply refused.
        QTest::newRow("unsigned for port") << QStringLiteral("imapPort") << QVariant(993u);
        QTest::newRow("number for text") << QStringLiteral("imapServer") << QVariant(42);
        QTest::newRow("yes/no for text") << QStringLiteral("safety") << QVariant(true);
    }

    void replyOfWrongTypeGivesDefault()
    {
        QFETCH(QString, getter);
        QFETCH(QVariant, reply);
        FakeImapResource resource;
        resource.setValues(configured());
        // Set after the configured values, so that it replaces the proper one for this getter.
        resource.setValue(getter, reply);
        QVERIFY2(resource.start(), qPrintable(resource.errorString()));
        const auto settings = settingsOf(resource.identifier());
        // The expected value comes from the same getter's default, for instance false for
        // sieveSupport although the reply was the text true.
        QCOMPARE(answer(*settings, getter), defaults().value(getter));
    }
};

ZSIEVE_TEST_MAIN(StorraImapSettingInterfaceTest)

#include "tst_storraimapsettinginterface.moc"
