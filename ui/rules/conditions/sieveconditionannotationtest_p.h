#pragma once

#include "sievecondition.h"

namespace ZSieveUi
{
// What the four annotation tests share: an optional mailbox, then either an annotation name
// compared by a match type with a value, or the annotation names that must exist.
class ZSIEVEUI_TESTS_EXPORT SieveConditionAnnotationTest : public SieveCondition
{
    Q_OBJECT
public:
    enum Form { MailboxValue, ServerValue, MailboxExists, ServerExists };
    SieveConditionAnnotationTest(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, const QString &name, const QString &label, Form form, QObject *parent);
    ~SieveConditionAnnotationTest() override;

    QWidget *createParamWidget(QWidget *parent) const override;
    QString generateCode(QWidget *paramWidget) const override;
    QStringList requiredExtensions(QWidget *paramWidget) const override;
    bool checksServerCapability() const override;
    QString serverCapability() const override;
    QUrl helpUrl() const override;
    void setParamWidgetValue(QXmlStreamReader &reader, QWidget *widget, bool notCondition, QString &error) override;

private:
    bool hasMailbox() const;
    bool hasMatchType() const;

    const Form mForm;
};
}
