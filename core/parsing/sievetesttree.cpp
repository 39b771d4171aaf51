/*
 * Builds a tree of Sieve tests from parser callbacks and answers two questions about it.
 * SieveTestReader keeps the tests still being read on a stack and moves each into its parent, or
 * into the finished list, when it ends. isReplyGuard then compares the shape of a tree with a few
 * fixed patterns, and judge works out recursively what the tree yields at a given moment. Both
 * depend on the reader having put identifiers and tags in lower case, because they compare those
 * exactly.
 */
#include "sievetesttree.h"

namespace ZSieveCore
{
// A single test comes back as it is, without an allof around it; two or more become the children
// of a new allof.
SieveTest SieveTest::allOf(const QList<SieveTest> &tests)
{
    SieveTest test;
    if (tests.size() < 2) {
        // No condition at all is always met.
        return tests.isEmpty() ? SieveTest{QStringLiteral("true"), {}, {}} : tests.first();
    }
    test.identifier = QStringLiteral("allof");
    test.children = tests;
    return test;
}

SieveTest SieveTest::negated(const SieveTest &test)
{
    SieveTest result;
    result.identifier = QStringLiteral("not");
    result.children = {test};
    return result;
}

// Needed before each command: a test left in mDone would make the next one the second, and test()
// would then return an empty result.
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

// For not header, the header test ends first and becomes a child of not; when not ends the stack
// is empty, so it goes to mDone. An end without a start is ignored.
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
        // Set only when a test is open, so that the entries of a command's own list are not taken
        // for arguments of a test.
        mInList = true;
    }
}

void SieveTestReader::listEntry(const QString &string)
{
    if (mInList && !mOpen.isEmpty()) {
        // The last argument is the list that listStart appended, which holds as long as no test
        // starts or other argument arrives before listEnd.
        mOpen.last().arguments.last().list.append(string);
    }
}

void SieveTestReader::listEnd()
{
    mInList = false;
}

SieveTest SieveTestReader::test() const
{
    // Several finished tests, or one still open, count as unreadable and give the empty
    // identifier.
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

// One matching entry is enough; a list may name other values besides.
bool holds(const Argument &argument, const QString &value)
{
    return stringsOf(argument).contains(value, Qt::CaseInsensitive);
}

bool isTag(const Argument &argument, QLatin1StringView name)
{
    return argument.kind == Argument::Tag && argument.text == name;
}

// Sieve treats a list of one string like the string itself, so both spellings pass.
bool isString(const Argument &argument)
{
    return argument.kind == Argument::String || (argument.kind == Argument::List && argument.list.size() == 1);
}

// currentdate :value "ge"|"le" "date"|"iso8601" "<value>"
bool isDateGuard(const SieveTest &test)
{
    const QList<Argument> &a = test.arguments;
    return test.identifier == QLatin1String("currentdate") && a.size() == 4 && isTag(a[0], QLatin1String("value")) && a[1].kind == Argument::String
        && (a[1].text.compare(QLatin1String("ge"), Qt::CaseInsensitive) == 0 || a[1].text.compare(QLatin1String("le"), Qt::CaseInsensitive) == 0) && a[2].kind == Argument::String
        && (a[2].text.compare(QLatin1String("date"), Qt::CaseInsensitive) == 0 || a[2].text.compare(QLatin1String("iso8601"), Qt::CaseInsensitive) == 0) && isString(a[3]);
}

// header :contains "X-Spam-Flag" "YES", the test the spam guard negates
bool isSpamFlagTest(const SieveTest &test)
{
    const QList<Argument> &a = test.arguments;
    return test.identifier == QLatin1String("header") && a.size() == 3 && isTag(a[0], QLatin1String("contains")) && holds(a[1], QStringLiteral("x-spam-flag")) && holds(a[2], QStringLiteral("yes"));
}

// address :domain :contains "from" "<domain>"
bool isDomainGuard(const SieveTest &test)
{
    const QList<Argument> &a = test.arguments;
    if (test.identifier != QLatin1String("address") || a.size() != 4) {
        return false;
    }
    // The two tags may come in either order; the header name and the domain have to follow them.
    const bool tags = (isTag(a[0], QLatin1String("domain")) && isTag(a[1], QLatin1String("contains"))) || (isTag(a[0], QLatin1String("contains")) && isTag(a[1], QLatin1String("domain")));
    return tags && holds(a[2], QStringLiteral("from")) && isString(a[3]);
}

bool isSpamGuard(const SieveTest &test)
{
    return test.identifier == QLatin1String("not") && test.children.size() == 1 && isSpamFlagTest(test.children.first());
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

// The relation must already be lower case and one of the six known names, because whatever is not
// matched above the last line is treated as "ne".
bool relationHolds(const QString &relation, int comparison)
{
    if (relation == QLatin1String("gt")) {
        return comparison > 0;
    }
    if (relation == QLatin1String("ge")) {
        return comparison >= 0;
    }
    if (relation == QLatin1String("lt")) {
        return comparison < 0;
    }
    if (relation == QLatin1String("le")) {
        return comparison <= 0;
    }
    if (relation == QLatin1String("eq")) {
        return comparison == 0;
    }
    return comparison != 0; // "ne"
}

// The value of a date part of now, as the date extension writes it; empty for parts not
// judged here.
QString datePart(const QString &part, const QDateTime &now)
{
    if (part == QLatin1String("date")) {
        return now.date().toString(u"yyyy-MM-dd");
    }
    if (part == QLatin1String("iso8601")) {
        const int offset = now.offsetFromUtc();
        // The sign is written separately, so the minutes are taken from the absolute offset:
        // -12600 seconds gives 210 minutes, thus "-03:30". UTC gives "+00:00".
        const int minutes = std::abs(offset) / 60;
        return now.toString(u"yyyy-MM-ddTHH:mm:ss") + QLatin1Char(offset < 0 ? '-' : '+')
        + QStringLiteral("%1:%2").arg(minutes / 60, 2, 10, QLatin1Char('0')).arg(minutes % 60, 2, 10, QLatin1Char('0'));
    }
    return {};
}

// currentdate [:comparator c] [:is | :value relation] part keys; a zone, another match type
// or comparator, or a part other than the date or the full date-time is not judged.
Verdict judgeCurrentDate(const SieveTest &test, const QDateTime &now)
{
    QString relation = QStringLiteral("eq");
    QStringList positional;
    QList<QStringList> keyLists;
    const QList<Argument> &a = test.arguments;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i].kind == Argument::Tag) {
            const QString &tag = a[i].text;
            const bool hasValue = i + 1 < a.size() && a[i + 1].kind == Argument::String;
            if (tag == QLatin1String("is")) {
                relation = QStringLiteral("eq");
            } else if (tag == QLatin1String("value") && hasValue) {
                // Stepping i past the relation keeps it from being counted as the date part or the
                // keys.
                relation = a[++i].text.toLower();
                static const QStringList relations{QStringLiteral("gt"), QStringLiteral("ge"), QStringLiteral("lt"), QStringLiteral("le"), QStringLiteral("eq"), QStringLiteral("ne")};
                if (!relations.contains(relation)) {
                    return Verdict::Unknown;
                }
            } else if (tag == QLatin1String("comparator") && hasValue) {
                const QString comparator = a[++i].text.toLower();
                if (comparator != QLatin1String("i;ascii-casemap") && comparator != QLatin1String("i;octet")) {
                    return Verdict::Unknown;
                }
            } else {
                return Verdict::Unknown;
            }
        } else {
            // A list in the place of the date part leaves an empty name here, for which datePart
            // has no value, so the verdict becomes Unknown. The keys are read from keyLists, where
            // lists are kept whole.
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
    // The current value is the left operand, so "ge" means now is at or after the key. Comparing
    // as text gives the order in time because the parts have fixed width and run from year
    // downwards; for iso8601 this presumes equal offsets. One matching key suffices, and no keys
    // give False.
    const bool met = std::any_of(keys.cbegin(), keys.cend(), [&](const QString &key) {
        return relationHolds(relation, compareCaseMapped(value, key));
    });
    return met ? Verdict::True : Verdict::False;
}
}

bool SieveTests::isReplyGuard(const SieveTest &test)
{
    if (test.identifier == QLatin1String("true") || test.identifier == QLatin1String("false")) {
        return test.arguments.isEmpty();
    }
    if (test.identifier == QLatin1String("allof")) {
        // all_of is true for an empty range, hence the check for children. An allof nested in
        // another does not pass, since the children are tested with isSingleGuard.
        return !test.children.isEmpty() && std::all_of(test.children.cbegin(), test.children.cend(), isSingleGuard);
    }
    return isSingleGuard(test);
}

// For an allof of two date limits and a negated spam test, a moment inside the window gives True,
// True and SomeMail, so SomeMail; outside it one limit is False and settles the whole.
SieveTests::Verdict SieveTests::judge(const SieveTest &test, const QDateTime &now)
{
    const QString &id = test.identifier;
    if (id == QLatin1String("true")) {
        return Verdict::True;
    }
    if (id == QLatin1String("false")) {
        return Verdict::False;
    }
    if (id == QLatin1String("not") && test.children.size() == 1) {
        switch (judge(test.children.first(), now)) {
        case Verdict::True:
            return Verdict::False;
        case Verdict::False:
            return Verdict::True;
        case Verdict::SomeMail:
            // If some mail meets the test and other mail does not, the same is true of its
            // negation.
            return Verdict::SomeMail;
        case Verdict::Unknown:
            return Verdict::Unknown;
        }
    }
    if ((id == QLatin1String("allof") || id == QLatin1String("anyof")) && !test.children.isEmpty()) {
        const bool all = id == QLatin1String("allof");
        // allof fails on one false test, anyof passes on one true test; otherwise the least
        // certain verdict of the rest decides.
        const Verdict decisive = all ? Verdict::False : Verdict::True;
        bool someMail = false;
        bool unknown = false;
        for (const SieveTest &child : test.children) {
            const Verdict verdict = judge(child, now);
            if (verdict == decisive) {
                // A decisive child wins even after an Unknown one: allof over Unknown and False is
                // False.
                return decisive;
            }
            someMail = someMail || verdict == Verdict::SomeMail;
            unknown = unknown || verdict == Verdict::Unknown;
        }
        if (all) {
            // Unknown outranks SomeMail here, because the unread condition might fail for all
            // mail.
            return unknown ? Verdict::Unknown : someMail ? Verdict::SomeMail : Verdict::True;
        }
        // The ranking is reversed for anyof: one child that some mail meets is enough for that
        // mail to pass, whatever the unknown child gives.
        return someMail ? Verdict::SomeMail : unknown ? Verdict::Unknown : Verdict::False;
    }
    if (id == QLatin1String("currentdate")) {
        return judgeCurrentDate(test, now);
    }
    // The negated spam guard gets here through the not branch, which judges the header test inside
    // it.
    if (isSpamFlagTest(test) || isDomainGuard(test)) {
        return Verdict::SomeMail;
    }
    // Also reached by the empty identifier, by a not without exactly one child, and by an allof or
    // anyof without children.
    return Verdict::Unknown;
}
}
