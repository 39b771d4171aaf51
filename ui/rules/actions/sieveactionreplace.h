/*
 * Declares the replace action for the graphical Sieve editor. The methods that read or fill the
 * row take its widget as a parameter and the class declares no field for it, so the caller must
 * pass the widget of the row it means.
 */
#pragma once

#include "sieveaction.h"

namespace ZSieveUi
{
// The "replace" action: replaces the current part (or the message) with a text.
class ZSIEVEUI_TESTS_EXPORT SieveActionReplace : public SieveAction
{
    Q_OBJECT
public:
    explicit SieveActionReplace(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, QObject *parent = nullptr);
    ~SieveActionReplace() override;

    QString generateCode(QWidget *paramWidget) const override;
    QStringList requiredExtensions(QWidget *paramWidget) const override;
    bool checksServerCapability() const override;
    QString serverCapability() const override;
    QString helpText() const override;
    QUrl helpUrl() const override;
    QWidget *createParamWidget(QWidget *parent) const override;
    void setParamWidgetValue(QXmlStreamReader &reader, QWidget *widget, QString &error) override;
};
}
