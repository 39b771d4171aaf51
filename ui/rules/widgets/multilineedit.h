#pragma once

#include "zsieveui_export.h"

#include "plaintexteditor.h"

namespace ZSieveUi
{
// The text of a message body (reject, vacation): a plain-text editor as high as its text,
// at least a few lines.
class ZSIEVEUI_TESTS_EXPORT MultiLineEdit : public ScribaEditor::PlainTextEditor
{
    Q_OBJECT
public:
    explicit MultiLineEdit(QWidget *parent = nullptr);
    ~MultiLineEdit() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void valueChanged();
};
}
