#pragma once

#include "vacationutils.h"

#include <QTest>

// Field by field, so that a failure names the field.
inline void compareVacation(const ZSieveCore::VacationUtils::Vacation &actual, const ZSieveCore::VacationUtils::Vacation &expected)
{
    QCOMPARE(actual.valid, expected.valid);
    QCOMPARE(actual.active, expected.active);
    QCOMPARE(actual.messageText, expected.messageText);
    QCOMPARE(actual.subject, expected.subject);
    QCOMPARE(actual.aliases, expected.aliases);
    QCOMPARE(actual.reactOnDomain, expected.reactOnDomain);
    QCOMPARE(actual.startDate, expected.startDate);
    QCOMPARE(actual.startTime, expected.startTime);
    QCOMPARE(actual.endDate, expected.endDate);
    QCOMPARE(actual.endTime, expected.endTime);
    QCOMPARE(actual.notificationInterval, expected.notificationInterval);
    QCOMPARE(int(actual.mailAction), int(expected.mailAction));
    QCOMPARE(actual.mailActionRecipient, expected.mailActionRecipient);
    QCOMPARE(actual.sendForSpam, expected.sendForSpam);
    QVERIFY(actual == expected);
}
