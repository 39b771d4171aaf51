#include "scripturl_p.h"

#include <algorithm>

namespace ZSieveCore
{
bool ScriptUrl::isUsableName(const QString &name)
{
    if (name.isEmpty()) {
        return false;
    }
    return std::none_of(name.cbegin(), name.cend(), [](QChar c) {
        const char16_t u = c.unicode();
        return u == u'/' || u < 0x20 || (u >= 0x7f && u <= 0x9f) || u == 0x2028 || u == 0x2029;
    });
}

QUrl ScriptUrl::forScript(const QUrl &url, const QString &name)
{
    if (!isUsableName(name)) {
        return {};
    }
    // The folder part stays as it was written; only the name is new, and it goes in encoded,
    // so that "?", "#" or "%" in it stay part of the name.
    const QString path = url.path(QUrl::FullyEncoded);
    const QString folder = path.left(std::max<qsizetype>(path.lastIndexOf(QLatin1Char('/')), 0));
    QUrl result = url;
    result.setPath(folder + QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(name)), QUrl::StrictMode);
    return result;
}

QUrl ScriptUrl::userScript(const QUrl &url)
{
    return forScript(url, QStringLiteral("USER"));
}

QString ScriptUrl::name(const QUrl &url)
{
    // Cut at the last "/" the URL holds before decoding, as the client does: an encoded "/"
    // belongs to the name, and the job then refuses the name instead of addressing another one.
    const QString path = url.path(QUrl::FullyEncoded);
    return QUrl::fromPercentEncoding(path.mid(path.lastIndexOf(QLatin1Char('/')) + 1).toLatin1());
}
}
