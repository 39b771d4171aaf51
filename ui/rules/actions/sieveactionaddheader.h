#pragma once

#include "sieveactionabstracteditheader.h"

namespace ZSieveUi
{
// The "addheader" action: adds a header field at the top or the end of the header.
class ZSIEVEUI_TESTS_EXPORT SieveActionAddHeader : public SieveActionAbstractEditHeader
{
    Q_OBJECT
public:
    explicit SieveActionAddHeader(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, QObject *parent = nullptr);
    ~SieveActionAddHeader() override;

    QString generateCode(QWidget *paramWidget) const override;
    QString helpText() const override;
    QUrl helpUrl() const override;
    QWidget *createParamWidget(QWidget *parent) const override;
    void setParamWidgetValue(QXmlStreamReader &reader, QWidget *widget, QString &error) override;
};
}
