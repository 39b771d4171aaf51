#pragma once

#include "zsieveui_export.h"

#include <QSpinBox>
#include <QWidget>

class QComboBox;
class QLineEdit;
class QStackedWidget;
class ZDateComboBox;
class ZTimeComboBox;

namespace ZSieveUi
{
// A date part of a date test and a value for it: a spin box for the numeric parts, a line edit
// for the free-form ones, a date or a time editor.
class ZSIEVEUI_TESTS_EXPORT SelectDateWidget : public QWidget
{
    Q_OBJECT
public:
    enum DateType : quint8 { Year = 0, Month, Day, Date, Julian, Hour, Minute, Second, Time, Iso8601, Std11, Zone, Weekday };
    Q_ENUM(DateType)

    explicit SelectDateWidget(QWidget *parent = nullptr);
    ~SelectDateWidget() override;

    // The two Sieve arguments, each quoted: "year" "2026".
    QString code() const;
    // type a date-part name ("month"), value as the script holds it (unescaped).
    void setCode(const QString &type, const QString &value);

Q_SIGNALS:
    void valueChanged();

private:
    void slotDateTypeActivated(int index);
    QString dateValue(DateType type) const;
    static DateType dateTypeFromString(const QString &str);
    void showEditorFor(DateType type);

    QComboBox *mDateType = nullptr;
    QLineEdit *mDateLineEdit = nullptr;
    class SieveDateSpinBox *mDateValue = nullptr;
    ZDateComboBox *mDateEdit = nullptr;
    ZTimeComboBox *mTimeEdit = nullptr;
    QStackedWidget *mStackWidget = nullptr;
};

// The value of a numeric date part; its lowest value is the wildcard "*".
class ZSIEVEUI_TESTS_EXPORT SieveDateSpinBox : public QSpinBox
{
    Q_OBJECT
public:
    explicit SieveDateSpinBox(QWidget *parent = nullptr);
    ~SieveDateSpinBox() override;

    // Sets the range of a numeric part; other parts only are stored (with a warning).
    void setDateType(SelectDateWidget::DateType type);
    QString code() const;
    void setCode(const QString &code);

private:
    SelectDateWidget::DateType mType = SelectDateWidget::Year;
};
}
