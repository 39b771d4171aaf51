#pragma once

#include "zsieveui_export.h"

#include <QWidget>

class QComboBox;
class QLineEdit;

namespace ZSieveUi
{
// The body transform of a body test: ":raw", ":content" with its content types, or ":text".
class ZSIEVEUI_TESTS_EXPORT SelectBodyTypeWidget : public QWidget
{
    Q_OBJECT
public:
    explicit SelectBodyTypeWidget(QWidget *parent = nullptr);
    ~SelectBodyTypeWidget() override;

    // The transform as Sieve text: ":content" is followed by its content type (or list).
    QString code() const;
    // tag with its colon; contentType as the field shows it (one type, or a string list).
    void setCode(const QString &tag, const QString &contentType, const QString &name, QString &error);
    QString contentType() const;

Q_SIGNALS:
    void valueChanged();

private:
    void slotBodyTypeChanged(int index);

    QComboBox *mBodyCombobox = nullptr;
    QLineEdit *mBodyLineEdit = nullptr;
};
}
