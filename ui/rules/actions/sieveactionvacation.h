#pragma once

#include "sieveaction.h"

namespace ZSieveUi
{
// "vacation": an automatic reply at most once per interval (days, or seconds where the server
// offers them), with an optional subject and further addresses of the user.
class ZSIEVEUI_TESTS_EXPORT SieveActionVacation : public SieveAction
{
    Q_OBJECT
public:
    explicit SieveActionVacation(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, QObject *parent = nullptr);
    ~SieveActionVacation() override;

    QString generateCode(QWidget *paramWidget) const override;
    QStringList requiredExtensions(QWidget *paramWidget) const override;
    bool checksServerCapability() const override;
    QString serverCapability() const override;
    QString helpText() const override;
    QUrl helpUrl() const override;
    QWidget *createParamWidget(QWidget *parent) const override;
    void setParamWidgetValue(QXmlStreamReader &reader, QWidget *widget, QString &error) override;

private:
    bool mHasSecondsSupport = false;
};
}
