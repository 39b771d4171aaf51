#pragma once

#include "zmanagesieve_export.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace ZManageSieve
{
// The bytes of the commands the client sends; the worker appends CRLF to each piece.
namespace CommandLine
{
// A script name as a quoted string, or as a literal when it is not plain printable ASCII.
ZMANAGESIEVE_TESTS_EXPORT QByteArray quoted(const QString &name);
// Script text as sent: UTF-8 with every bare LF turned into CRLF.
ZMANAGESIEVE_TESTS_EXPORT QByteArray scriptText(const QString &script);
// "{N+}": the client sends the bytes right after the command without waiting.
ZMANAGESIEVE_TESTS_EXPORT QByteArray literalAnnouncement(qsizetype size);
}

// A URL as it may appear in a log: never with its password.
ZMANAGESIEVE_TESTS_EXPORT QString loggableUrl(const QUrl &url);
}
