/*
 * Declares the "convert" action, which keeps no state of its own beyond its base class.
 */
#pragma once

#include "sieveaction.h"

namespace ZSieveUi
{
// The "convert" action: converts the image parts of one type to another.
class ZSIEVEUI_TESTS_EXPORT SieveActionConvert : public SieveAction
{
    Q_OBJECT
public:
    explicit SieveActionConvert(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, QObject *parent = nullptr);
    ~SieveActionConvert() override;

    // Returns an empty text when the widget yields no arguments, so a caller must be ready for a
    // row without code.
    QString generateCode(QWidget *paramWidget) const override;
    QStringList requiredExtensions(QWidget *paramWidget) const override;
    bool checksServerCapability() const override;
    QString serverCapability() const override;
    QString helpText() const override;
    QUrl helpUrl() const override;
    // The same kind of widget has to be passed to generateCode() and setParamWidgetValue(), which
    // read and fill its fields.
    QWidget *createParamWidget(QWidget *parent) const override;
    void setParamWidgetValue(QXmlStreamReader &reader, QWidget *widget, QString &error) override;
};
}
