#pragma once

#include "vacationutils.h"

#include <QList>
#include <QString>

// Out-of-office records and server copies shared by the tests of the script text and by the
// checks against Pigeonhole and Dovecot.
namespace VacationFixtures
{
using ZSieveCore::VacationUtils::Vacation;

struct Record {
    const char *name;
    Vacation vacation;
    // What parseScript gives back for the script composed from vacation.
    Vacation readBack;
};

// Records over dates with and without times, start or end only, the spam and domain guards,
// each mail action, aliases, awkward subjects and bodies, active and inactive.
QList<Record> records();

struct ServerCopy {
    const char *name;
    // The script on the server.
    QString oldScript;
    // The reply to put into it.
    Vacation reply;
    // What mergeRequireLine followed by updateVacationBlock must make of it, byte for byte.
    QString expected;
};

QList<ServerCopy> serverCopies();

// A reply with a body, a subject and an interval; what each record changes comes on top.
Vacation reply();
}
