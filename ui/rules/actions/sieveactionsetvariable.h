#pragma once

#include "sieveaction.h"

namespace ZSieveUi
{
// The two string arguments of a top-level set statement, as the graphical editor reads them.
struct VariableElement {
    QString variableName;
    QString variableValue;
};

// The "set" action: a value stored in a variable, with an optional modifier.
class ZSIEVEUI_TESTS_EXPORT SieveActionSetVariable : public SieveAction
{
    Q_OBJECT
public:
    explicit SieveActionSetVariable(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, QObject *parent = nullptr);
    ~SieveActionSetVariable() override;

    QString generateCode(QWidget *paramWidget) const override;
    QStringList requiredExtensions(QWidget *paramWidget) const override;
    bool checksServerCapability() const override;
    QString serverCapability() const override;
    QString helpText() const override;
    QUrl helpUrl() const override;
    QWidget *createParamWidget(QWidget *parent) const override;
    void setParamWidgetValue(QXmlStreamReader &reader, QWidget *widget, QString &error) override;

    // Fills a parameter widget already built (found anywhere under widget) from a statement.
    void setLocalVariable(QWidget *widget, const VariableElement &var);

private:
    // Whether ":quoteregex" can be offered: the server lists "regex" (read once).
    const bool mHasRegexSupport;
};
}
