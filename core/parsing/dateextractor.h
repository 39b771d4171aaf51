#pragma once

#include "genericinformationextractor.h"
#include "zsievecore_export.h"

#include <QDate>
#include <QTime>

namespace ZSieveCore
{
// Recognises the currentdate tests of an if's allof that bound when a reply is sent: from a
// start date (or date and time) and up to an end date (or date and time), in either order.
// A date counts once it is stored, whether or not the walk reaches the vacation command.
class ZSIEVECORE_TESTS_EXPORT DateExtractor : public GenericInformationExtractor
{
public:
    DateExtractor();

    QDate startDate() const;
    // Invalid when the start has no time.
    QTime startTime() const;
    QDate endDate() const;
    QTime endTime() const;
};
}
