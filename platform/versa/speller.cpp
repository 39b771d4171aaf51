/*
 * Checks words and finds the misspelt ones in running text with the Enchant library. The
 * constructor opens a broker and asks it for one dictionary, which the query methods share;
 * without it they report no errors and no suggestions. misspelledWords() cuts the text at word
 * boundaries and passes the pieces that look like words to isMisspelled(). Words go to Enchant as
 * UTF-8 with their length in bytes.
 */
#include "speller.h"

#include <QLocale>
#include <QTextBoundaryFinder>

#include <enchant.h>

#include <algorithm>

namespace Versa
{
namespace
{
struct BrokerDeleter {
    void operator()(EnchantBroker *broker) const
    {
        enchant_broker_free(broker);
    }
};
using Broker = std::unique_ptr<EnchantBroker, BrokerDeleter>;

// Callback for enchant_broker_list_dicts(): userData is the list from availableLanguages(). A
// language can be reported more than once, which is why that method removes duplicates.
void collectLanguage(const char *const languageTag, const char *const, const char *const, const char *const, void *userData)
{
    static_cast<QStringList *>(userData)->append(QString::fromUtf8(languageTag));
}
}

class SpellerPrivate
{
public:
    Broker broker{enchant_broker_init()};
    EnchantDict *dictionary = nullptr;
    QString language;
};

Speller::Speller(const QString &language)
    : d(std::make_unique<SpellerPrivate>())
{
    d->language = language.isEmpty() ? defaultLanguage() : language;
    if (d->broker && !d->language.isEmpty()) {
        const QByteArray tag = d->language.toUtf8();
        if (enchant_broker_dict_exists(d->broker.get(), tag.constData())) {
            d->dictionary = enchant_broker_request_dict(d->broker.get(), tag.constData());
        }
    }
}

Speller::~Speller()
{
    // The dictionary has to go back while its broker is alive; the broker itself is freed
    // afterwards, when d is destroyed.
    if (d->dictionary) {
        enchant_broker_free_dict(d->broker.get(), d->dictionary);
    }
}

bool Speller::isValid() const
{
    return d->dictionary != nullptr;
}

QString Speller::language() const
{
    return d->language;
}

bool Speller::isMisspelled(const QString &word) const
{
    if (!d->dictionary || word.isEmpty()) {
        return false;
    }
    const QByteArray bytes = word.toUtf8();
    // Enchant returns 0 for a known word, a positive value for an unknown one and a negative value
    // for an error, so an error does not mark the word.
    return enchant_dict_check(d->dictionary, bytes.constData(), bytes.size()) > 0;
}

QStringList Speller::suggest(const QString &word) const
{
    QStringList suggestions;
    if (!d->dictionary || word.isEmpty()) {
        return suggestions;
    }
    const QByteArray bytes = word.toUtf8();
    size_t count = 0;
    char **list = enchant_dict_suggest(d->dictionary, bytes.constData(), bytes.size(), &count);
    for (size_t i = 0; i < count; ++i) {
        suggestions.append(QString::fromUtf8(list[i]));
    }
    // The strings were copied above; the list itself is Enchant's and must be released through the
    // same dictionary.
    if (list) {
        enchant_dict_free_string_list(d->dictionary, list);
    }
    return suggestions;
}

QList<std::pair<qsizetype, qsizetype>> Speller::misspelledWords(QStringView text) const
{
    QList<std::pair<qsizetype, qsizetype>> words;
    if (!d->dictionary) {
        return words;
    }
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, text.data(), text.size());
    qsizetype start = 0;
    // The finder starts at 0, so its first boundary ends the first piece. "teh cat2" has
    // boundaries at 3, 4 and 8: "teh" is checked and, if unknown, reported as (0, 3), the blank
    // has no letter, and "cat2" is skipped for its digit. Offsets count UTF-16 units, not bytes.
    while (finder.toNextBoundary() >= 0) {
        const qsizetype end = finder.position();
        const QStringView word = text.sliced(start, end - start);
        const bool hasLetter = std::any_of(word.begin(), word.end(), [](QChar c) {
            return c.isLetter();
        });
        const bool hasDigit = std::any_of(word.begin(), word.end(), [](QChar c) {
            return c.isDigit();
        });
        if (hasLetter && !hasDigit && isMisspelled(word.toString())) {
            words.append({start, end - start});
        }
        start = end;
    }
    return words;
}

QStringList Speller::availableLanguages()
{
    QStringList languages;
    Broker broker(enchant_broker_init());
    if (broker) {
        enchant_broker_list_dicts(broker.get(), collectLanguage, &languages);
    }
    languages.sort();
    languages.removeDuplicates();
    return languages;
}

QString Speller::defaultLanguage()
{
    const QStringList languages = availableLanguages();
    const QString system = QLocale::system().name();
    if (languages.contains(system)) {
        return system;
    }
    // With no dictionary installed this is an empty string, for which the constructor requests
    // nothing.
    return languages.value(0);
}
}
