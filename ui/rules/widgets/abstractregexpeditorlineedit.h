#pragma once

#include "zsieveui_export.h"

#include <QWidget>

namespace ZSieveUi
{
// Input of a value that may be a regular expression; a plug-in may offer a richer editor.
class ZSIEVEUI_EXPORT AbstractRegexpEditorLineEdit : public QWidget
{
    Q_OBJECT
public:
    explicit AbstractRegexpEditorLineEdit(QWidget *parent = nullptr);
    ~AbstractRegexpEditorLineEdit() override;

    // Whether the value is (still) to be treated as a regular expression.
    virtual void setRegexpMode(bool regexpMode) = 0;
    virtual void setCode(const QString &str) = 0;
    virtual QString code() const = 0;
    virtual void setClearButtonEnabled(bool enabled) = 0;
    virtual void setPlaceholderText(const QString &text) = 0;

Q_SIGNALS:
    void textChanged(const QString &text);
};
}
