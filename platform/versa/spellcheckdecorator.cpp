/*
 * Attaches itself to a text edit as its QObject child, so that deleting the edit deletes the
 * decorator too.
 */
#include "spellcheckdecorator.h"

#include <QPlainTextEdit>

namespace Versa
{
class SpellCheckDecoratorPrivate
{
public:
    QPlainTextEdit *mTextEdit = nullptr;
};

SpellCheckDecorator::SpellCheckDecorator(QPlainTextEdit *textEdit)
    : QObject(textEdit)
    , d(std::make_unique<SpellCheckDecoratorPrivate>())
{
    d->mTextEdit = textEdit;
}

SpellCheckDecorator::~SpellCheckDecorator() = default;

QPlainTextEdit *SpellCheckDecorator::textEdit() const
{
    return d->mTextEdit;
}

// This default accepts a block without looking at its text.
bool SpellCheckDecorator::isSpellCheckingEnabledForBlock(const QString &textBlock) const
{
    Q_UNUSED(textBlock)
    return true;
}
}
