#pragma once

#include "zsieveui_export.h"

#include <QWidget>

class QSpinBox;

namespace ZSieveUi
{
// The size of a converted image, in pixels.
class ZSIEVEUI_TESTS_EXPORT SelectConvertParameterWidget : public QWidget
{
    Q_OBJECT
public:
    explicit SelectConvertParameterWidget(QWidget *parent = nullptr);
    ~SelectConvertParameterWidget() override;

    // ["pix-x=300","pix-y=200"]
    QString code() const;
    // The width and the height from the first two entries, by position.
    void setCode(const QStringList &code, QString &error);

Q_SIGNALS:
    void valueChanged();

private:
    QSpinBox *const mWidth;
    QSpinBox *const mHeight;
};
}
