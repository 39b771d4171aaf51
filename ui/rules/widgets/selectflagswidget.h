#pragma once

#include "zsieveui_export.h"

#include <QDialog>
#include <QListWidget>
#include <QWidget>

class QLineEdit;

namespace ZSieveUi
{
// The five IMAP system flags as check items; each item's data (Qt::UserRole + 1) is the flag
// as a Sieve string holds it, backslash doubled ("\\\\Seen").
class ZSIEVEUI_TESTS_EXPORT SelectFlagsListWidget : public QListWidget
{
    Q_OBJECT
public:
    explicit SelectFlagsListWidget(QWidget *parent = nullptr);
    ~SelectFlagsListWidget() override;

    // Checks the items whose value the list holds; the others keep their state.
    void setFlags(const QStringList &list);
    QStringList flags() const;
};

class ZSIEVEUI_TESTS_EXPORT SelectFlagsListDialog : public QDialog
{
    Q_OBJECT
public:
    explicit SelectFlagsListDialog(QWidget *parent = nullptr);
    ~SelectFlagsListDialog() override;

    void setFlags(const QStringList &list);
    QStringList flags() const;

private:
    SelectFlagsListWidget *mListWidget = nullptr;
};

// The chosen flags as the text of a Sieve string list ending in ";" (empty for none), shown
// read-only; the button beside it opens the flags dialog.
class ZSIEVEUI_TESTS_EXPORT SelectFlagsWidget : public QWidget
{
    Q_OBJECT
public:
    explicit SelectFlagsWidget(QWidget *parent = nullptr);
    ~SelectFlagsWidget() override;

    // flags as a parsed script holds them (one backslash); an empty list empties the text.
    void setFlags(const QStringList &flags);
    QString code() const;

Q_SIGNALS:
    void valueChanged();

private:
    void selectFlags();

    QLineEdit *mEdit = nullptr;
};
}
