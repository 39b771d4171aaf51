/*
 * Three editors for a regular expression, a mail folder and an address, each putting one QLineEdit
 * behind an abstract interface, so that callers use a built-in widget and a plug-in alike. The
 * factories in ScriptTextUtil create the folder and address editors only when the matching plug-in
 * fails to load, and the regular expression editor on every request.
 */
#pragma once

#include "abstractmoveimapfolderwidget.h"
#include "abstractregexpeditorlineedit.h"
#include "abstractselectemaillineedit.h"
#include "zsieveui_export.h"

class QLineEdit;

namespace ZSieveUi
{
// The library's own plug-in widgets: one line edit each, which swallows the Return key.

class ZSIEVEUI_TESTS_EXPORT RegexpEditorLineEdit : public AbstractRegexpEditorLineEdit
{
    Q_OBJECT
public:
    explicit RegexpEditorLineEdit(QWidget *parent = nullptr);
    ~RegexpEditorLineEdit() override;

    // A plain line edit edits a regular expression as any other text.
    void setRegexpMode(bool regexpMode) override;
    void setCode(const QString &str) override;
    QString code() const override;
    void setClearButtonEnabled(bool enabled) override;
    void setPlaceholderText(const QString &text) override;

private:
    QLineEdit *const mLineEdit;
};

class ZSIEVEUI_TESTS_EXPORT MoveImapFolderWidget : public AbstractMoveImapFolderWidget
{
    Q_OBJECT
public:
    explicit MoveImapFolderWidget(QWidget *parent = nullptr);
    ~MoveImapFolderWidget() override;

    void setText(const QString &str) override;
    QString text() const override;
    void setSieveImapAccountSettings(const ZSieveCore::SieveImapAccountSettings &account) override;

private:
    QLineEdit *const mLineEdit;
};

// makeAddressEdit() creates this without a parent, so whoever receives it has to give it an owner.
class ZSIEVEUI_TESTS_EXPORT AddressLineEdit : public AbstractSelectEmailLineEdit
{
    Q_OBJECT
public:
    explicit AddressLineEdit(QWidget *parent = nullptr);
    ~AddressLineEdit() override;

    void setText(const QString &str) override;
    QString text() const override;
    // Not empty and holding an "@".
    bool isValid() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void verifyAddress();
    void showVerdict();

    QLineEdit *const mLineEdit;
    QString mNegativeBackground;
    // Starts true to agree with isValid(), for which an empty field is no address.
    bool mIncorrectEmail = true;
    bool mVerdictShown = false;
};
}
