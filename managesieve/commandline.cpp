#include "commandline.h"
#include "response.h"

namespace ZManageSieve
{
namespace CommandLine
{
QByteArray quoted(const QString &name)
{
    const QByteArray bytes = name.toUtf8();
    if (bytes.contains('\r') || bytes.contains('\n') || bytes.contains('\0')) {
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
