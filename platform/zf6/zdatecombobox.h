#pragma once

#include "zf6_export.h"

#include <QComboBox>
#include <QDate>
#include <QTime>

#include <memory>

class ZDateComboBoxPrivate;

// An editable combo box holding one date, typed or shown as yyyy-MM-dd. An invalid date means
// none: the box is then empty. Starts on today.
class ZF6_EXPORT ZDateComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit ZDateComboBox(QWidget *parent = nullptr);
    ~ZDateComboBox() override;

    QDate date() const;
    void setDate(const QDate &date);

Q_SIGNALS:
    // On every change of the date, by the user or by setDate.
    void dateChanged(const QDate &date);

private:
    void takeText(const QString &text);

    std::unique_ptr<ZDateComboBoxPrivate> const d;
};

class ZTimeComboBoxPrivate;

// The same for a time of day, shown as hh:mm:ss on a 24-hour clock. Starts on the current
// time to the minute.
class ZF6_EXPORT ZTimeComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit ZTimeComboBox(QWidget *parent = nullptr);
    ~ZTimeComboBox() override;

    QTime time() const;
    void setTime(const QTime &time);

Q_SIGNALS:
    void timeChanged(const QTime &time);

private:
    void takeText(const QString &text);

    std::unique_ptr<ZTimeComboBoxPrivate> const d;
};
