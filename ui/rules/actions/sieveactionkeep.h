#pragma once

#include "sieveaction.h"

namespace ZSieveUi
{
// "keep": the message is kept, with flags where the server has a flags extension; without
// one the action has no parameter widget.
class ZSIEVEUI_TESTS_EXPORT SieveActionKeep : public SieveAction
{
    Q_OBJECT
public:
    explicit SieveActionKeep(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, QObject *parent = nullptr);
    ~SieveActionKeep() override;

    QString generateCode(QWidget *paramWidget) const override;
    QStringList requiredExtensions(QWidget *paramWidget) const override;
    QString helpText() const override;
    QUrl helpUrl() const override;
    QWidget *createParamWidget(QWidget *parent) const override;
    void setParamWidgetValue(QXmlStreamReader &reader, QWidget *widget, QString &error) override;

private:
    bool mHasImap4FlagsSupport = false;
    bool mHasFlagSupport = false;
};
}
