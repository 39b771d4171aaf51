/*
 * Carries one parse error by value, where a default-constructed Error, of type NoError, stands for
 * success.
 */
#include "zsieveerror.h"

#include <zlocalizedstring.h>

namespace ZSieve
{
Error::Error(Type type, const QString &description, int line, int column)
    : mDescription(description)
    , mType(type)
    , mLine(line)
    , mColumn(column)
{
}

Error::Type Error::type() const
{
    return mType;
}

bool Error::isError() const
{
    return mType != NoError;
}

int Error::line() const
{
    return mLine;
}

int Error::column() const
{
    return mColumn;
}

QString Error::description() const
{
    return mDescription;
}

QString Error::asString() const
{
    if (!isError()) {
        return {};
    }
    return i18nc("@info parse error position and what went wrong", "Line %1, column %2: %3", mLine + 1, mColumn + 1, mDescription);
}
}
