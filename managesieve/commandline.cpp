#include "commandline.h"
#include "response.h"

#include <algorithm>

namespace ZManageSieve
{
namespace CommandLine
{
QByteArray quoted(const QString &name)
{
    const QByteArray bytes = name.toUtf8();
    // Some servers refuse a quoted string with 8-bit bytes and then read the literal sent
    // behind it as commands; every server takes a literal.
    const bool plainAscii = std::all_of(bytes.cbegin(), bytes.cend(), [](char c) {
        return c >= 0x20 && c < 0x7f;
    });
    if (!plainAscii) {
        return literalAnnouncement(bytes.size()) + "\r\n" + bytes;
    }
    QByteArray text;
    text.reserve(bytes.size() + 2);
    text += '"';
    for (const char c : bytes) {
        if (c == '"' || c == '\\') {
            text += '\\';
        }
        text += c;
    }
    text += '"';
    return text;
}

QByteArray scriptText(const QString &script)
{
    QByteArray converted;
    Response::convertToCrLf(script.toUtf8(), converted);
    return converted;
}

QByteArray literalAnnouncement(qsizetype size)
{
    return '{' + QByteArray::number(size) + "+}";
}
}

QString loggableUrl(const QUrl &url)
{
    return url.toDisplayString(QUrl::RemovePassword);
}
}
