/*
 * Declares the "discard" action; it overrides neither the parameter widget nor loading, and leaves
 * both to the base class.
 */
#pragma once

#include "sieveaction.h"

namespace ZSieveUi
{
// "discard": the message is thrown away.
class ZSIEVEUI_TESTS_EXPORT SieveActionDiscard : public SieveAction
{
    Q_OBJECT
public:
    explicit SieveActionDiscard(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, QObject *parent = nullptr);
    ~SieveActionDiscard() override;

    QString generateCode(QWidget *paramWidget) const override;
    QString helpText() const override;
    QUrl helpUrl() const override;
};
}
