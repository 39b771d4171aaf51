#include "spellchecklineedit.h"

#include <plaintextsyntaxspellcheckinghighlighter.h>

#include <QKeyEvent>
#include <QMimeData>
#include <QRegularExpression>
#include <QTextDocumentFragment>

namespace
{
QString oneLine(QString text)
{
    static const QRegularExpression lineBreaks(QStringLiteral("\\r\\n|[\\r\\n\\x{2028}\\x{2029}]"));
    return text.replace(lineBreaks, QStringLiteral(" "));
}
}

namespace MoskCommon
{
SpellCheckLineEdit::SpellCheckLineEdit(QWidget *parent, const QString &configFile)
    : ScribaEditor::PlainTextEditor(parent)
{
    setSearchSupport(false);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setWordWrapMode(QTextOption::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    if (!configFile.isEmpty()) {
        setSpellCheckingConfigFileName(configFile);
    }
    createHighlighter();
}

SpellCheckLineEdit::~SpellCheckLineEdit() = default;

void SpellCheckLineEdit::setText(const QString &text)
{
    setPlainText(oneLine(Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text));
}

QSize SpellCheckLineEdit::sizeHint() const
{
    const int margins = 2 * (frameWidth() + int(document()->documentMargin()));
    return {ScribaEditor::PlainTextEditor::sizeHint().width(), fontMetrics().height() + margins};
}

QSize SpellCheckLineEdit::minimumSizeHint() const
{
    return {ScribaEditor::PlainTextEditor::minimumSizeHint().width(), sizeHint().height()};
}

void SpellCheckLineEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->ignore();
        return;
    }
    ScribaEditor::PlainTextEditor::keyPressEvent(event);
}

void SpellCheckLineEdit::insertFromMimeData(const QMimeData *source)
{
    if (source && source->hasText()) {
        insertPlainText(oneLine(source->text()));
    }
}

void SpellCheckLineEdit::createHighlighter()
{
    auto highlighter = new ScribaEditor::PlainTextSyntaxSpellCheckingHighlighter(this);
    highlighter->setCurrentLanguage(spellCheckingLanguage());
    highlighter->toggleSpellHighlighting(checkSpellingEnabled());
    setHighlighter(highlighter);
}

void SpellCheckLineEdit::updateHighLighter()
{
    if (auto highlighter = qobject_cast<ScribaEditor::PlainTextSyntaxSpellCheckingHighlighter *>(this->highlighter())) {
        highlighter->setCurrentLanguage(spellCheckingLanguage());
        highlighter->toggleSpellHighlighting(checkSpellingEnabled());
    }
}
}
