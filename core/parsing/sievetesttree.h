#pragma once

#include "zsievecore_export.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace ZSieveCore
{
// One test of an if or elsif as the parser reported it: enough to tell the out-of-office
// guards from the user's own conditions, and to judge a test that depends only on the date.
struct SieveTest {
    struct Argument {
        enum Kind { Tag, String, Number, List };
        Kind kind = String;
        // A tag without its ":" in lower case, a string or number as written.
        QString text;
        QStringList list;
    };

    // In lower case: Sieve identifiers are case-insensitive. Empty stands for a condition
    // that cannot be read (a block of another command than if, elsif or else).
    QString identifier;
    QList<Argument> arguments;
    QList<SieveTest> children;

    static SieveTest allOf(const QList<SieveTest> &tests);
    static SieveTest negated(const SieveTest &test);
};

// Builds the tests of one command from the parser's callbacks.
class ZSIEVECORE_TESTS_EXPORT SieveTestReader
{
public:
    void clear();
    void testStart(const QString &identifier);
    void testEnd();
    // Arguments outside any test (those of commands) are ignored.
    void tag(const QString &tag);
    void string(const QString &string);
    void number(quint64 number);
    void listStart();
    void listEntry(const QString &string);
    void listEnd();

    // The test of the command once it is read; an empty identifier when it has none.
    SieveTest test() const;

private:
    QList<SieveTest> mOpen;
    QList<SieveTest> mDone;
    bool mInList = false;
};

namespace SieveTests
{
// True when test is of the kind the out-of-office composer writes: true, false, one of its
// guards (the date window, the spam flag, the sender's domain), or allof over such guards.
ZSIEVECORE_TESTS_EXPORT bool isReplyGuard(const SieveTest &test);

enum class Verdict {
    False,
    True,
    // Met by some mail and not by other: the composer's spam and domain guards.
    SomeMail,
    // A condition on the mail that is not judged here.
    Unknown,
};

// What test gives at the moment now (local date and time), as the server would see it.
ZSIEVECORE_TESTS_EXPORT Verdict judge(const SieveTest &test, const QDateTime &now);
}
}
