/*
 * Checks the out-of-office form as a widget of its own: what its setters store, what its getters
 * give back and which inner controls change on the way. Qt Test runs the private slots, and a slot
 * ending in _data fills the table whose rows the slot of the same name fetches. Each test builds a
 * new form, so the one state they share is the process-wide IdentityManager, which
 * defaultsAreRestored() fills and empties again. Inner widgets are reached by object name, so a
 * renamed widget shows up when the tests run, not when they compile.
 */
#include "abstractselectemaillineedit.h"
#include "vacationeditwidget.h"
#include "vacationmailactionwidget.h"
#include "vacationmaillineedit.h"
#include "ztestmain.h"

#include <identitymanager.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>

#include "plaintexteditorwidget.h"

using namespace ZSieveUi;
using ZMime::Types::AddrSpec;
namespace VacationUtils = ZSieveCore::VacationUtils;

// Test tables carry their cells as QVariant, so the enum must be a known metatype before
// addColumn() and QFETCH can use it.
Q_DECLARE_METATYPE(VacationUtils::MailAction)

class VacationEditWidgetTest : public QObject
{
    Q_OBJECT

    template<typename T>
    static T *child(const QWidget &parent, const char *name)
    {
        // The search goes through all levels below parent and matches subclasses of T too, so
        // child<QWidget>() finds a widget of whatever class by its name.
        auto widget = parent.findChild<T *>(QLatin1String(name));
        if (!widget) {
            // qFatal() ends the whole run, which is why callers use the result without a null
            // check.
            qFatal("missing child %s", name);
        }
        return widget;
    }

private Q_SLOTS:
    void intervalKeepsItsLimitsAndSuffix_data()
    {
        // typed goes into the setter; value and suffix are what the form must show afterwards.
        QTest::addColumn<int>("typed");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("one day") << 1 << 1 << QStringLiteral(" day");
        QTest::newRow("two days") << 2 << 2 << QStringLiteral(" days");
        QTest::newRow("zero clamps to one") << 0 << 1 << QStringLiteral(" day");
        QTest::newRow("upper limit") << 356 << 356 << QStringLiteral(" days");
        // One above the maximum is pulled back rather than refused: 357 goes in and 356 comes out,
        // just as 0 becomes 1.
        QTest::newRow("past the limit") << 357 << 356 << QStringLiteral(" days");
    }

    void intervalKeepsItsLimitsAndSuffix()
    {
        QFETCH(int, typed);
        QFETCH(int, value);
        QFETCH(QString, suffix);
        VacationEditWidget form;
        auto spin = child<QSpinBox>(form, "mIntervalSpin");
        // A new form already stands at seven days with the plural suffix, so the "two days" and
        // limit rows check that the suffix stays, and the rows ending at 1 check that it changes.
        QCOMPARE(spin->value(), 7);
        QCOMPARE(spin->suffix(), QStringLiteral(" days"));
        form.setNotificationInterval(typed);
        QCOMPARE(form.notificationInterval(), value);
        QCOMPARE(spin->suffix(), suffix);
    }

    void aliasesParse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QList<AddrSpec>>("aliases");
        // No aliases at all is valid input: an empty or blank line gives an empty list and ok
        // stays true.
        QTest::newRow("empty") << QString() << true << QList<AddrSpec>{};
        QTest::newRow("blank") << QStringLiteral("   ") << true << QList<AddrSpec>{};
        // The display name is dropped and the address is split at the @ into local part and
        // domain.
        QTest::newRow("name and angle brackets") << QStringLiteral("Me Myself <me@work.example>") << true << QList<AddrSpec>{{QStringLiteral("me"), QStringLiteral("work.example")}};
        // The quotes around a local part with a space belong to the written form; the parsed value
        // is my self without them.
        QTest::newRow("two addresses") << QStringLiteral("me@work.example, \"my self\"@home.example") << true
                                       << QList<AddrSpec>{{QStringLiteral("me"), QStringLiteral("work.example")}, {QStringLiteral("my self"), QStringLiteral("home.example")}};
        // A group is flattened: its name, team, disappears and its two members become ordinary
        // entries.
        QTest::newRow("group") << QStringLiteral("team: a@x.example, b@y.example;") << true << QList<AddrSpec>{{QStringLiteral("a"), QStringLiteral("x.example")}, {QStringLiteral("b"), QStringLiteral("y.example")}};
        // Latin-1 would turn these into question marks.
        QTest::newRow("non-Latin name and address") << QStringLiteral("Иван Петров <иван@пример.рф>, Jürgen <jürgen@exämple.de>") << true
                                                    << QList<AddrSpec>{{QStringLiteral("иван"), QStringLiteral("пример.рф")}, {QStringLiteral("jürgen"), QStringLiteral("exämple.de")}};
        QTest::newRow("no domain") << QStringLiteral("just-a-word") << false << QList<AddrSpec>{};
        QTest::newRow("one bad entry among good ones") << QStringLiteral("me@work.example, nonsense") << false << QList<AddrSpec>{};
    }

    void aliasesParse()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(QList<AddrSpec>, aliases);
        VacationEditWidget form;
        auto line = child<VacationMailLineEdit>(form, "mMailAliasesEdit");
        form.setMailAliases(text);
        // Starting from the opposite of the expected result proves that mailAliases() writes its
        // out parameter in both cases.
        bool parsed = !ok;
        QCOMPARE(form.mailAliases(parsed), aliases);
        QCOMPARE(parsed, ok);
        // The line marks an error through its style sheet, so an empty style sheet stands for an
        // accepted line.
        QCOMPARE(line->styleSheet().isEmpty(), ok);
        // A good line clears the colour again.
        form.setMailAliases(QStringLiteral("me@work.example"));
        // mailAliases() is called again before the colour is checked, with parsed still holding
        // the result of the row above; on the failing rows it has to turn from false to true.
        QVERIFY(form.mailAliases(parsed).size() == 1 && parsed);
        QVERIFY(line->styleSheet().isEmpty());
    }

    void aliasListIsWrittenAsSpecs()
    {
        VacationEditWidget form;
        form.setMailAliases(QList<AddrSpec>{{QStringLiteral("me"), QStringLiteral("work.example")}, {QStringLiteral("my self"), QStringLiteral("home.example")}});
        // The opposite direction of the parser: the list overload joins entries with a comma and a
        // space, and puts back the quotes that a local part with a space needs.
        QCOMPARE(child<QLineEdit>(form, "mMailAliasesEdit")->text(), QStringLiteral("me@work.example, \"my self\"@home.example"));
    }

    void gettersFollowTheirSwitches()
    {
        VacationEditWidget form;
        form.setDomainName(QStringLiteral("example.org"));
        // Setting a name that is not empty leaves the domain switch on without a separate
        // setDomainCheck(true).
        QVERIFY(form.domainCheck());
        QCOMPARE(form.domainName(), QStringLiteral("example.org"));
        form.setDomainName(QString());
        // An empty name is ignored rather than stored: switch and text both stay as they were.
        // Removing the restriction takes setDomainCheck(false), after which the getter gives an
        // empty string.
        QVERIFY(form.domainCheck());
        QCOMPARE(form.domainName(), QStringLiteral("example.org"));
        form.setDomainCheck(false);
        QCOMPARE(form.domainName(), QString());

        form.setSendForSpam(false);
        // The checkbox has the opposite sense of the property: checked means that spam gets no
        // reply, so setSendForSpam(false) checks it. Code that touches the box directly must
        // invert the value.
        QVERIFY(child<QCheckBox>(form, "mSpamCheck")->isChecked());
        QVERIFY(!form.sendForSpam());
        form.setSendForSpam(true);
        QVERIFY(!child<QCheckBox>(form, "mSpamCheck")->isChecked());

        form.setStartTime(QTime(9, 30));
        QCOMPARE(form.startTime(), QTime(9, 30));
        form.setStartTime(QTime());
        // An invalid QTime stands for "no time set". It unchecks the box, which disables the time
        // field, and the getter then reports an invalid time again instead of the last one shown.
        QVERIFY(!child<QCheckBox>(form, "mStartTimeActive")->isChecked());
        QVERIFY(!child<QWidget>(form, "mStartTime")->isEnabled());
        QVERIFY(!form.startTime().isValid());
        form.setEndTime(QTime(18, 0));
        QCOMPARE(form.endTime(), QTime(18, 0));

        form.setSubject(QStringLiteral("Away"));
        QCOMPARE(form.subject(), QStringLiteral("Away"));
        form.setSubject(QStringLiteral("Away <till Monday>, a < b and <b>c</b>"));
        // Subjects are plain text: angle brackets and things that look like tags must survive the
        // field unchanged.
        QCOMPARE(form.subject(), QStringLiteral("Away <till Monday>, a < b and <b>c</b>"));
        form.setSubject(QStringLiteral("Away"));
        form.setEnabled(false);
        // A disabled form reports no subject, although one was set just before, so values have to
        // be read while the form is enabled.
        QCOMPARE(form.subject(), QString());
    }

    void dateWidgetsShowTogether()
    {
        VacationEditWidget form;
        // A child counts as visible only when its window is shown. Without this call the first
        // loop would pass for the wrong reason and the second could not pass.
        form.show();
        const char *names[] = {"mStartDate", "mStartDateLabel", "mStartTime", "mStartTimeActive", "mEndDate", "mEndDateLabel", "mEndTime", "mEndTimeActive"};
        for (const char *name : names) {
            QVERIFY2(!child<QWidget>(form, name)->isVisible(), name);
        }
        // One call must bring up both dates, both times, their labels and their checkboxes; a
        // widget left out is named in the failure message.
        form.setDateVisible(true);
        for (const char *name : names) {
            QVERIFY2(child<QWidget>(form, name)->isVisible(), name);
        }
    }

    void defaultsAreRestored()
    {
        // The identity has a primary address and one alias. setDefault() must turn them into the
        // alias line, so they are in place before it runs.
        ZIdentityManagementCore::IdentityManager::self()->setIdentities({ZIdentityManagementCore::Identity(QStringLiteral("Me <me@work.example>"), {QStringLiteral("me@old.example")})});
        VacationEditWidget form;
        // The next calls move several fields away from their defaults, so that setDefault() has
        // something to undo in each of them.
        form.setDomainName(QStringLiteral("example.org"));
        form.setNotificationInterval(30);
        form.setMailAction(VacationUtils::Redirect, QStringLiteral("boss@work.example"));
        form.setStartTime(QTime(8, 0));
        form.setDefault();
        QVERIFY(form.activateVacation());
        QVERIFY(!form.domainCheck());
        QCOMPARE(form.domainName(), QString());
        // domainName() is empty whenever the switch is off, so the field itself is read to show
        // that the old text is really gone and would not return with the switch.
        QCOMPARE(child<QLineEdit>(form, "mDomainEdit")->text(), QString());
        QCOMPARE(form.notificationInterval(), 7);
        QCOMPARE(form.mailAction(), VacationUtils::Keep);
        // messageText() comes back without surrounding white space, hence the trimmed() on the
        // expected side.
        QCOMPARE(form.messageText(), VacationUtils::defaultMessageText().trimmed());
        QCOMPARE(form.subject(), VacationUtils::defaultSubject());
        bool ok = false;
        // The primary address comes first, without its display name, and the identity's alias
        // follows.
        QCOMPARE(form.mailAliases(ok), (QList<AddrSpec>{{QStringLiteral("me"), QStringLiteral("work.example")}, {QStringLiteral("me"), QStringLiteral("old.example")}}));
        QVERIFY(ok);
        QVERIFY(!form.startTime().isValid());
        QVERIFY(form.sendForSpam() == VacationUtils::defaultSendForSpam());
        // The manager is a singleton that outlives this test, so the identities are taken out
        // again for the tests that follow.
        ZIdentityManagementCore::IdentityManager::self()->setIdentities({});
    }

    void changeTracking()
    {
        VacationEditWidget form;
        QVERIFY(!form.changed());
        child<QCheckBox>(form, "mStartTimeActive")->toggle();
        QVERIFY(!form.changed());
        child<QCheckBox>(form, "mEndTimeActive")->toggle();
        QVERIFY(form.changed());

        // Setters count like the user's edits; the page clears the flag after filling.
        form.setChanged(false);
        // The flag is reset before each step below, so each check depends on the one edit made
        // just before it.
        form.setSubject(QStringLiteral("Gone"));
        QVERIFY(form.changed());
        form.setChanged(false);
        // A real click goes the user's way through the checkbox, next to the setter calls around
        // it.
        QTest::mouseClick(child<QCheckBox>(form, "mActiveCheck"), Qt::LeftButton);
        QVERIFY(form.changed());
        form.setChanged(false);
        form.setMessageText(QStringLiteral("Back soon"));
        QVERIFY(form.changed());
        form.setChanged(false);
        form.setMailAction(VacationUtils::Discard, QString());
        QVERIFY(form.changed());
    }

    void mailActionChoosesTheRecipientInput_data()
    {
        QTest::addColumn<VacationUtils::MailAction>("action");
        QTest::addColumn<bool>("enabled");
        // page is the object name of the stacked widget's current page, which tells the plain
        // recipient page from the address field.
        QTest::addColumn<QString>("page");
        QTest::newRow("keep") << VacationUtils::Keep << false << QStringLiteral("mailActionRecipient");
        QTest::newRow("discard") << VacationUtils::Discard << false << QStringLiteral("mailActionRecipient");
        QTest::newRow("redirect") << VacationUtils::Redirect << true << QStringLiteral("selectEmailLineEdit");
        // The copy goes out as a redirect, so it takes an address too, never a folder.
        QTest::newRow("copy") << VacationUtils::CopyTo << true << QStringLiteral("selectEmailLineEdit");
    }

    void mailActionChoosesTheRecipientInput()
    {
        QFETCH(VacationUtils::MailAction, action);
        QFETCH(bool, enabled);
        QFETCH(QString, page);
        VacationEditWidget form;
        auto combo = child<QComboBox>(form, "mMailAction");
        QCOMPARE(combo->count(), 4);
        // Position and enum value have to agree, as the test uses the enum as an index below:
        // entry 3 must carry the text of CopyTo.
        QCOMPARE(combo->itemText(3), VacationUtils::mailAction(VacationUtils::CopyTo));
        // Passing through Redirect first gives Keep and Discard something to undo: the recipient
        // is enabled and on the address page before they switch it back.
        combo->setCurrentIndex(VacationUtils::Redirect);
        combo->setCurrentIndex(action);
        auto recipient = child<VacationMailActionWidget>(form, "mMailActionRecipient");
        QCOMPARE(recipient->isEnabled(), enabled);
        QCOMPARE(child<QStackedWidget>(*recipient, "stackedWidget")->currentWidget()->objectName(), page);
        QCOMPARE(form.mailAction(), action);
    }

    void recipientValidity_data()
    {
        QTest::addColumn<VacationUtils::MailAction>("action");
        QTest::addColumn<QString>("recipient");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("result");
        QTest::newRow("redirect to an address") << VacationUtils::Redirect << QStringLiteral("boss@work.example") << true << QStringLiteral("boss@work.example");
        QTest::newRow("redirect to nothing") << VacationUtils::Redirect << QString() << false << QString();
        QTest::newRow("copy to an address") << VacationUtils::CopyTo << QStringLiteral("archive@work.example") << true << QStringLiteral("archive@work.example");
        // A recipient that is not an address is handed back as typed, with the flag set to false,
        // so the caller must look at the flag and not at whether the text is empty.
        QTest::newRow("copy to a folder name") << VacationUtils::CopyTo << QStringLiteral("INBOX/Archive") << false << QStringLiteral("INBOX/Archive");
        // Where the action takes no recipient, the one passed in is dropped and the empty result
        // counts as valid.
        QTest::newRow("keep ignores the recipient") << VacationUtils::Keep << QStringLiteral("boss@work.example") << true << QString();
    }

    void recipientValidity()
    {
        QFETCH(VacationUtils::MailAction, action);
        QFETCH(QString, recipient);
        QFETCH(bool, valid);
        QFETCH(QString, result);
        VacationEditWidget form;
        form.setMailAction(action, recipient);
        // Starting from true, the rows that expect false can pass only if the getter writes the
        // flag.
        bool isValid = true;
        QCOMPARE(form.mailActionRecipient(isValid), result);
        QCOMPARE(isValid, valid);
    }

    void messageHeightFitsElevenLines()
    {
        VacationEditWidget form;
        form.setMessageText(QStringLiteral("line\nline"));
        auto editor = child<ScribaEditor::PlainTextEditorWidget>(form, "mTextEdit");
        // The height follows the editor's own font: eleven lines plus 11 pixels. With a line
        // spacing of 17 that is 11 * 17 + 11 = 198. The two-line text shows that the minimum does
        // not depend on the content.
        QCOMPARE(editor->minimumHeight(), 11 * QFontMetrics(editor->font()).lineSpacing() + 11);
        QCOMPARE(form.messageText(), QStringLiteral("line\nline"));
    }

    void domainLineRefusesWhatCannotBecomeADomain_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("domain") << QStringLiteral("mail.example.org") << QStringLiteral("mail.example.org");
        // Characters arrive one by one, and a refused one is simply left out while typing goes on:
        // the leading dot is dropped and example follows, and in a..b just the second dot is lost.
        QTest::newRow("leading dot") << QStringLiteral(".example") << QStringLiteral("example");
        QTest::newRow("two dots") << QStringLiteral("a..b") << QStringLiteral("a.b");
        QTest::newRow("space and slash") << QStringLiteral("a b/c") << QStringLiteral("abc");
    }

    void domainLineRefusesWhatCannotBecomeADomain()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        VacationEditWidget form;
        form.setDomainCheck(true);
        auto edit = child<QLineEdit>(form, "mDomainEdit");
        // Key events are used because setText() would hand over the whole string at once instead
        // of letting the line judge each character.
        QTest::keyClicks(edit, typed);
        QCOMPARE(edit->text(), kept);
    }

    void returnNeverReachesTheDialog_data()
    {
        QTest::addColumn<QString>("field");
        QTest::newRow("subject") << QStringLiteral("mSubject");
        QTest::newRow("aliases") << QStringLiteral("mMailAliasesEdit");
        QTest::newRow("domain") << QStringLiteral("mDomainEdit");
    }

    // Return while typing in a line of the form neither presses OK nor breaks the line.
    void returnNeverReachesTheDialog()
    {
        QFETCH(QString, field);
        QDialog dialog;
        // The dialog owns the form and the button, so both go when it leaves the scope.
        auto form = new VacationEditWidget(&dialog);
        form->setDomainCheck(true);
        auto ok = new QPushButton(QStringLiteral("OK"), &dialog);
        // A QDialog clicks its default button when a Return key reaches it unhandled. The button
        // makes a Return that slips out of the field visible as an accepted() signal.
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
        QSignalSpy accepted(&dialog, &QDialog::accepted);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The field is looked up as a plain QWidget because the names in the table need not belong
        // to one widget class.
        auto edit = form->findChild<QWidget *>(field);
        QVERIFY(edit);
        edit->setFocus();
        QTest::keyClicks(edit, QStringLiteral("away"));
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(accepted.count(), 0);
        QVERIFY(dialog.isVisible());
        // A line break in the subject would show up as text after "away", so the subject gets this
        // extra comparison.
        if (field == QStringLiteral("mSubject")) {
            QCOMPARE(form->subject(), QStringLiteral("away"));
        }
    }
};

ZSIEVE_TEST_GUI_MAIN(VacationEditWidgetTest)

#include "tst_vacationeditwidget.moc"
