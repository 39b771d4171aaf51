#pragma once

#include "zf6_export.h"

#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

class ZPasswordDialogPrivate;

// Asks for a user name and password. exec() asks ZModalAnswerer first (kind PasswordDialog,
// answer a map with "username", "password" and "keep"); only without an answerer does it
// show a real dialog. Returns QDialog's Accepted or Rejected.
class ZF6_EXPORT ZPasswordDialog : public QObject
{
    Q_OBJECT
public:
    enum DialogFlag {
        NoFlags = 0,
        ShowUsernameLine = 1,
        ShowKeepPassword = 2,
    };
    Q_DECLARE_FLAGS(DialogFlags, DialogFlag)

    // Whether the user may show the typed password in clear.
    enum RevealPasswordMode {
        RevealOnRequest = 0,
        RevealNever = 1,
    };

    explicit ZPasswordDialog(QWidget *parent = nullptr, DialogFlags flags = NoFlags);
    ~ZPasswordDialog() override;

    void setRevealPasswordMode(RevealPasswordMode mode);
    RevealPasswordMode revealPasswordMode() const;
    void setUsername(const QString &username);
    QString username() const;
    void setPassword(const QString &password);
    QString password() const;
    void setKeepPassword(bool keep);
    bool keepPassword() const;
    void setPrompt(const QString &prompt);
    QString prompt() const;
    void setUsernameReadOnly(bool readOnly);
    void setWindowTitle(const QString &title);
    QString windowTitle() const;
    void addCommentLine(const QString &label, const QString &comment);
    DialogFlags flags() const;

    int exec();

private:
    int execReal();

    std::unique_ptr<ZPasswordDialogPrivate> const d;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(ZPasswordDialog::DialogFlags)
