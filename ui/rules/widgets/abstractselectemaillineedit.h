#pragma once

#include "zsieveui_export.h"

#include <QWidget>

#include <memory>

namespace ZSieveUi
{
class AbstractSelectEmailLineEditPrivate;

// Input of e-mail addresses; a plug-in may offer a richer editor.
class ZSIEVEUI_EXPORT AbstractSelectEmailLineEdit : public QWidget
{
    Q_OBJECT
public:
    explicit AbstractSelectEmailLineEdit(QWidget *parent = nullptr);
    ~AbstractSelectEmailLineEdit() override;

    virtual void setText(const QString &str) = 0;
    virtual QString text() const = 0;
    // Whether the text is an acceptable address.
    virtual bool isValid() const = 0;

    // Whether the edit is to accept several addresses; false at construction.
    bool multiSelection() const;
    void setMultiSelection(bool multiSelection);

Q_SIGNALS:
    void valueChanged();

private:
    std::unique_ptr<AbstractSelectEmailLineEditPrivate> const d;
};
}
