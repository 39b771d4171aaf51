#include "definitions_p.h"

namespace ZSyntaxHighlighting
{
namespace
{
enum XmlState {
    Text = 0,
    InComment,
    InCData,
    InTag,
    InDeclaration,
};

bool isNameStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char(':');
}

bool isNameCharacter(QChar c)
{
    return isNameStart(c) || c.isDigit() || c == QLatin1Char('-') || c == QLatin1Char('.');
}

class XmlRules : public DefinitionRules
{
public:
    QString name() const override
    {
        return QStringLiteral("XML");
    }

    int highlightLine(QStringView line, int state, const Emit &emit) const override
    {
        if (state < Text || state > InDeclaration) {
            state = Text;
        }
        const qsizetype n = line.size();
        qsizetype i = 0;
        // Runs a construct to its closing text, or to the end of the line when it stays open.
        auto until = [&](QLatin1StringView closing, Theme::TextStyle style, qsizetype from) {
            const qsizetype found = line.indexOf(closing, i);
            if (found < 0) {
                emit(from, n - from, style);
                i = n;
                return false;
            }
            i = found + closing.size();
            emit(from, i - from, style);
            return true;
        };
        while (i < n) {
            switch (state) {
            case InComment:
                state = until(QLatin1StringView("-->"), Theme::Comment, i) ? Text : InComment;
                break;
            case InCData:
                state = until(QLatin1StringView("]]>"), Theme::Others, i) ? Text : InCData;
                break;
            case InDeclaration:
                state = until(QLatin1StringView(">"), Theme::Others, i) ? Text : InDeclaration;
                break;
            case InTag:
                state = tagContent(line, i, emit);
                break;
            default: {
                const QStringView rest = line.sliced(i);
                if (rest.startsWith(QLatin1StringView("<!--"))) {
                    const qsizetype from = i;
                    i += 4;
                    state = until(QLatin1StringView("-->"), Theme::Comment, from) ? Text : InComment;
                } else if (rest.startsWith(QLatin1StringView("<![CDATA["))) {
                    const qsizetype from = i;
                    i += 9;
                    state = until(QLatin1StringView("]]>"), Theme::Others, from) ? Text : InCData;
                } else if (rest.startsWith(QLatin1StringView("<?")) || rest.startsWith(QLatin1StringView("<!"))) {
                    const qsizetype from = i;
                    i += 2;
                    state = until(QLatin1StringView(">"), Theme::Others, from) ? Text : InDeclaration;
                } else if (line[i] == QLatin1Char('<')) {
                    const qsizetype from = i++;
                    if (i < n && line[i] == QLatin1Char('/')) {
                        ++i;
                    }
                    while (i < n && isNameCharacter(line[i])) {
                        ++i;
                    }
                    emit(from, i - from, Theme::Keyword);
                    state = InTag;
                } else if (line[i] == QLatin1Char('&')) {
                    const qsizetype semicolon = line.indexOf(QLatin1Char(';'), i);
                    const qsizetype end = semicolon < 0 ? i + 1 : semicolon + 1;
                    emit(i, end - i, Theme::SpecialChar);
                    i = end;
                } else {
                    ++i;
                }
                break;
            }
            }
        }
        return state;
    }

private:
    // Inside "<name ...": attributes up to ">" or "/>".
    static int tagContent(QStringView line, qsizetype &i, const Emit &emit)
    {
        const qsizetype n = line.size();
        const QChar c = line[i];
        if (c == QLatin1Char('>')) {
            emit(i++, 1, Theme::Keyword);
            return Text;
        }
        if (c == QLatin1Char('/') && i + 1 < n && line[i + 1] == QLatin1Char('>')) {
            emit(i, 2, Theme::Keyword);
            i += 2;
            return Text;
        }
        if (isNameStart(c)) {
            const qsizetype from = i;
            while (i < n && isNameCharacter(line[i])) {
                ++i;
            }
            emit(from, i - from, Theme::Attribute);
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const qsizetype closing = line.indexOf(c, i + 1);
            const qsizetype end = closing < 0 ? n : closing + 1;
            emit(i, end - i, Theme::String);
            i = end;
        } else {
            ++i;
        }
        return InTag;
    }
};
}

std::shared_ptr<const DefinitionRules> makeXmlRules()
{
    return std::make_shared<XmlRules>();
}
}
