#include "spellcheckdecorator.h"

#include <QPlainTextEdit>

namespace Versa
{
SpellCheckDecorator::SpellCheckDecorator(QPlainTextEdit *textEdit)
    : QObject(textEdit)
    , mTextEdit(textEdit)
{
}

SpellCheckDecorator::~SpellCheckDecorator() = default;

QPlainTextEdit *SpellCheckDecorator::textEdit() const
{
    return mTextEdit;
}

bool SpellCheckDecorator::isSpellCheckingEnabledForBlock(const QString &textBlock) const
{
    Q_UNUSED(textBlock)
    return true;
}
}
