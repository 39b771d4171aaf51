#pragma once

#include <mailaddress.h>

#include <QString>

// What the out-of-office files share inside the library.
namespace ZSieveCore::VacationUtils
{
// A carriage return is a line break like a line feed: alone it would not even parse.
QString lineFeedsOnly(QString text);
// The address part of text, a mailbox as the user writes it ("Name <a@b>" or "a@b").
ZMime::Types::AddrSpec addrSpecOf(const QString &text);
}
