/*
 * Changes the case of text through a QTextCursor. Each public function hands a string conversion
 * to convert(), which picks the range, replaces it and selects the result.
 */
#include "converttext.h"

#include <QString>
#include <QTextCursor>

#include <functional>

namespace ScribaUtils::ConvertText
{
namespace
{
void convert(QTextCursor &cursor, const std::function<QString(const QString &)> &conversion)
{
    if (!cursor.hasSelection()) {
        cursor.select(QTextCursor::WordUnderCursor);
    }
    // Still nothing selected means there is no word at the cursor, so the document stays
    // untouched.
    if (!cursor.hasSelection()) {
        return;
    }
    const int start = cursor.selectionStart();
    const QString converted = conversion(cursor.selectedText());
    cursor.insertText(converted);
    cursor.setPosition(start);
    // The end comes from the converted text because its length can differ: "straße" at 10 becomes
    // "STRASSE", selected from 10 to 17.
    cursor.setPosition(start + int(converted.size()), QTextCursor::KeepAnchor);
}
}

void upperCase(QTextCursor &cursor)
{
    convert(cursor, [](const QString &text) {
        return text.toUpper();
    });
}

void lowerCase(QTextCursor &cursor)
{
    convert(cursor, [](const QString &text) {
        return text.toLower();
    });
}

void sentenceCase(QTextCursor &cursor)
{
    convert(cursor, [](const QString &text) {
        QString result = text.toLower();
        bool sentenceStart = true;
        for (QChar &c : result) {
            if (c.isLetter()) {
                if (sentenceStart) {
                    c = c.toUpper();
                }
                // Only a letter uses up the flag, so "3 CATS. ok" becomes "3 Cats. Ok".
                sentenceStart = false;
            } else if (c == QLatin1Char('.') || c == QLatin1Char('!') || c == QLatin1Char('?')) {
                sentenceStart = true;
            }
        }
        return result;
    });
}

void reverseCase(QTextCursor &cursor)
{
    convert(cursor, [](const QString &text) {
        QString result = text;
        for (QChar &c : result) {
            c = c.isUpper() ? c.toLower() : c.toUpper();
        }
        return result;
    });
}
}
