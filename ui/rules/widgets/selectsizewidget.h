#pragma once

#include "zsieveui_export.h"

#include <QComboBox>
#include <QWidget>

class QSpinBox;

namespace ZSieveUi
{
// The unit of a size: bytes (no quantifier) or the quantifiers "K", "M" and "G".
class ZSIEVEUI_TESTS_EXPORT SelectSizeTypeComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit SelectSizeTypeComboBox(QWidget *parent = nullptr);
    ~SelectSizeTypeComboBox() override;

    QString code() const;
    void setCode(const QString &code, const QString &name, QString &error);

Q_SIGNALS:
    void valueChanged();
};

// A size as a number from 1 to 99999 and its unit.
class ZSIEVEUI_TESTS_EXPORT SelectSizeWidget : public QWidget
{
    Q_OBJECT
public:
    explicit SelectSizeWidget(QWidget *parent = nullptr);
    ~SelectSizeWidget() override;

    // "100K", or "150" for bytes.
    QString code() const;
    // number as the parser delivers it (the quantifier already applied) and unit the
    // quantifier the script wrote. A size the number field cannot hold in that unit moves to
    // a larger unit that holds it exactly; when none does, it is limited and reported.
    void setCode(qint64 number, const QString &unit, const QString &name, QString &error);

Q_SIGNALS:
    void valueChanged();

private:
    QSpinBox *mMax = nullptr;
    SelectSizeTypeComboBox *mSelectSizeType = nullptr;
};
}
