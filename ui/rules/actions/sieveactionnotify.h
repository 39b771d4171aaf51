/*
 * Gives the notify command its place among the editor's actions by overriding SieveAction. No
 * member data is added: importance, message and method stay in the parameter widget, which the
 * caller passes in for reading and for filling.
 */
#pragma once

#include "sieveaction.h"

namespace ZSieveUi
{
// The "notify" action: sends a notification through a method given as a URI.
class ZSIEVEUI_TESTS_EXPORT SieveActionNotify : public SieveAction
{
    Q_OBJECT
public:
    explicit SieveActionNotify(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, QObject *parent = nullptr);
    ~SieveActionNotify() override;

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
