/*
 * Checks two Sieve actions by reading a script into the action's form, writing code back from the
 * form and comparing the text with an expected string, including the exact parser message. The
 * table slots supply the scripts, and the round trip slots hand a factory for the action to the
 * shared helper and examine the result it returns. The form slots go the other way: they find
 * input fields by object name, fill them as a user would, count the change signals and read the
 * generated code. Generated notify code is also given to the compile check, while ereject code is
 * compared as text.
 */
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
        QCOMPARE(notify.name(), QStringLiteral("notify"));
        QCOMPARE(notify.label(), QStringLiteral("Notify"));
        QCOMPARE(notify.serverCapability(), QStringLiteral("enotify"));
        // The argument is the form, and it is null here, so the extension must be reported before
        // a form exists.
        QCOMPARE(notify.requiredExtensions(nullptr), QStringList{QStringLiteral("enotify")});
        QCOMPARE(notify.helpUrl().toString(), QStringLiteral("https://datatracker.ietf.org/doc/html/rfc5435#page-3"));
        ZSieveUi::SieveActionEReject ereject(nullptr);
        QCOMPARE(ereject.name(), QStringLiteral("ereject"));
        QCOMPARE(ereject.label(), QStringLiteral("E-Reject"));
        QCOMPARE(ereject.serverCapability(), QStringLiteral("ereject"));
        QCOMPARE(ereject.helpUrl().toString(), QStringLiteral("https://datatracker.ietf.org/doc/html/rfc5429#section-2.1"));
        // The leading space belongs to the expected help text, because startsWith compares from
        // the first character.
        QVERIFY(ereject.helpText().startsWith(QStringLiteral(" The \"ereject\" action")));
    }

    // Qt Test pairs this table with the slot of the same name without the _data suffix and runs
    // that slot once for each row. The generated column is the expected text for both passes. An
    // empty error column means that parsing must report nothing.
    void notifyRoundTrip_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("generated");
        QTest::addColumn<QString>("error");
        QTest::newRow("all fields") << QStringLiteral("notify :importance \"2\" :message \"hi\" \"mailto:a@example.org\";")
                                    << QStringLiteral("notify :importance \"2\" :message \"hi\" \"mailto:a@example.org\";") << QString();
        QTest::newRow("method only") << QStringLiteral("notify \"mailto:a@example.org\";") << QStringLiteral("notify \"mailto:a@example.org\";") << QString();
        // Below the C++ escaping, the Sieve string is a\"b\\c, which stands for the value a"b\c.
        // Writing it back has to escape both characters again, or the inner quote would end the
        // string early.
        QTest::newRow("quote and backslash") << QStringLiteral("notify :message \"a\\\"b\\\\c\" \"mailto:a@example.org\";")
                                             << QStringLiteral("notify :message \"a\\\"b\\\\c\" \"mailto:a@example.org\";") << QString();
        // An importance that the combo box does not hold is reported, and the whole tag is then
        // missing from the output. The message ends with a line break, which is part of the
        // comparison.
        QTest::newRow("unknown importance") << QStringLiteral("notify :importance \"4\" \"mailto:a@example.org\";") << QStringLiteral("notify \"mailto:a@example.org\";")
                                            << QStringLiteral("Cannot find item \"4\" in widget \"notify\"\n");
        QTest::newRow("sender not kept") << QStringLiteral("notify :from \"b@example.org\" \"mailto:a@example.org\";") << QStringLiteral("notify \"mailto:a@example.org\";")
                                         << QStringLiteral("An unknown tag value \"from\" was found during parsing action \"notify\".\n");
        // The same rule with a list as the argument: both entries disappear together with the tag.
        QTest::newRow("options not kept") << QStringLiteral("notify :options [\"x\", \"y\"] \"mailto:a@example.org\";") << QStringLiteral("notify \"mailto:a@example.org\";")
                                          << QStringLiteral("An unknown tag value \"options\" was found during parsing action \"notify\".\n");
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
        // Checked first so that a failed round trip shows its error text instead of a plain
        // difference between two strings.
        QVERIFY2(trip.ok, qPrintable(trip.error));
        QCOMPARE(trip.generated, generated);
        // The second text is held against the same expectation as the first. A row that loses a
        // tag in the first pass must therefore stay at the shortened text and lose nothing more.
        QCOMPARE(trip.regenerated, generated);
        QCOMPARE(trip.error, error);
        ZSIEVE_VERIFY_ELEMENT_COMPILES(trip.generated, trip.requirements, SieveTools::Element::Action);
    }

    void notifyForm()
    {
        ZSieveUi::SieveActionNotify notify(nullptr);
        // The form is created without a parent, so nothing else deletes it and the test has to own
        // it.
        const std::unique_ptr<QWidget> param(notify.createParamWidget(nullptr));
        auto *importance = param->findChild<ZSieveUi::SelectImportanceCombobox *>(QStringLiteral("importancecombo"));
        QVERIFY(importance);
        QCOMPARE(importance->count(), 4);
        // In an untouched form the optional importance and message leave no trace, but the method
        // is positional and is written even when empty.
        QCOMPARE(notify.generateCode(param.get()), QStringLiteral("notify \"\";"));
        QSignalSpy changed(&notify, &ZSieveUi::SieveAction::valueChanged);
        importance->setCurrentIndex(1);
        // QComboBox emits activated for a choice made by the user, not for setCurrentIndex, so the
        // test sends the signal itself.
        Q_EMIT importance->activated(1);
        param->findChild<QLineEdit *>(QStringLiteral("message"))->setText(QStringLiteral("say \"hi\""));
        param->findChild<QLineEdit *>(QStringLiteral("method"))->setText(QStringLiteral("mailto:a@example.org"));
        // One signal for the activated importance and one for each of the two text fields. The
        // exact count would also catch a field that reports the same edit twice.
        QCOMPARE(changed.count(), 3);
        const QString text = notify.generateCode(param.get());
        QCOMPARE(text, QStringLiteral("notify :importance \"1\" :message \"say \\\"hi\\\"\" \"mailto:a@example.org\";"));
        ZSIEVE_VERIFY_ELEMENT_COMPILES(text, notify.requiredExtensions(param.get()), SieveTools::Element::Action);
    }

    void erejectRoundTrip_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("generated");
        QTest::addColumn<QString>("error");
        // Whatever form the script used, the reason is written as a text: block, closed by a line
        // with a single dot, then the semicolon and a line break.
        QTest::newRow("multi-line") << QStringLiteral("ereject text:\nNo thanks.\n.\n;") << QStringLiteral("ereject text:\nNo thanks.\n.\n;\n") << QString();
        // The quoted reason loses its backslashes when read, and the text: block holds the bare
        // quotes because nothing needs escaping there.
        QTest::newRow("quoted") << QStringLiteral("ereject \"No \\\"thanks\\\".\";") << QStringLiteral("ereject text:\nNo \"thanks\".\n.\n;\n") << QString();
        // In a text: block a line that starts with a dot carries a second one. Here ..dot means
        // .dot and must be written as ..dot again, since a line with a single dot ends the block.
        QTest::newRow("dot stuffed") << QStringLiteral("ereject text:\n..dot\n.\n;") << QStringLiteral("ereject text:\n..dot\n.\n;\n") << QString();
        // An empty reason still gives a block, with one empty line before the closing dot.
        QTest::newRow("empty") << QStringLiteral("ereject \"\";") << QStringLiteral("ereject text:\n\n.\n;\n") << QString();
        // Unlike the unknown notify tags above, :x does not take the string after it: "no" remains
        // the reason. The message names the kind of token, tag, and not the x.
        QTest::newRow("tag") << QStringLiteral("ereject :x \"no\";") << QStringLiteral("ereject text:\nno\n.\n;\n")
                             << QStringLiteral("An unknown tag \"tag\" was found during parsing action \"ereject\".\n");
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
        auto *message = param->findChild<ZSieveUi::MultiLineEdit *>(QStringLiteral("rejectmessage"));
        QVERIFY(message);
        QSignalSpy changed(&ereject, &ZSieveUi::SieveAction::valueChanged);
        message->setPlainText(QStringLiteral("line\n.dot"));
        QCOMPARE(changed.count(), 1);
        // The form holds the plain text, and the dot is doubled only on writing: .dot becomes
        // ..dot while the first line stays as it is.
        QCOMPARE(ereject.generateCode(param.get()), QStringLiteral("ereject text:\nline\n..dot\n.\n;\n"));
    }
};

// The moc include after the macro is needed because the Q_OBJECT class is defined in a .cpp file,
// so its meta-object code has to be compiled together with it.
ZSIEVE_TEST_GUI_MAIN(SieveActionNotifyTest)
#include "tst_sieveactionnotify.moc"
