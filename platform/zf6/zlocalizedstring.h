#pragma once

#include "zf6_export.h"

#include <QString>
#include <QStringList>

#include <type_traits>

// A text to translate through gettext: a domain, an optional context, a singular and an
// optional plural form, and the arguments that fill %1, %2, ... in that order. For plural
// texts the first argument is the count that chooses the form (and fills %1).
class ZF6_EXPORT ZLocalizedString
{
public:
    ZLocalizedString() = default;
    ZLocalizedString(const char *domain, const char *context, const char *text, const char *plural = nullptr);

    ZLocalizedString subs(const QString &argument) const;
    ZLocalizedString subs(const char *argument) const;
    ZLocalizedString subs(QChar argument) const;
    ZLocalizedString subs(char argument) const;
    ZLocalizedString subs(qlonglong argument) const;
    ZLocalizedString subs(qulonglong argument) const;
    ZLocalizedString subs(double argument) const;
    template<typename T>
        requires std::is_integral_v<T> && (!std::is_same_v<T, bool>) && (!std::is_same_v<T, char>)
    ZLocalizedString subs(T argument) const
    {
        if constexpr (std::is_signed_v<T>) {
            return subs(static_cast<qlonglong>(argument));
        } else {
            return subs(static_cast<qulonglong>(argument));
        }
    }

    // The translation with every placeholder filled.
    QString toString() const;
    bool isEmpty() const;

    // Where the catalogue of a domain lives; by default the install prefix's locale directory.
    static void bindDomainDirectory(const char *domain, const QString &directory);
    // Fills %1, %2, ... of pattern with arguments in order; unknown placeholders stay.
    static QString substitute(const QString &pattern, const QStringList &arguments);

private:
    const char *mDomain = nullptr;
    const char *mContext = nullptr;
    const char *mText = nullptr;
    const char *mPlural = nullptr;
    QStringList mArguments;
    qulonglong mCount = 0;
    bool mHasCount = false;
};

#ifdef TRANSLATION_DOMAIN
#define ZF6_TRANSLATION_DOMAIN TRANSLATION_DOMAIN
#else
#define ZF6_TRANSLATION_DOMAIN nullptr
#endif

namespace ZF6Private
{
template<typename... Args>
inline QString fill(ZLocalizedString text, const Args &...arguments)
{
    ((text = text.subs(arguments)), ...);
    return text.toString();
}
}

// Texts bound to the library's translation domain.
inline ZLocalizedString zi18n(const char *text)
{
    return ZLocalizedString(ZF6_TRANSLATION_DOMAIN, nullptr, text);
}

inline ZLocalizedString zi18nc(const char *context, const char *text)
{
    return ZLocalizedString(ZF6_TRANSLATION_DOMAIN, context, text);
}

template<typename... Args>
inline QString i18n(const char *text, const Args &...arguments)
{
    return ZF6Private::fill(ZLocalizedString(ZF6_TRANSLATION_DOMAIN, nullptr, text), arguments...);
}

template<typename... Args>
inline QString i18nc(const char *context, const char *text, const Args &...arguments)
{
    return ZF6Private::fill(ZLocalizedString(ZF6_TRANSLATION_DOMAIN, context, text), arguments...);
}

template<typename... Args>
inline QString i18np(const char *singular, const char *plural, const Args &...arguments)
{
    static_assert(sizeof...(Args) > 0, "a plural text needs its count");
    return ZF6Private::fill(ZLocalizedString(ZF6_TRANSLATION_DOMAIN, nullptr, singular, plural), arguments...);
}

template<typename... Args>
inline QString i18ncp(const char *context, const char *singular, const char *plural, const Args &...arguments)
{
    static_assert(sizeof...(Args) > 0, "a plural text needs its count");
    return ZF6Private::fill(ZLocalizedString(ZF6_TRANSLATION_DOMAIN, context, singular, plural), arguments...);
}
