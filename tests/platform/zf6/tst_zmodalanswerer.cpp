/*
 * Tests the seam that lets a function answer modal questions in place of a user. A caller hands a
 * question to ask(), which passes it to the installed function; that function either returns a
 * value at once or returns nullopt, and then ask() waits in a nested event loop until answer() is
 * called or the maximum wait runs out. An empty optional from ask() means that no answerer is
 * installed, while a present but invalid QVariant means refusal. The answerer and the wait limit
 * are static state, so they are put back after each test.
 */
#include "zmodalanswerer.h"
#include "ztestmain.h"

#include <QTimer>

using namespace std::chrono_literals;

class ZModalAnswererTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs after each test function. Without it the 50 ms limit, a removed answerer, or a lambda
    // holding references to dead locals would carry over into the next test, and
    // theTestDefaultRefuses() relies on the refusing answerer being back.
    void cleanup()
    {
        ZSieveTest::TestEnvironment::installRefusingAnswerer();
        ZModalAnswerer::setMaximumWait(60s);
    }

    void withoutAnswererTheRealDialogRuns()
    {
        ZModalAnswerer::uninstall();
        QVERIFY(!ZModalAnswerer::isInstalled());
        QVERIFY(!ZModalAnswerer::ask({ZModalAnswerer::Kind::MessageBox, QStringLiteral("t"), QStringLiteral("x"), {}}).has_value());
    }

    void immediateAnswerSeesTheQuestion()
    {
        ZModalAnswerer::Question seen;
        ZModalAnswerer::install([&seen](const ZModalAnswerer::Question &question) -> std::optional<QVariant> {
            seen = question;
            return 7;
        });
        const ZModalAnswerer::Question question{ZModalAnswerer::Kind::PasswordDialog,
                                                QStringLiteral("Login"),
                                                QStringLiteral("Enter the password"),
                                                {{QStringLiteral("username"), QStringLiteral("alice")}}};
        const std::optional<QVariant> answer = ZModalAnswerer::ask(question);
        QVERIFY(answer.has_value());
        QCOMPARE(answer->toInt(), 7);
        QCOMPARE(seen.kind, ZModalAnswerer::Kind::PasswordDialog);
        QCOMPARE(seen.title, QStringLiteral("Login"));
        QCOMPARE(seen.details.value(QStringLiteral("username")).toString(), QStringLiteral("alice"));
        // An immediate answer leaves nothing waiting, so a late answer() finds no question to
        // settle and returns false.
        QCOMPARE(ZModalAnswerer::waitingCount(), 0);
        QVERIFY(!ZModalAnswerer::answer(1));
    }

    // A deferred answer keeps the question open while the event loop goes on running, as a
    // real dialog's exec() does: timers fire and queued work is delivered meanwhile.
    void deferredAnswerRunsANestedEventLoop()
    {
        int ticks = 0;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, this, [&ticks] {
            ++ticks;
        });
        ticker.start(5);
        int waitingWhileOpen = -1;
        // The lambdas hold references to locals of this function. That works because ask() below
        // returns only after the 60 ms timer has run and given the answer.
        ZModalAnswerer::install([&](const ZModalAnswerer::Question &) -> std::optional<QVariant> {
            QTimer::singleShot(60, this, [&] {
                waitingWhileOpen = ZModalAnswerer::waitingCount();
                QVERIFY(ZModalAnswerer::answer(QStringLiteral("typed")));
            });
            // nullopt says "not yet": it sends ask() into its nested loop rather than ending the
            // question.
            return std::nullopt;
        });
        const std::optional<QVariant> answer = ZModalAnswerer::ask({ZModalAnswerer::Kind::InputDialog, QStringLiteral("Name"), {}, {}});
        QVERIFY(answer.has_value());
        QCOMPARE(answer->toString(), QStringLiteral("typed"));
        QCOMPARE(waitingWhileOpen, 1);
        // A 5 ms ticker could fire about 12 times in 60 ms. Asking for only 3 leaves room for a
        // slow machine and still proves that the loop was running.
        QVERIFY(ticks >= 3);
        QCOMPARE(ZModalAnswerer::waitingCount(), 0);
    }

    // A question asked while another waits is answered first; the outer one then gets its own.
    void nestedQuestionsAnswerInnermostFirst()
    {
        QVariant inner;
        // The outer question starts a timer whose callback asks the inner one, so two ask() calls
        // are on the stack. The first answer() goes to the inner question, its ask() returns "to
        // inner", and only then does the callback answer the outer one.
        ZModalAnswerer::install([&](const ZModalAnswerer::Question &question) -> std::optional<QVariant> {
            if (question.title == QLatin1String("outer")) {
                QTimer::singleShot(10, this, [&] {
                    inner = ZModalAnswerer::ask({ZModalAnswerer::Kind::MessageBox, QStringLiteral("inner"), {}, {}}).value_or(QVariant());
                    QVERIFY(ZModalAnswerer::answer(QStringLiteral("to outer")));
                });
            } else {
                QTimer::singleShot(10, this, [] {
                    QCOMPARE(ZModalAnswerer::waitingCount(), 2);
                    QVERIFY(ZModalAnswerer::answer(QStringLiteral("to inner")));
                });
            }
            return std::nullopt;
        });
        const QVariant outer = ZModalAnswerer::ask({ZModalAnswerer::Kind::MessageBox, QStringLiteral("outer"), {}, {}}).value_or(QVariant());
        QCOMPARE(inner.toString(), QStringLiteral("to inner"));
        QCOMPARE(outer.toString(), QStringLiteral("to outer"));
    }

    void forgottenAnswerEndsAsRefusal()
    {
        // The limit is set before the question is asked, and the answerer below never supplies an
        // answer, so only the limit can end the wait.
        ZModalAnswerer::setMaximumWait(50ms);
        ZModalAnswerer::install([](const ZModalAnswerer::Question &) -> std::optional<QVariant> {
            return std::nullopt;
        });
        QElapsedTimer clock;
        clock.start();
        const std::optional<QVariant> answer = ZModalAnswerer::ask({ZModalAnswerer::Kind::SslErrorQuestion, QStringLiteral("TLS"), {}, {}});
        QVERIFY(answer.has_value());
        QVERIFY(!answer->isValid());
        // The bound is far above the 50 ms limit but well below the usual 60 s, so a wait that
        // ignored the shorter limit would show up.
        QVERIFY(clock.elapsed() < 5000);
    }

    void theTestDefaultRefuses()
    {
        QVERIFY(ZModalAnswerer::isInstalled());
        // The expectation has to be registered before the question is asked. It also makes the
        // test fail if the warning never comes.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("unexpected modal question refused")));
        const std::optional<QVariant> answer = ZModalAnswerer::ask({ZModalAnswerer::Kind::MessageBox, QStringLiteral("Delete?"), {}, {}});
        QVERIFY(answer.has_value());
        QVERIFY(!answer->isValid());
    }
};

ZSIEVE_TEST_MAIN(ZModalAnswererTest)

#include "tst_zmodalanswerer.moc"
