#pragma once

#include "sieveaction.h"

namespace ZSieveUi
{
// The "extracttext" action: stores the start of the current part's text in a variable; used inside a foreverypart loop.
class ZSIEVEUI_TESTS_EXPORT SieveActionExtractText : public SieveAction
{
    Q_OBJECT
public:
    explicit SieveActionExtractText(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, QObject *parent = nullptr);
    ~SieveActionExtractText() override;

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
