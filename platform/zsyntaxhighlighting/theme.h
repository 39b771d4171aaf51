#pragma once

#include "zsyntaxhighlighting_export.h"

#include <QString>
#include <QTextCharFormat>

#include <array>

namespace ZSyntaxHighlighting
{
// The colours a highlighter gives each kind of text. A plain value; a default-constructed
// theme is invalid and formats nothing.
class ZSYNTAXHIGHLIGHTING_EXPORT Theme
{
public:
    enum TextStyle {
        Normal,
        Keyword,
        ControlFlow,
        Attribute,
        DecVal,
        String,
        SpecialChar,
        Comment,
        Others,
        TextStyleCount,
    };

    Theme();

    bool isValid() const;
    QString name() const;
    bool isDark() const;
    const QTextCharFormat &format(TextStyle style) const;

    bool operator==(const Theme &other) const;

    // For the repository, which holds the themes.
    static Theme light();
    static Theme dark();

private:
    QString mName;
    bool mDark = false;
    std::array<QTextCharFormat, TextStyleCount> mFormats;
};
}
