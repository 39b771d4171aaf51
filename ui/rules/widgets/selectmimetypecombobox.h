#pragma once

#include "zsieveui_export.h"

#include <QComboBox>

namespace ZSieveUi
{
// An image type for a conversion; the item data is the media type.
class ZSIEVEUI_TESTS_EXPORT SelectMimeTypeComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit SelectMimeTypeComboBox(QWidget *parent = nullptr);
    ~SelectMimeTypeComboBox() override;

    // "image/png", with the quotes.
    QString code() const;
    // An unknown type is reported for the element name and leaves the first item.
    void setCode(const QString &code, const QString &name, QString &error);

Q_SIGNALS:
    void valueChanged();
};
}
