#pragma once

#include "zsieveui_export.h"

#include <QWidget>

namespace ZSieveCore
{
class SieveImapAccountSettings;
}

namespace ZSieveUi
{
// Choice of an IMAP folder; a plug-in may offer the account's folders.
class ZSIEVEUI_EXPORT AbstractMoveImapFolderWidget : public QWidget
{
    Q_OBJECT
public:
    explicit AbstractMoveImapFolderWidget(QWidget *parent = nullptr);
    ~AbstractMoveImapFolderWidget() override;

    virtual void setText(const QString &str) = 0;
    virtual QString text() const = 0;
    // The account whose folders the chooser may offer.
    virtual void setSieveImapAccountSettings(const ZSieveCore::SieveImapAccountSettings &account) = 0;

Q_SIGNALS:
    void textChanged(const QString &text);
};
}
