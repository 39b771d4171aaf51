#pragma once

#include "zsieveui_export.h"

#include <QComboBox>

namespace ZSieveUi
{
class SieveEditorGraphicalModeWidgetAbstract;

// The comparator of a test: the two every server has, then each "comparator-" capability the
// server lists (read once, at construction; none without a graphical-mode widget).
class ZSIEVEUI_TESTS_EXPORT SelectComparatorComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit SelectComparatorComboBox(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, QWidget *parent = nullptr);
    ~SelectComparatorComboBox() override;

    // :comparator "i;octet"
    QString code() const;
    // The capability a server comparator needs in the require; empty for the built-in two.
    QString requiredExtension() const;
    // Selects the comparator by its name as written ("i;ascii-numeric"); an unknown one is
    // reported for the element name and leaves the first item.
    void setCode(const QString &code, const QString &name, QString &error);

Q_SIGNALS:
    void valueChanged();
};
}
