/*
 * Blocks are spell checked only while the control's own switch is on and their first character is
 * '#', so an indented comment is skipped.
 */
#include "sievetexteditorspellcheckdecorator.h"
#include "sievetextedit.h"

namespace ZSieveUi
{
SieveTextEditorSpellCheckDecorator::SieveTextEditorSpellCheckDecorator(SieveTextEdit *edit)
    : Versa::SpellCheckDecorator(edit)
    , mEdit(edit)
{
}

bool SieveTextEditorSpellCheckDecorator::isSpellCheckingEnabledForBlock(const QString &textBlock) const
{
    return mEdit->checkSpellingEnabled() && textBlock.startsWith(QLatin1Char('#'));
}
}
