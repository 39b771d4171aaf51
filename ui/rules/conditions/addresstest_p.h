#pragma once

#include "sievecondition.h"

namespace ZSieveUi
{
// What the address and envelope tests share: the same parameter widget and test line; they
// differ in which headers they offer and how the loader places the two tags.
class ZSIEVEUI_TESTS_EXPORT SieveConditionAddressTest : public SieveCondition
{
    Q_OBJECT
public:
    enum class Kind { Address, Envelope };
    ~SieveConditionAddressTest() override;

    QWidget *createParamWidget(QWidget *parent) const override;
    QString generateCode(QWidget *paramWidget) const override;
    // The address part's extension, then the match type's.
    QStringList requiredExtensions(QWidget *paramWidget) const override;
    QUrl helpUrl() const override;
    void setParamWidgetValue(QXmlStreamReader &reader, QWidget *widget, bool notCondition, QString &error) override;

protected:
    SieveConditionAddressTest(Kind kind, SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, const QString &name, const QString &label, QObject *parent);

private:
    const Kind mKind;
};
}
