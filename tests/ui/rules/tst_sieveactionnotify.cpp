#include "actions/sieveactionereject.h"
#include "actions/sieveactionnotify.h"
#include "ruletestsupport.h"
#include "sievetools.h"
#include "widgets/multilineedit.h"
#include "widgets/selectargumentcombobox.h"
#include "ztestmain.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using ZSieveTest::SieveTools;

// The notify action and the ereject action, which the installed Sieve compiler does not have:
// its texts are read back through the parser only.
class SieveActionNotifyTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void elements()
    {
        ZSieveUi::SieveActionNotify notify(nullptr);
        QCOMPARE(notify.name(), u"notify"_s);
        QCOMPARE(notify.label(), u"Notify"_s);
        QCOMPARE(notify.serverCapability(), u"enotify"_s);
        QCOMPARE(notify.requiredExtensions(nullptr), QStringList{u"enotify"_s});
        QCOMPARE(notify.helpUrl().toString(), u"https://datatracker.ietf.org/doc/html/rfc5435#page-3"_s);
        ZSieveUi::SieveActionEReject ereject(nullptr);
        QCOMPARE(ereject.name(), u"ereject"_s);
        QCOMPARE(ereject.label(), u"E-Reject"_s);
        QCOMPARE(ereject.serverCapability(), u"ereject"_s);
        QCOMPARE(ereject.helpUrl().toString(), u"https://datatracker.ietf.org/doc/html/rfc5429#section-2.1"_s);
        QVERIFY(ereject.helpText().startsWith(u" The \"ereject\" action"_s));
    }

    void notifyRoundTrip_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("generated");
        QTest::addColumn<QString>("error");
        QTest::newRow("all fields") << u"notify :importance \"2\" :message \"hi\" \"mailto:a@example.org\";"_s
                                    << u"notify :importance \"2\" :message \"hi\" \"mailto:a@example.org\";"_s << QString();
        QTest::newRow("method only") << u"notify \"mailto:a@example.org\";"_s << u"notify \"mailto:a@example.org\";"_s << QString();
        QTest::newRow("quote and backslash") << u"notify :message \"a\\\"b\\\\c\" \"mailto:a@example.org\";"_s
                                             << u"notify :message \"a\\\"b\\\\c\" \"mailto:a@example.org\";"_s << QString();
        QTest::newRow("unknown importance") << u"notify :importance \"4\" \"mailto:a@example.org\";"_s << u"notify \"mailto:a@example.org\";"_s
                                            << u"Cannot find item \"4\" in widget \"notify\"\n"_s;
        QTest::newRow("sender not kept") << u"notify :from \"b@example.org\" \"mailto:a@example.org\";"_s << u"notify \"mailto:a@example.org\";"_s
                                         << u"An unknown tag value \"from\" was found during parsing action \"notify\".\n"_s;
        QTest::newRow("options not kept") << u"notify :options [\"x\", \"y\"] \"mailto:a@example.org\";"_s << u"notify \"mailto:a@example.org\";"_s
                                          << u"An unknown tag value \"options\" was found during parsing action \"notify\".\n"_s;
    }

    void notifyRoundTrip()
    {
        QFETCH(QString, script);
        QFETCH(QString, generated);
        QFETCH(QString, error);
        const ZSieveTest::RoundTrip trip = ZSieveTest::roundTripAction(
            []() {
                return std::make_unique<ZSieveUi::SieveActionNotify>(nullptr);
            },
            script);
        QVERIFY2(trip.ok, qPrintable(trip.error));
        QCOMPARE(trip.generated, generated);
        QCOMPARE(trip.regenerated, generated);
        QCOMPARE(trip.error, error);
        ZSIEVE_VERIFY_ELEMENT_COMPILES(trip.generated, trip.requirements, SieveTools::Element::Action);
    }

    void notifyForm()
    {
        ZSieveUi::SieveActionNotify notify(nullptr);
        const std::unique_ptr<QWidget> param(notify.createParamWidget(nullptr));
        auto *importance = param->findChild<ZSieveUi::SelectImportanceCombobox *>(u"importancecombo"_s);
        QVERIFY(importance);
        QCOMPARE(importance->count(), 4);
        QCOMPARE(notify.generateCode(param.get()), u"notify \"\";"_s);
        QSignalSpy changed(&notify, &ZSieveUi::SieveAction::valueChanged);
        importance->setCurrentIndex(1);
        Q_EMIT importance->activated(1);
        param->findChild<QLineEdit *>(u"message"_s)->setText(u"say \"hi\""_s);
        param->findChild<QLineEdit *>(u"method"_s)->setText(u"mailto:a@example.org"_s);
        QCOMPARE(changed.count(), 3);
        const QString text = notify.generateCode(param.get());
        QCOMPARE(text, u"notify :importance \"1\" :message \"say \\\"hi\\\"\" \"mailto:a@example.org\";"_s);
        ZSIEVE_VERIFY_ELEMENT_COMPILES(text, notify.requiredExtensions(param.get()), SieveTools::Element::Action);
    }

    void erejectRoundTrip_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("generated");
        QTest::addColumn<QString>("error");
        QTest::newRow("multi-line") << u"ereject text:\nNo thanks.\n.\n;"_s << u"ereject text:\nNo thanks.\n.\n;\n"_s << QString();
        QTest::newRow("quoted") << u"ereject \"No \\\"thanks\\\".\";"_s << u"ereject text:\nNo \"thanks\".\n.\n;\n"_s << QString();
        QTest::newRow("dot stuffed") << u"ereject text:\n..dot\n.\n;"_s << u"ereject text:\n..dot\n.\n;\n"_s << QString();
        QTest::newRow("empty") << u"ereject \"\";"_s << u"ereject text:\n\n.\n;\n"_s << QString();
        QTest::newRow("tag") << u"ereject :x \"no\";"_s << u"ereject text:\nno\n.\n;\n"_s
                             << u"An unknown tag \"tag\" was found during parsing action \"ereject\".\n"_s;
    }

    void erejectRoundTrip()
    {
        QFETCH(QString, script);
        QFETCH(QString, generated);
        QFETCH(QString, error);
        const ZSieveTest::RoundTrip trip = ZSieveTest::roundTripAction(
            []() {
                return std::make_unique<ZSieveUi::SieveActionEReject>(nullptr);
            },
            script);
        QVERIFY2(trip.ok, qPrintable(trip.error));
        QCOMPARE(trip.generated, generated);
        QCOMPARE(trip.regenerated, generated);
        QCOMPARE(trip.error, error);
    }

    void erejectForm()
    {
        ZSieveUi::SieveActionEReject ereject(nullptr);
        const std::unique_ptr<QWidget> param(ereject.createParamWidget(nullptr));
        auto *message = param->findChild<ZSieveUi::MultiLineEdit *>(u"rejectmessage"_s);
        QVERIFY(message);
        QSignalSpy changed(&ereject, &ZSieveUi::SieveAction::valueChanged);
        message->setPlainText(u"line\n.dot"_s);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(ereject.generateCode(param.get()), u"ereject text:\nline\n..dot\n.\n;\n"_s);
    }
};

ZSIEVE_TEST_GUI_MAIN(SieveActionNotifyTest)
#include "tst_sieveactionnotify.moc"
