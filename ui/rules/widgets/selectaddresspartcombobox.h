#pragma once

#include "zsieveui_export.h"

#include <QComboBox>

namespace ZSieveUi
{
class SieveEditorGraphicalModeWidgetAbstract;

// The part of an address a test compares: ":all", ":localpart", ":domain", and with the
// server's "subaddress" also ":user" and ":detail" (read once, at construction).
class ZSIEVEUI_TESTS_EXPORT SelectAddressPartComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit SelectAddressPartComboBox(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, QWidget *parent = nullptr);
    ~SelectAddressPartComboBox() override;

    QString code() const;
    // Selects the item whose data is code (":domain"); an unknown one is reported for the
    // element name and leaves ":all". Emits nothing.
    void setCode(const QString &code, const QString &name, QString &error);
    // ["subaddress"] whenever the server offers it, whichever part is chosen.
    QStringList requiredExtension() const;

Q_SIGNALS:
    void valueChanged();

private:
    bool mHasSubaddressCapability = false;
};
}
