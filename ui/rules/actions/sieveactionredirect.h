/*
 * Connects the redirect command with the editor through SieveAction. The address and the ticked
 * options belong to the parameter widget, while the object remembers which options the server
 * allows.
 */
#pragma once

#include "sieveaction.h"

namespace ZSieveUi
{
// "redirect": the message goes to another address, optionally as a copy or to a list.
class ZSIEVEUI_TESTS_EXPORT SieveActionRedirect : public SieveAction
{
    Q_OBJECT
public:
    explicit SieveActionRedirect(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, QObject *parent = nullptr);
    ~SieveActionRedirect() override;

    QString generateCode(QWidget *paramWidget) const override;
    QStringList requiredExtensions(QWidget *paramWidget) const override;
    QString helpText() const override;
    QUrl helpUrl() const override;
    QWidget *createParamWidget(QWidget *parent) const override;
    void setParamWidgetValue(QXmlStreamReader &reader, QWidget *widget, QString &error) override;

private:
    // Set once in the constructor, from the capabilities copy and extlists.
    bool mHasCopySupport = false;
    bool mHasListSupport = false;
};
}
