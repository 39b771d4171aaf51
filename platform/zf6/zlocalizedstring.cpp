/*
 * Looks up translated texts through gettext and fills in their numbered arguments. A
 * ZLocalizedString collects arguments through subs, and toString then runs lookup and substitute.
 * lookup serves texts without a plural form from a cache and sends the rest to translate, which
 * binds the domain to its catalogue directory on first use. Two mutexes guard the shared state,
 * one for the bindings and one for the cache.
 */
#include "zlocalizedstring.h"

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QSet>

#include <libintl.h>

#include <clocale>
#include <cstdlib>

namespace
{
// Only 0 to 9 count, since substitute computes the value by subtracting '0'; QChar::isDigit would
// also accept digits of other scripts.
bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

QMutex gBindMutex;
QHash<QByteArray, QString> gDomainDirectories;
// Domains already passed to bindtextdomain. Taking one out makes the next lookup bind it again.
QSet<QByteArray> gBoundDomains;

void ensureBound(const char *domain)
{
    // A null domain means gettext's current default domain, which has no name to bind here.
    if (!domain) {
        return;
    }
    const QByteArray key(domain);
    QMutexLocker locker(&gBindMutex);
    if (gBoundDomains.contains(key)) {
        return;
    }
    const QString directory = gDomainDirectories.value(key, QStringLiteral(ZF6_LOCALE_DIR));
    bindtextdomain(domain, QFile::encodeName(directory).constData());
    // Results are read with fromUtf8, so gettext must deliver UTF-8 whatever the locale's own
    // encoding.
    bind_textdomain_codeset(domain, "UTF-8");
    gBoundDomains.insert(key);
}

// gettext keeps a context as "context\004text" in the catalogue.
// gettext walks its catalogues on every call, which shows when a long script builds its rows
// and each row asks for the same labels: a literal in one language always gives the same text,
// so the translations of literals are kept until the language or a catalogue directory changes.
struct LiteralKey {
    const char *domain;
    const char *context;
    const char *text;
    // Compares addresses, not characters, which keeps lookups cheap; Translation::holds then
    // checks the characters.
    bool operator==(const LiteralKey &other) const
    {
        return domain == other.domain && context == other.context && text == other.text;
    }
};

size_t qHash(const LiteralKey &key, size_t seed = 0)
{
    return qHashMulti(seed, quintptr(key.domain), quintptr(key.context), quintptr(key.text));
}

// The bytes are kept too: a caller may hand in a buffer of its own that later holds another text.
struct Translation {
    QByteArray domain;
    QByteArray context;
    QByteArray text;
    QString translated;
    bool holds(const char *otherDomain, const char *otherContext, const char *otherText) const
    {
        const auto same = [](const QByteArray &kept, const char *given) {
            // Null and empty differ: a missing context matches only a missing one, never "".
            return given ? !kept.isNull() && kept == given : kept.isNull();
        };
        return same(domain, otherDomain) && same(context, otherContext) && same(text, otherText);
    }
};

// Guards the translations and the cached language and locale below.
QMutex gCacheMutex;
QHash<LiteralKey, Translation> gTranslations;
QByteArray gCachedLanguage;
QByteArray gCachedLocale;

void dropTranslations()
{
    QMutexLocker locker(&gCacheMutex);
    gTranslations.clear();
}

// What gettext picks the catalogue by: the LANGUAGE list and the messages locale.
bool languageUnchanged(const char *language, const char *locale)
{
    // Call with gCacheMutex held, as it reads the cached names.
    return qstrcmp(language, gCachedLanguage.constData()) == 0 && qstrcmp(locale, gCachedLocale.constData()) == 0;
}

QString translate(const char *domain, const char *context, const char *text, const char *plural, bool hasCount, qulonglong count)
{
    ensureBound(domain);
    const unsigned long n = static_cast<unsigned long>(count);
    // A plural text without an integer argument is looked up as a plain singular.
    const bool isPlural = plural && hasCount;
    if (context) {
        // Catalogues store a text with context under the context, the byte 4 and the text.
        const QByteArray key = QByteArray(context) + '\004' + text;
        const char *translated = isPlural ? dngettext(domain, key.constData(), plural, n) : dgettext(domain, key.constData());
        // Comparing pointers is enough: gettext returns the very pointer it was given when it
        // finds no translation.
        if (translated != key.constData()) {
            return QString::fromUtf8(translated);
        }
        // Not in the catalogue: gettext hands back the key (or the plural) untouched.
        if (isPlural && translated == plural) {
            return QString::fromUtf8(plural);
        }
        // Returning the key would show the context to the user. For "%1 file" and "%1 files"
        // without a translation, a count of 1 ends here and a count of 3 returns the plural above.
        return QString::fromUtf8(text);
    }
    const char *translated = isPlural ? dngettext(domain, text, plural, n) : dgettext(domain, text);
    return QString::fromUtf8(translated);
}

QString lookup(const char *domain, const char *context, const char *text, const char *plural, bool hasCount, qulonglong count)
{
    if (!text) {
        return {};
    }
    // Plural forms depend on the count: they go to gettext every time.
    if (plural && hasCount) {
        return translate(domain, context, text, plural, hasCount, count);
    }
    const char *language = getenv("LANGUAGE");
    const char *locale = setlocale(LC_MESSAGES, nullptr);
    language = language ? language : "";
    locale = locale ? locale : "";
    const LiteralKey key{domain, context, text};
    {
        QMutexLocker locker(&gCacheMutex);
        // Both names are read on each call, so a language switched at run time empties the cache
        // at the next lookup.
        if (!languageUnchanged(language, locale)) {
            gTranslations.clear();
            gCachedLanguage = language;
            gCachedLocale = locale;
        }
        const auto found = gTranslations.constFind(key);
        // When a caller's buffer now holds another text, the address matches but the characters do
        // not; the lookup goes on and the entry is replaced.
        if (found != gTranslations.cend() && found->holds(domain, context, text)) {
            return found->translated;
        }
    }
    // Runs without gCacheMutex, so other threads can use the cache during the slow walk. Two
    // threads may look up the same text; the later insert replaces the earlier.
    const QString translated = translate(domain, context, text, plural, hasCount, count);
    QMutexLocker locker(&gCacheMutex);
    // Another thread may have moved the cache to a different language meanwhile; this result is
    // then returned but not kept.
    if (languageUnchanged(language, locale)) {
        gTranslations.insert(key, {QByteArray(domain), QByteArray(context), QByteArray(text), translated});
    }
    return translated;
}
}

ZLocalizedString::ZLocalizedString(const char *domain, const char *context, const char *text, const char *plural)
    : mDomain(domain)
    , mContext(context)
    , mText(text)
    , mPlural(plural)
{
}

// Works on a copy, so one string can serve as a template for several sets of arguments.
ZLocalizedString ZLocalizedString::subs(const QString &argument) const
{
    ZLocalizedString copy(*this);
    copy.mArguments.append(argument);
    return copy;
}

ZLocalizedString ZLocalizedString::subs(const char *argument) const
{
    return subs(QString::fromUtf8(argument));
}

ZLocalizedString ZLocalizedString::subs(QChar argument) const
{
    return subs(QString(argument));
}

ZLocalizedString ZLocalizedString::subs(char argument) const
{
    return subs(QChar(QLatin1Char(argument)));
}

ZLocalizedString ZLocalizedString::subs(qlonglong argument) const
{
    ZLocalizedString copy = subs(QString::number(argument));
    // The first integer argument picks the plural form; later ones are only inserted into the
    // text.
    if (!copy.mHasCount) {
        copy.mHasCount = true;
        // Takes the magnitude without overflow: -3 gives -(-3 + 1) + 1 = 3, and the lowest
        // qlonglong works too, where a plain minus would overflow.
        copy.mCount = argument < 0 ? static_cast<qulonglong>(-(argument + 1)) + 1 : static_cast<qulonglong>(argument);
    }
    return copy;
}

ZLocalizedString ZLocalizedString::subs(qulonglong argument) const
{
    ZLocalizedString copy = subs(QString::number(argument));
    if (!copy.mHasCount) {
        copy.mHasCount = true;
        copy.mCount = argument;
    }
    return copy;
}

// Does not set the count, so a double never picks a plural form. The text has at most six
// significant digits: 0.1234567 becomes 0.123457.
ZLocalizedString ZLocalizedString::subs(double argument) const
{
    return subs(QString::number(argument));
}

QString ZLocalizedString::toString() const
{
    return substitute(lookup(mDomain, mContext, mText, mPlural, mHasCount, mCount), mArguments);
}

bool ZLocalizedString::isEmpty() const
{
    return !mText || !*mText;
}

void ZLocalizedString::bindDomainDirectory(const char *domain, const QString &directory)
{
    const QByteArray key(domain);
    QMutexLocker locker(&gBindMutex);
    gDomainDirectories.insert(key, directory);
    gBoundDomains.remove(key);
    // Released before dropTranslations takes the cache mutex, so the two are not held together.
    locker.unlock();
    dropTranslations();
}

// Goes through the pattern once and does not rescan inserted text: "%1 of %2" with "%2" and "5"
// gives "%2 of 5".
QString ZLocalizedString::substitute(const QString &pattern, const QStringList &arguments)
{
    if (arguments.isEmpty()) {
        return pattern;
    }
    QString result;
    result.reserve(pattern.size());
    const qsizetype size = pattern.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = pattern.at(i);
        // A "%" at the end, before a non-digit or before 0 is ordinary text.
        if (c != QLatin1Char('%') || i + 1 >= size || !isAsciiDigit(pattern.at(i + 1)) || pattern.at(i + 1) == QLatin1Char('0')) {
            result.append(c);
            continue;
        }
        qsizetype end = i + 1;
        int index = 0;
        // Two digits at most: enough for any text, and no overflow on a long run of digits.
        while (end < size && end < i + 3 && isAsciiDigit(pattern.at(end))) {
            index = index * 10 + (pattern.at(end).unicode() - '0');
            ++end;
        }
        if (index >= 1 && index <= arguments.size()) {
            result.append(arguments.at(index - 1));
        } else {
            // A number without an argument stays as written: "%12" with three arguments remains
            // "%12", not the first argument followed by 2.
            result.append(QStringView(pattern).mid(i, end - i));
        }
        // The loop's own ++i then lands on the first character after the placeholder.
        i = end - 1;
    }
    return result;
}
