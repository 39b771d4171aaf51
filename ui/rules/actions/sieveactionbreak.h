/*
 * Declares the action for "break", which has one optional parameter and depends on the
 * "foreverypart" extension.
 */
#pragma once

#include "sieveaction.h"

namespace ZSieveUi
{
// The "break" command: leaves the enclosing (or the named) foreverypart loop.
class ZSIEVEUI_TESTS_EXPORT SieveActionBreak : public SieveAction
{
    Q_OBJECT
public:
    explicit SieveActionBreak(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, QObject *parent = nullptr);
    ~SieveActionBreak() override;

    QString generateCode(QWidget *paramWidget) const override;
    // The same list for every row: the loop extension is needed whether or not a name is given.
    QStringList requiredExtensions(QWidget *paramWidget) const override;
    bool checksServerCapability() const override;
    QString serverCapability() const override;
    QString helpText() const override;
    QUrl helpUrl() const override;
    QWidget *createParamWidget(QWidget *parent) const override;
    // Fills a widget that createParamWidget() made; given one without the name field, it logs a
    // warning and skips the element.
    void setParamWidgetValue(QXmlStreamReader &reader, QWidget *widget, QString &error) override;
};
}
