#pragma once

#include "versa_export.h"

#include <QString>
#include <QList>
#include <QStringList>
#include <QStringView>

#include <utility>

#include <memory>

namespace Versa
{
class SpellerPrivate;

// One dictionary of the system's spelling backends. GUI thread only.
class VERSA_EXPORT Speller
{
public:
    // An empty language takes defaultLanguage().
    explicit Speller(const QString &language = QString());
    ~Speller();
    Speller(const Speller &) = delete;
    Speller &operator=(const Speller &) = delete;

    // False when no dictionary for the language is installed: then nothing counts as misspelt.
    bool isValid() const;
    QString language() const;
    bool isMisspelled(const QString &word) const;
    QStringList suggest(const QString &word) const;
    // The misspelt words of a text as (offset, length), in order. Words with digits are left alone.
    QList<std::pair<qsizetype, qsizetype>> misspelledWords(QStringView text) const;

    // Languages ("en_US") with an installed dictionary, sorted.
    static QStringList availableLanguages();
    // The system locale's language when it has a dictionary, else the first available one.
    static QString defaultLanguage();

private:
    std::unique_ptr<SpellerPrivate> const d;
};
}
