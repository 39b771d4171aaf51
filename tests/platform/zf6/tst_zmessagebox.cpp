/*
 * Most tests install an answerer that records each question and replies from a list, so no window
 * opens. A few remove it and operate the real QMessageBox from a timer while the call blocks.
 * Remembered answers and the installed answerer are shared by the whole process, so init() clears
 * the former before each test and cleanup() puts the refusing answerer back afterwards. Tests
 * count the recorded questions to tell a remembered answer from one that was asked for.
 */
#include "zguiitem.h"
#include "zmessagebox.h"
#include "zmodalanswerer.h"
#include "ztestmain.h"

#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <functional>

namespace
{
// Records the questions and answers each from a list, in order.
struct Answers {
    // A reply is either a plain button code or a map with "button" and "dontAskAgain". Replies are
    // used up from the front.
    QList<QVariant> replies;
    QList<ZModalAnswerer::Question> asked;

    void install()
    {
        // The lambda holds a pointer to this object, which therefore has to live as long as
        // questions can arrive; cleanup() replaces the answerer when the test is over.
        ZModalAnswerer::install([this](const ZModalAnswerer::Question &question) -> std::optional<QVariant> {
            asked << question;
            // With the list used up the reply is an invalid QVariant, which the tests use for a
            // box closed without a choice. The optional itself is always filled.
            return replies.isEmpty() ? QVariant() : replies.takeFirst();
        });
    }
};

// Folds every result other than Continue into "cancel". The name is the one the don't-ask-again
// choice is stored under, and an empty one stores nothing.
QString ask(const QString &name)
{
    return ZMessageBox::warningContinueCancel(nullptr, QStringLiteral("Go on?"), QStringLiteral("Title"), ZGuiItem(QStringLiteral("&Go")), ZStandardGuiItem::cancel(), name)
            == ZMessageBox::Continue
        ? QStringLiteral("continue")
        : QStringLiteral("cancel");
}
}

// Message boxes answered through the test seam, their don't-ask-again names, and the real box.
class ZMessageBoxTest : public QObject
{
    Q_OBJECT

    // With the answerer gone the real box shows; inspect looks at it and answers it once it is
    // the active modal window, and seen says that it was.
    void onRealBox(bool *seen, const std::function<void(QMessageBox *)> &inspect)
    {
        ZModalAnswerer::uninstall();
        // The call that opens the box blocks in its own event loop, so this must be queued before
        // it and runs inside that loop. The caller's seen flag is still alive then, because the
        // caller is waiting in the call.
        QTimer::singleShot(0, this, [seen, inspect] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            // A failure here leaves only the lambda, so the tests also check seen after the call
            // returns.
            QVERIFY(box);
            *seen = true;
            inspect(box);
        });
    }

private Q_SLOTS:
    void init()
    {
        // Forgets the answers stored by earlier tests and rows, which would otherwise suppress a
        // question that this one expects.
        ZMessageBox::enableAllMessages();
    }

    void cleanup()
    {
        // Each test replaces or removes the answerer, and without this the next one would start
        // with whatever was left.
        ZSieveTest::TestEnvironment::installRefusingAnswerer();
    }

    void warningContinueCancel_data()
    {
        QTest::addColumn<QVariant>("reply");
        QTest::addColumn<QString>("result");
        QTest::newRow("continue") << QVariant(int(ZMessageBox::Continue)) << QStringLiteral("continue");
        QTest::newRow("cancel") << QVariant(int(ZMessageBox::Cancel)) << QStringLiteral("cancel");
        // Only an explicit Continue lets the caller go on; no answer, or a code that this box does
        // not offer, counts as Cancel.
        QTest::newRow("no answer") << QVariant() << QStringLiteral("cancel");
        QTest::newRow("another button") << QVariant(int(ZMessageBox::Yes)) << QStringLiteral("cancel");
    }

    void warningContinueCancel()
    {
        QFETCH(QVariant, reply);
        QFETCH(QString, result);
        Answers answers;
        answers.replies << reply;
        answers.install();
        QCOMPARE(ask(QStringLiteral("ask_me")), result);
        QCOMPARE(answers.asked.size(), 1);
        const ZModalAnswerer::Question question = answers.asked.constFirst();
        QCOMPARE(question.kind, ZModalAnswerer::Kind::MessageBox);
        QCOMPARE(question.title, QStringLiteral("Title"));
        QCOMPARE(question.text, QStringLiteral("Go on?"));
        QCOMPARE(question.details.value(QStringLiteral("type")).toString(), QStringLiteral("warningContinueCancel"));
        QCOMPARE(question.details.value(QStringLiteral("acceptText")).toString(), QStringLiteral("&Go"));
        QCOMPARE(question.details.value(QStringLiteral("rejectText")).toString(), ZStandardGuiItem::cancel().text());
        QCOMPARE(question.details.value(QStringLiteral("dontAskAgainName")).toString(), QStringLiteral("ask_me"));
        // The call passes no options, so this checks that notifying is the default.
        QVERIFY(question.details.value(QStringLiteral("notify")).toBool());
    }

    void dontAskAgain()
    {
        Answers answers;
        // The map stands for pressing a button with the don't-ask-again box ticked.
        QVariantMap cancelForever{{QStringLiteral("button"), int(ZMessageBox::Cancel)}, {QStringLiteral("dontAskAgain"), true}};
        QVariantMap continueForever{{QStringLiteral("button"), int(ZMessageBox::Continue)}, {QStringLiteral("dontAskAgain"), true}};
        answers.replies << cancelForever << continueForever;
        answers.install();
        // A cancel is never remembered.
        QCOMPARE(ask(QStringLiteral("ask_host")), QStringLiteral("cancel"));
        QVERIFY(ZMessageBox::shouldBeShownContinue(QStringLiteral("ask_host")));
        // Uses the second reply, which is stored this time.
        QCOMPARE(ask(QStringLiteral("ask_host")), QStringLiteral("continue"));
        QVERIFY(!ZMessageBox::shouldBeShownContinue(QStringLiteral("ask_host")));
        QCOMPARE(ask(QStringLiteral("ask_host")), QStringLiteral("continue"));
        // The third call returned "continue" without asking: both replies were already used, and
        // the count stays at 2.
        QCOMPARE(answers.asked.size(), 2);
        // Other names and unnamed questions are still asked.
        QCOMPARE(ask(QStringLiteral("ask_other")), QStringLiteral("cancel"));
        // The replies have run out, so both calls get an invalid answer and return "cancel"; it is
        // the count of 4 that proves they were asked.
        QCOMPARE(ask(QString()), QStringLiteral("cancel"));
        QCOMPARE(answers.asked.size(), 4);
        ZMessageBox::enableAllMessages();
        QVERIFY(ZMessageBox::shouldBeShownContinue(QStringLiteral("ask_host")));
    }

    void errorAndInformation()
    {
        Answers answers;
        answers.install();
        ZMessageBox::error(nullptr, QStringLiteral("It broke."), QStringLiteral("Sieve Manager"));
        ZMessageBox::information(nullptr, QStringLiteral("Done."), QString(), QStringLiteral("info_done"));
        QCOMPARE(answers.asked.size(), 2);
        QCOMPARE(answers.asked.at(0).details.value(QStringLiteral("type")).toString(), QStringLiteral("error"));
        QCOMPARE(answers.asked.at(0).title, QStringLiteral("Sieve Manager"));
        QCOMPARE(answers.asked.at(1).details.value(QStringLiteral("type")).toString(), QStringLiteral("information"));
        // Stores the choice directly, as ticking the box would, so the next information with this
        // name is not shown and the count stays at 2.
        ZMessageBox::saveDontShowAgainContinue(QStringLiteral("info_done"));
        ZMessageBox::information(nullptr, QStringLiteral("Done."), QString(), QStringLiteral("info_done"));
        QCOMPARE(answers.asked.size(), 2);
    }

    void twoActions_data()
    {
        QTest::addColumn<bool>("warning");
        QTest::addColumn<QVariant>("reply");
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("dangerous");
        QTest::newRow("question, primary") << false << QVariant(int(ZMessageBox::PrimaryAction)) << int(ZMessageBox::PrimaryAction) << false;
        QTest::newRow("question, secondary") << false << QVariant(int(ZMessageBox::SecondaryAction)) << int(ZMessageBox::SecondaryAction) << false;
        // Closing the box counts as the secondary action, so callers should put the harmless
        // choice there.
        QTest::newRow("question, closed") << false << QVariant() << int(ZMessageBox::SecondaryAction) << false;
        // The test passes no options, so the last column shows the defaults: a warning is
        // dangerous, a question is not.
        QTest::newRow("warning, primary") << true << QVariant(int(ZMessageBox::PrimaryAction)) << int(ZMessageBox::PrimaryAction) << true;
        // Continue belongs to another kind of box and must not be taken for the primary action.
        QTest::newRow("warning, a foreign code") << true << QVariant(int(ZMessageBox::Continue)) << int(ZMessageBox::SecondaryAction) << true;
    }

    void twoActions()
    {
        QFETCH(bool, warning);
        QFETCH(QVariant, reply);
        QFETCH(int, result);
        QFETCH(bool, dangerous);
        Answers answers;
        answers.replies << reply;
        answers.install();
        const ZGuiItem primary(QStringLiteral("Close Editor"), QStringLiteral("dialog-close"));
        const ZGuiItem secondary(QStringLiteral("Do Not Close"), QStringLiteral("dialog-cancel"));
        const auto answer = warning ? ZMessageBox::warningTwoActions(nullptr, QStringLiteral("Leave?"), QString(), primary, secondary)
                                    : ZMessageBox::questionTwoActions(nullptr, QStringLiteral("Leave?"), QString(), primary, secondary);
        QCOMPARE(int(answer), result);
        QCOMPARE(answers.asked.size(), 1);
        const ZModalAnswerer::Question question = answers.asked.constFirst();
        QCOMPARE(question.details.value(QStringLiteral("type")).toString(), warning ? QStringLiteral("warningTwoActions") : QStringLiteral("questionTwoActions"));
        QCOMPARE(question.details.value(QStringLiteral("acceptText")).toString(), QStringLiteral("Close Editor"));
        QCOMPARE(question.details.value(QStringLiteral("rejectText")).toString(), QStringLiteral("Do Not Close"));
        QCOMPARE(question.details.value(QStringLiteral("dangerous")).toBool(), dangerous);
    }

    void twoActionsRemembered()
    {
        Answers answers;
        // Unlike a Cancel in the continue box, the secondary action is remembered here, since both
        // buttons are real answers.
        answers.replies << QVariantMap{{QStringLiteral("button"), int(ZMessageBox::SecondaryAction)}, {QStringLiteral("dontAskAgain"), true}};
        answers.install();
        const auto askOnce = [] {
            return ZMessageBox::questionTwoActions(nullptr, QStringLiteral("Edit?"), QString(), ZGuiItem(QStringLiteral("Edit")), ZGuiItem(QStringLiteral("Ignore")), QStringLiteral("edit_q"));
        };
        QCOMPARE(askOnce(), ZMessageBox::SecondaryAction);
        QCOMPARE(askOnce(), ZMessageBox::SecondaryAction);
        QCOMPARE(answers.asked.size(), 1);
        ZMessageBox::enableAllMessages();
        // The result is the same as before, but now from an empty reply list; only the count below
        // shows that the question was asked again.
        QCOMPARE(askOnce(), ZMessageBox::SecondaryAction);
        QCOMPARE(answers.asked.size(), 2);
    }

    // The real box shows its text as written, and a dangerous question defaults to the safe button.
    void realTwoActionsBox_data()
    {
        QTest::addColumn<bool>("dangerous");
        QTest::newRow("dangerous") << true;
        QTest::newRow("plain") << false;
    }

    void realTwoActionsBox()
    {
        QFETCH(bool, dangerous);
        bool seen = false;
        onRealBox(&seen, [&](QMessageBox *box) {
            // With rich text the tags in the question would be rendered and vanish from what the
            // user reads.
            QCOMPARE(box->textFormat(), Qt::PlainText);
            QCOMPARE(box->text(), QStringLiteral("Delete <b>x</b>?"));
            QCOMPARE(box->buttonRole(box->defaultButton()), dangerous ? QMessageBox::RejectRole : QMessageBox::AcceptRole);
            // Pressing the default button, as Enter would, gives the secondary action if dangerous
            // and the primary one if not.
            box->defaultButton()->click();
        });
        // The options are given in full for the plain row as well, because a warning left to its
        // defaults is dangerous.
        const auto options = dangerous ? ZMessageBox::Options(ZMessageBox::Notify) | ZMessageBox::Dangerous : ZMessageBox::Options(ZMessageBox::Notify);
        const auto answer = ZMessageBox::warningTwoActions(nullptr, QStringLiteral("Delete <b>x</b>?"), QString(), ZStandardGuiItem::del(), ZStandardGuiItem::cancel(), QString(), options);
        QVERIFY(seen);
        QCOMPARE(answer, dangerous ? ZMessageBox::SecondaryAction : ZMessageBox::PrimaryAction);
    }

    void realBox_data()
    {
        QTest::addColumn<bool>("pressContinue");
        QTest::addColumn<bool>("tick");
        QTest::newRow("continue, remembered") << true << true;
        QTest::newRow("cancel") << false << true;
        QTest::newRow("continue once") << true << false;
    }

    void realBox()
    {
        QFETCH(bool, pressContinue);
        QFETCH(bool, tick);
        bool seen = false;
        onRealBox(&seen, [&](QMessageBox *box) {
            QCOMPARE(box->text(), QStringLiteral("Go on?"));
            QVERIFY(box->checkBox());
            // The tick has to be set before the click, which closes the box.
            box->checkBox()->setChecked(tick);
            const QList<QAbstractButton *> buttons = box->buttons();
            for (QAbstractButton *button : buttons) {
                // With pressContinue true this matches the accepting button, otherwise the first
                // one with another role.
                if ((box->buttonRole(button) == QMessageBox::AcceptRole) == pressContinue) {
                    button->click();
                    return;
                }
            }
        });
        QCOMPARE(ask(QStringLiteral("ask_real")), pressContinue ? QStringLiteral("continue") : QStringLiteral("cancel"));
        QVERIFY(seen);
        // Only Continue with the tick is remembered. Cancel with the tick, and Continue without
        // it, both leave the question to be shown again.
        QCOMPARE(ZMessageBox::shouldBeShownContinue(QStringLiteral("ask_real")), !(pressContinue && tick));
    }

    void guiItems()
    {
        const ZGuiItem item(QStringLiteral("&Start TLS && more"), QStringLiteral("icon"), QStringLiteral("tip"));
        // A single ampersand marks the shortcut letter and is dropped, while a doubled one stands
        // for a real ampersand and becomes one.
        QCOMPARE(item.plainText(), QStringLiteral("Start TLS & more"));
        QCOMPARE(item.iconName(), QStringLiteral("icon"));
        QCOMPARE(item.toolTip(), QStringLiteral("tip"));
        for (const ZGuiItem &standard : {ZStandardGuiItem::ok(), ZStandardGuiItem::cancel(), ZStandardGuiItem::cont(), ZStandardGuiItem::yes(), ZStandardGuiItem::no()}) {
            QVERIFY(!standard.plainText().isEmpty());
            QVERIFY(!standard.plainText().contains(QLatin1Char('&')));
        }
    }
};

ZSIEVE_TEST_GUI_MAIN(ZMessageBoxTest)

#include "tst_zmessagebox.moc"
