#pragma once

#include "zsieveui_export.h"

#include <QComboBox>

namespace ZSieveUi
{
// A combo box whose items carry the Sieve text of one argument as their data; an empty text
// stands for no argument. Only the user's choice emits valueChanged.
class ZSIEVEUI_TESTS_EXPORT SelectArgumentComboBox : public QComboBox
{
    Q_OBJECT
public:
    ~SelectArgumentComboBox() override;

    QString code() const;
    // Selects the first item whose data is code; an unknown one is reported for the element
    // name and leaves the first item. Emits nothing.
    void setCode(const QString &code, const QString &name, QString &error);

Q_SIGNALS:
    void valueChanged();

protected:
    explicit SelectArgumentComboBox(QWidget *parent);
};

class ZSIEVEUI_TESTS_EXPORT SelectAddHeaderPositionCombobox : public SelectArgumentComboBox
{
    Q_OBJECT
public:
    explicit SelectAddHeaderPositionCombobox(QWidget *parent = nullptr);
    ~SelectAddHeaderPositionCombobox() override;
};

class ZSIEVEUI_TESTS_EXPORT SelectImportanceCombobox : public SelectArgumentComboBox
{
    Q_OBJECT
public:
    explicit SelectImportanceCombobox(QWidget *parent = nullptr);
    ~SelectImportanceCombobox() override;
};

class ZSIEVEUI_TESTS_EXPORT SelectVacationComboBox : public SelectArgumentComboBox
{
    Q_OBJECT
public:
    explicit SelectVacationComboBox(QWidget *parent = nullptr);
    ~SelectVacationComboBox() override;
};

class ZSIEVEUI_TESTS_EXPORT SelectVariableModifierComboBox : public SelectArgumentComboBox
{
    Q_OBJECT
public:
    explicit SelectVariableModifierComboBox(QWidget *parent = nullptr);
    ~SelectVariableModifierComboBox() override;
};
}
