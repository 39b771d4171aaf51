/*
 * Declares the "enclose" action, whose subject and headers are optional while its text is
 * required.
 */
#pragma once

#include "sieveaction.h"

namespace ZSieveUi
{
// The "enclose" action: wraps the whole message as an attachment of a new one.
class ZSIEVEUI_TESTS_EXPORT SieveActionEnclose : public SieveAction
{
    Q_OBJECT
public:
    explicit SieveActionEnclose(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, QObject *parent = nullptr);
    ~SieveActionEnclose() override;

    // Writes a command even for an empty row, because the text is required and is written when
    // empty too.
    QString generateCode(QWidget *paramWidget) const override;
    QStringList requiredExtensions(QWidget *paramWidget) const override;
    bool checksServerCapability() const override;
    QString serverCapability() const override;
    QString helpText() const override;
    QUrl helpUrl() const override;
    QWidget *createParamWidget(QWidget *parent) const override;
    // Expects a widget from createParamWidget(). Fields for which the script has no argument are
    // left as they are.
    void setParamWidgetValue(QXmlStreamReader &reader, QWidget *widget, QString &error) override;
};
}
