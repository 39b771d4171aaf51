#include "theme.h"

#include <QColor>
#include <QFont>

namespace ZSyntaxHighlighting
{
namespace
{
struct StyleLook {
    const char *colour;
    bool bold;
    bool italic;
};

using Looks = std::array<StyleLook, Theme::TextStyleCount>;

constexpr Looks lightLooks{{
    {"#202020", false, false}, // Normal
    {"#1c3f95", true, false}, // Keyword
    {"#7a1fa2", true, false}, // ControlFlow
    {"#00707a", false, false}, // Attribute
    {"#a05a00", false, false}, // DecVal
    {"#b3261e", false, false}, // String
    {"#c2185b", false, false}, // SpecialChar
    {"#6a7380", false, true}, // Comment
    {"#2e7d32", false, false}, // Others
}};

constexpr Looks darkLooks{{
    {"#e6e6e6", false, false},
    {"#8fb4ff", true, false},
    {"#d7a6ff", true, false},
    {"#5fd1d9", false, false},
    {"#f0b35a", false, false},
    {"#ff8a80", false, false},
    {"#ff9ecb", false, false},
    {"#9aa3ad", false, true},
    {"#9ccc65", false, false},
}};

std::array<QTextCharFormat, Theme::TextStyleCount> makeFormats(const Looks &looks)
{
    std::array<QTextCharFormat, Theme::TextStyleCount> formats;
    for (int i = 0; i < Theme::TextStyleCount; ++i) {
        // Normal text keeps the view's own colour, so a theme never fights the palette.
        if (i == Theme::Normal) {
            continue;
        }
        const StyleLook &look = looks[i];
        formats[i].setForeground(QColor(QLatin1StringView(look.colour)));
        if (look.bold) {
            formats[i].setFontWeight(QFont::Bold);
        }
        formats[i].setFontItalic(look.italic);
    }
    return formats;
}
}

Theme::Theme() = default;

bool Theme::isValid() const
{
    return !mName.isEmpty();
}

QString Theme::name() const
{
    return mName;
}

bool Theme::isDark() const
{
    return mDark;
}

const QTextCharFormat &Theme::format(TextStyle style) const
{
    static const QTextCharFormat none;
    if (style < 0 || style >= TextStyleCount || !isValid()) {
        return none;
    }
    return mFormats[style];
}

bool Theme::operator==(const Theme &other) const
{
    return mName == other.mName;
}

Theme Theme::light()
{
    Theme theme;
    theme.mName = QStringLiteral("Light");
    theme.mFormats = makeFormats(lightLooks);
    return theme;
}

Theme Theme::dark()
{
    Theme theme;
    theme.mName = QStringLiteral("Dark");
    theme.mDark = true;
    theme.mFormats = makeFormats(darkLooks);
    return theme;
}
}
