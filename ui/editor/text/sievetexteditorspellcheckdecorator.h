#pragma once

#include <spellcheckdecorator.h>

namespace ZSieveUi
{
class SieveTextEdit;

// Only whole-line comments of a script are prose worth spell checking.
class SieveTextEditorSpellCheckDecorator : public Versa::SpellCheckDecorator
{
    Q_OBJECT
public:
    explicit SieveTextEditorSpellCheckDecorator(SieveTextEdit *edit);

    bool isSpellCheckingEnabledForBlock(const QString &textBlock) const override;

private:
    SieveTextEdit *const mEdit;
};
}
