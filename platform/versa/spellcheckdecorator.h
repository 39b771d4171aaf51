#pragma once

#include "versa_export.h"

#include <QObject>

#include <memory>

class QPlainTextEdit;

namespace Versa
{
class SpellCheckDecoratorPrivate;

// Spell checking attached to a text edit. Subclasses narrow down which blocks are checked.
class VERSA_EXPORT SpellCheckDecorator : public QObject
{
    Q_OBJECT
public:
    explicit SpellCheckDecorator(QPlainTextEdit *textEdit);
    ~SpellCheckDecorator() override;

    QPlainTextEdit *textEdit() const;

    // Whether the words of a block with this text are checked; every block by default.
    virtual bool isSpellCheckingEnabledForBlock(const QString &textBlock) const;

private:
    std::unique_ptr<SpellCheckDecoratorPrivate> const d;
};
}
