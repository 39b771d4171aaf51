/*
 * Reads the start and end of a reply period out of a script by giving the generic walk a table for
 * two currentdate tests. While the parser runs, the walk stores the texts it finds under four
 * keys, one for a date and one for a date with time at each end. The getters interpret those texts
 * only when called, so they give invalid values until the script has been parsed.
 */
#include "dateextractor.h"

#include <QDateTime>

namespace ZSieveCore
{
namespace
{
using E = GenericInformationExtractor::BuilderEvent;

// The currentdate tests inside allof, start before end or end before start; stores their values.
const QList<GenericInformationExtractor::StateNode> table = {
    {0, E::CommandStart, "if", 1, 0, nullptr}, // 0
    {0, E::TestStart, "allof", 2, 0, nullptr}, // 1
    {0, E::TestListStart, nullptr, 3, 0, nullptr}, // 2
    {0, E::TestStart, "currentdate", 4, 3, nullptr}, // 3
    {0, E::TaggedArgument, "value", 5, 4, nullptr}, // 4
    {0, E::StringArgument, "ge", 6, 10, nullptr}, // 5
    {0, E::StringArgument, "date", 7, 8, nullptr}, // 6
    {0, E::StringArgument, nullptr, 15, 0, "startDate"}, // 7
    {0, E::StringArgument, "iso8601", 9, 0, nullptr}, // 8
    {0, E::StringArgument, nullptr, 15, 0, "startDateTime"}, // 9
    {0, E::StringArgument, "le", 11, 0, nullptr}, // 10
    {0, E::StringArgument, "date", 12, 13, nullptr}, // 11
    {0, E::StringArgument, nullptr, 15, 0, "endDate"}, // 12
    {0, E::StringArgument, "iso8601", 14, 0, nullptr}, // 13
    {0, E::StringArgument, nullptr, 15, 0, "endDateTime"}, // 14
    {0, E::TestEnd, nullptr, 16, 0, nullptr}, // 15
    {0, E::TestStart, "currentdate", 17, 16, nullptr}, // 16
    {0, E::TaggedArgument, "value", 18, 17, nullptr}, // 17
    {0, E::StringArgument, "le", 19, 23, nullptr}, // 18
    {0, E::StringArgument, "date", 20, 21, nullptr}, // 19
    {0, E::StringArgument, nullptr, 28, 0, "endDate"}, // 20
    {0, E::StringArgument, "iso8601", 22, 0, nullptr}, // 21
    {0, E::StringArgument, nullptr, 28, 0, "endDateTime"}, // 22
    {0, E::StringArgument, "ge", 24, 0, nullptr}, // 23
    {0, E::StringArgument, "date", 25, 26, nullptr}, // 24
    {0, E::StringArgument, nullptr, 28, 0, "startDate"}, // 25
    {0, E::StringArgument, "iso8601", 27, 0, nullptr}, // 26
    {0, E::StringArgument, nullptr, 28, 0, "startDateTime"}, // 27
    {0, E::TestEnd, nullptr, 32, 0, nullptr}, // 28
    {0, E::TestStart, nullptr, 31, 30, nullptr}, // 29
    {-1, E::Any, nullptr, 32, 0, nullptr}, // 30
    {0, E::TestEnd, nullptr, 32, 30, nullptr}, // 31
    {0, E::TestListEnd, nullptr, 33, 29, nullptr}, // 32
    {0, E::TestEnd, nullptr, 34, 0, nullptr}, // 33
    {0, E::BlockStart, nullptr, 36, 33, nullptr}, // 34
    {-1, E::Any, nullptr, 36, 0, nullptr}, // 35
    {1, E::CommandStart, "vacation", 38, 35, "vacation"}, // 36
    {-1, E::Any, nullptr, 38, 0, nullptr}, // 37
    {0, E::BlockEnd, nullptr, 39, 37, nullptr}, // 38
    {-1, E::Any, nullptr, 39, 39, nullptr}, // 39
};
}

// For :value "ge" "date" and a text, the walk goes 4, 5, 6, 7 and stores the text as startDate.
// With "iso8601", node 6 fails, node 8 takes the same string, and node 9 stores startDateTime.
// With "le", node 5 hands over to node 10 and the end is stored instead. Nodes 16 to 28 do the
// same for the second test. The numbers behind the rows are the indexes the rows refer to, so
// inserting a row means renumbering them.
DateExtractor::DateExtractor()
    : GenericInformationExtractor(table)
{
}

namespace
{
// The date and time as written: "yyyy-MM-ddTHH:mm:ss" without a zone is read as UTC, so that
// a local time that a clock change skips still reads back unchanged.
QDateTime readDateTime(const QString &text)
{
    // A zone sign is looked for only behind the "T", because the date part has hyphens of its own.
    const qsizetype timeStart = text.indexOf(QLatin1Char('T'));
    const bool hasZone = timeStart >= 0
        && (text.endsWith(QLatin1Char('Z')) || text.indexOf(QLatin1Char('+'), timeStart) >= 0 || text.indexOf(QLatin1Char('-'), timeStart) >= 0);
    // The date and time keep the zone they were written in: 09:00:00+01:00 gives 09:00, not 08:00.
    // A text that cannot be read gives an invalid value.
    return QDateTime::fromString(hasZone ? text : text + QLatin1Char('Z'), Qt::ISODate);
}

// The key with a time wins when both are stored; with neither, the date is invalid.
QDate dateOf(const QMap<QString, QString> &stored, const QString &dateTimeKey, const QString &dateKey)
{
    if (stored.contains(dateTimeKey)) {
        return readDateTime(stored.value(dateTimeKey)).date();
    }
    if (stored.contains(dateKey)) {
        return QDate::fromString(stored.value(dateKey), Qt::ISODate);
    }
    return {};
}

// An end stored as a plain date has no time, which callers see as an invalid QTime rather than as
// midnight.
QTime timeOf(const QMap<QString, QString> &stored, const QString &dateTimeKey)
{
    if (stored.contains(dateTimeKey)) {
        return readDateTime(stored.value(dateTimeKey)).time();
    }
    return {};
}
}

QDate DateExtractor::startDate() const
{
    return dateOf(results(), QStringLiteral("startDateTime"), QStringLiteral("startDate"));
}

QTime DateExtractor::startTime() const
{
    return timeOf(results(), QStringLiteral("startDateTime"));
}

// Stays invalid when the script has only a start test: the walk then waits at node 16, and nothing
// is stored for the end.
QDate DateExtractor::endDate() const
{
    return dateOf(results(), QStringLiteral("endDateTime"), QStringLiteral("endDate"));
}

QTime DateExtractor::endTime() const
{
    return timeOf(results(), QStringLiteral("endDateTime"));
}
}
