/*
 * Declares the "mailboxexists" condition, which stands for a test that belongs to the extension
 * "mailbox".
 */
#pragma once

#include "sievecondition.h"

namespace ZSieveUi
{
// The "mailboxexists" test: whether the mailbox (or every mailbox of a list) exists.
class ZSIEVEUI_TESTS_EXPORT SieveConditionMailboxExists : public SieveCondition
{
    Q_OBJECT
public:
    explicit SieveConditionMailboxExists(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, QObject *parent = nullptr);
    ~SieveConditionMailboxExists() override;

    QWidget *createParamWidget(QWidget *parent) const override;
    QString generateCode(QWidget *paramWidget) const override;
    // Independent of the widget, and the same name that serverCapability returns.
    QStringList requiredExtensions(QWidget *paramWidget) const override;
    bool checksServerCapability() const override;
    QString serverCapability() const override;
    QString helpText() const override;
    QUrl helpUrl() const override;
    // Fills the widget, and also stores a comment of the script in the condition, hence not const.
    void setParamWidgetValue(QXmlStreamReader &reader, QWidget *widget, bool notCondition, QString &error) override;
};
}
