/*
 * Declares the "deleteheader" action, which adds a match type, with the extensions that type
 * needs, to the header editing base class.
 */
#pragma once

#include "sieveactionabstracteditheader.h"

namespace ZSieveUi
{
// The "deleteheader" action: deletes the fields of a header whose values match a pattern.
class ZSIEVEUI_TESTS_EXPORT SieveActionDeleteHeader : public SieveActionAbstractEditHeader
{
    Q_OBJECT
public:
    explicit SieveActionDeleteHeader(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, QObject *parent = nullptr);
    ~SieveActionDeleteHeader() override;

    QString generateCode(QWidget *paramWidget) const override;
    QStringList requiredExtensions(QWidget *paramWidget) const override;
    QString helpText() const override;
    QUrl helpUrl() const override;
    QWidget *createParamWidget(QWidget *parent) const override;
    void setParamWidgetValue(QXmlStreamReader &reader, QWidget *widget, QString &error) override;

private:
    // The widget must hold all three fields, which setParamWidgetValue() checks first. The index
    // counts the positional arguments read so far and is shared with the nested calls.
    void loadArguments(QXmlStreamReader &reader, QWidget *widget, int &index, QString &error);
};
}
