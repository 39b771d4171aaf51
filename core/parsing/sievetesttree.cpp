#include "sievetesttree.h"

using namespace Qt::Literals::StringLiterals;

namespace ZSieveCore
{
SieveTest SieveTest::allOf(const QList<SieveTest> &tests)
{
    SieveTest test;
    if (tests.size() < 2) {
        // No condition at all is always met.
        return tests.isEmpty() ? SieveTest{u"true"_s, {}, {}} : tests.first();
    }
    test.identifier = u"allof"_s;
    test.children = tests;
    return test;
}

SieveTest SieveTest::negated(const SieveTest &test)
{
    SieveTest result;
    result.identifier = u"not"_s;
    result.children = {test};
    return result;
}

void SieveTestReader::clear()
{
    mOpen.clear();
    mDone.clear();
    mInList = false;
}

void SieveTestReader::testStart(const QString &identifier)
{
    SieveTest test;
    test.identifier = identifier.toLower();
    mOpen.append(test);
}

void SieveTestReader::testEnd()
{
    if (mOpen.isEmpty()) {
        return;
    }
    const SieveTest test = mOpen.takeLast();
    if (mOpen.isEmpty()) {
        mDone.append(test);
    } else {
        mOpen.last().children.append(test);
    }
}

void SieveTestReader::tag(const QString &tag)
{
    if (!mOpen.isEmpty()) {
        mOpen.last().arguments.append({SieveTest::Argument::Tag, tag.toLower(), {}});
    }
}

void SieveTestReader::string(const QString &string)
{
    if (!mOpen.isEmpty()) {
        mOpen.last().arguments.append({SieveTest::Argument::String, string, {}});
    }
}

void SieveTestReader::number(quint64 number)
{
    if (!mOpen.isEmpty()) {
        mOpen.last().arguments.append({SieveTest::Argument::Number, QString::number(number), {}});
    }
}

void SieveTestReader::listStart()
{
    if (!mOpen.isEmpty()) {
        mOpen.last().arguments.append({SieveTest::Argument::List, {}, {}});
        mInList = true;
    }
}

void SieveTestReader::listEntry(const QString &string)
{
    if (mInList && !mOpen.isEmpty()) {
        mOpen.last().arguments.last().list.append(string);
    }
}

void SieveTestReader::listEnd()
{
    mInList = false;
}

SieveTest SieveTestReader::test() const
{
    return mDone.size() == 1 && mOpen.isEmpty() ? mDone.first() : SieveTest();
}

namespace
{
using Argument = SieveTest::Argument;
using SieveTests::Verdict;

// The strings of a string or string-list argument.
QStringList stringsOf(const Argument &argument)
{
    switch (argument.kind) {
    case Argument::String:
        return {argument.text};
    case Argument::List:
        return argument.list;
    default:
        return {};
    }
}

bool holds(const Argument &argument, const QString &value)
{
    return stringsOf(argument).contains(value, Qt::CaseInsensitive);
}

bool isTag(const Argument &argument, QLatin1StringView name)
{
    return argument.kind == Argument::Tag && argument.text == name;
}

bool isString(const Argument &argument)
{
    return argument.kind == Argument::String || (argument.kind == Argument::List && argument.list.size() == 1);
}

// currentdate :value "ge"|"le" "date"|"iso8601" "<value>"
bool isDateGuard(const SieveTest &test)
{
    const QList<Argument> &a = test.arguments;
    return test.identifier == "currentdate"_L1 && a.size() == 4 && isTag(a[0], "value"_L1) && a[1].kind == Argument::String
        && (a[1].text.compare("ge"_L1, Qt::CaseInsensitive) == 0 || a[1].text.compare("le"_L1, Qt::CaseInsensitive) == 0) && a[2].kind == Argument::String
        && (a[2].text.compare("date"_L1, Qt::CaseInsensitive) == 0 || a[2].text.compare("iso8601"_L1, Qt::CaseInsensitive) == 0) && isString(a[3]);
}

// header :contains "X-Spam-Flag" "YES", the test the spam guard negates
bool isSpamFlagTest(const SieveTest &test)
{
    const QList<Argument> &a = test.arguments;
    return test.identifier == "header"_L1 && a.size() == 3 && isTag(a[0], "contains"_L1) && holds(a[1], u"x-spam-flag"_s) && holds(a[2], u"yes"_s);
}

// address :domain :contains "from" "<domain>"
bool isDomainGuard(const SieveTest &test)
{
    const QList<Argument> &a = test.arguments;
    if (test.identifier != "address"_L1 || a.size() != 4) {
        return false;
    }
    const bool tags = (isTag(a[0], "domain"_L1) && isTag(a[1], "contains"_L1)) || (isTag(a[0], "contains"_L1) && isTag(a[1], "domain"_L1));
    return tags && holds(a[2], u"from"_s) && isString(a[3]);
}

bool isSpamGuard(const SieveTest &test)
{
    return test.identifier == "not"_L1 && test.children.size() == 1 && isSpamFlagTest(test.children.first());
}

bool isSingleGuard(const SieveTest &test)
{
    return isDateGuard(test) || isSpamGuard(test) || isDomainGuard(test);
}

// i;ascii-casemap, the comparator a test uses when it names none.
int compareCaseMapped(const QString &left, const QString &right)
{
    return QString::compare(left, right, Qt::CaseInsensitive);
}

bool relationHolds(const QString &relation, int comparison)
{
    if (relation == "gt"_L1) {
        return comparison > 0;
    }
    if (relation == "ge"_L1) {
        return comparison >= 0;
    }
    if (relation == "lt"_L1) {
        return comparison < 0;
    }
    if (relation == "le"_L1) {
        return comparison <= 0;
    }
    if (relation == "eq"_L1) {
        return comparison == 0;
    }
    return comparison != 0; // "ne"
}

// The value of a date part of now, as the date extension writes it; empty for parts not
// judged here.
QString datePart(const QString &part, const QDateTime &now)
{
    if (part == "date"_L1) {
        return now.date().toString(u"yyyy-MM-dd");
    }
    if (part == "iso8601"_L1) {
        const int offset = now.offsetFromUtc();
        const int minutes = std::abs(offset) / 60;
        return now.toString(u"yyyy-MM-ddTHH:mm:ss") + QLatin1Char(offset < 0 ? '-' : '+')
        + u"%1:%2"_s.arg(minutes / 60, 2, 10, QLatin1Char('0')).arg(minutes % 60, 2, 10, QLatin1Char('0'));
    }
    return {};
}

// currentdate [:comparator c] [:is | :value relation] part keys; a zone, another match type
// or comparator, or a part other than the date or the full date-time is not judged.
Verdict judgeCurrentDate(const SieveTest &test, const QDateTime &now)
{
    QString relation = u"eq"_s;
    QStringList positional;
    QList<QStringList> keyLists;
    const QList<Argument> &a = test.arguments;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i].kind == Argument::Tag) {
            const QString &tag = a[i].text;
            const bool hasValue = i + 1 < a.size() && a[i + 1].kind == Argument::String;
            if (tag == "is"_L1) {
                relation = u"eq"_s;
            } else if (tag == "value"_L1 && hasValue) {
                relation = a[++i].text.toLower();
                static const QStringList relations{u"gt"_s, u"ge"_s, u"lt"_s, u"le"_s, u"eq"_s, u"ne"_s};
                if (!relations.contains(relation)) {
                    return Verdict::Unknown;
                }
            } else if (tag == "comparator"_L1 && hasValue) {
                const QString comparator = a[++i].text.toLower();
                if (comparator != "i;ascii-casemap"_L1 && comparator != "i;octet"_L1) {
                    return Verdict::Unknown;
                }
            } else {
                return Verdict::Unknown;
            }
        } else {
            positional.append(a[i].kind == Argument::List ? QString() : a[i].text);
            keyLists.append(stringsOf(a[i]));
        }
    }
    if (positional.size() != 2) {
        return Verdict::Unknown;
    }
    const QString value = datePart(positional.first().toLower(), now);
    if (value.isEmpty()) {
        return Verdict::Unknown;
    }
    const QStringList &keys = keyLists.last();
    const bool met = std::any_of(keys.cbegin(), keys.cend(), [&](const QString &key) {
        return relationHolds(relation, compareCaseMapped(value, key));
    });
    return met ? Verdict::True : Verdict::False;
}
}

bool SieveTests::isReplyGuard(const SieveTest &test)
{
    if (test.identifier == "true"_L1 || test.identifier == "false"_L1) {
        return test.arguments.isEmpty();
    }
    if (test.identifier == "allof"_L1) {
        return !test.children.isEmpty() && std::all_of(test.children.cbegin(), test.children.cend(), isSingleGuard);
    }
    return isSingleGuard(test);
}

SieveTests::Verdict SieveTests::judge(const SieveTest &test, const QDateTime &now)
{
    const QString &id = test.identifier;
    if (id == "true"_L1) {
        return Verdict::True;
    }
    if (id == "false"_L1) {
        return Verdict::False;
    }
    if (id == "not"_L1 && test.children.size() == 1) {
        switch (judge(test.children.first(), now)) {
        case Verdict::True:
            return Verdict::False;
        case Verdict::False:
            return Verdict::True;
        case Verdict::SomeMail:
            return Verdict::SomeMail;
        case Verdict::Unknown:
            return Verdict::Unknown;
        }
    }
    if ((id == "allof"_L1 || id == "anyof"_L1) && !test.children.isEmpty()) {
        const bool all = id == "allof"_L1;
        // allof fails on one false test, anyof passes on one true test; otherwise the least
        // certain verdict of the rest decides.
        const Verdict decisive = all ? Verdict::False : Verdict::True;
        bool someMail = false;
        bool unknown = false;
        for (const SieveTest &child : test.children) {
            const Verdict verdict = judge(child, now);
            if (verdict == decisive) {
                return decisive;
            }
            someMail = someMail || verdict == Verdict::SomeMail;
            unknown = unknown || verdict == Verdict::Unknown;
        }
        if (all) {
            return unknown ? Verdict::Unknown : someMail ? Verdict::SomeMail : Verdict::True;
        }
        return someMail ? Verdict::SomeMail : unknown ? Verdict::Unknown : Verdict::False;
    }
    if (id == "currentdate"_L1) {
        return judgeCurrentDate(test, now);
    }
    if (isSpamFlagTest(test) || isDomainGuard(test)) {
        return Verdict::SomeMail;
    }
    return Verdict::Unknown;
}
}
