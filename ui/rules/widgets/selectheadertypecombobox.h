#pragma once

#include "zsieveui_export.h"

#include <QComboBox>
#include <QDialog>
#include <QListWidget>
#include <QMap>

class QLineEdit;
class QPushButton;

namespace ZSieveUi
{
// The header argument of a test: a well-known header chosen by its label, any name typed into
// the first (free-text) entry, or several headers ticked in a dialog. With onlyEnvelopType the
// box offers the envelope parts "from" and "to" instead of headers.
class ZSIEVEUI_TESTS_EXPORT SelectHeaderTypeComboBox : public QComboBox
{
    Q_OBJECT
public:
    // What the box offers: any header, the headers that hold addresses (the address test
    // refuses others), or the envelope parts.
    enum class Offer { Headers, AddressHeaders, EnvelopeParts };
    explicit SelectHeaderTypeComboBox(bool onlyEnvelopType = false, QWidget *parent = nullptr);
    explicit SelectHeaderTypeComboBox(Offer offer, QWidget *parent = nullptr);
    ~SelectHeaderTypeComboBox() override;

    // A quoted name or a string list, Sieve text ready to write; empty when nothing is chosen.
    QString code() const;
    // A header name as the script spells it (unescaped) or a string list in Sieve syntax.
    void setCode(const QString &code);
    void updateReadOnlyState();

Q_SIGNALS:
    void valueChanged();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void slotSelectItem(const QString &str);
    void initialize(Offer offer);

    QMap<QString, QString> mHeaderMap;
    QString mLastCode;
    int mMultipleHeadersIndex = -1;
    bool mCompleterMade = false;
    bool mShown = false;
};

// The check list of the dialog: item text a label or a name, the name under Qt::UserRole + 1.
class ZSIEVEUI_TESTS_EXPORT SelectHeadersWidget : public QListWidget
{
    Q_OBJECT
public:
    explicit SelectHeadersWidget(QWidget *parent = nullptr);
    ~SelectHeadersWidget() override;

    void setListHeaders(const QMap<QString, QString> &headers, const QStringList &selectedHeaders);
    void addNewHeader(const QString &header);
    // The checked names as a Sieve string list, or an empty string.
    QString headers() const;
};

class ZSIEVEUI_TESTS_EXPORT SelectHeadersDialog : public QDialog
{
    Q_OBJECT
public:
    explicit SelectHeadersDialog(QWidget *parent = nullptr);
    ~SelectHeadersDialog() override;

    void setListHeaders(const QMap<QString, QString> &headers, const QStringList &selectedHeaders);
    QString headers() const;

private:
    void slotNewHeaderTextChanged(const QString &text);
    void slotAddNewHeader();

    SelectHeadersWidget *const mListWidget;
    QLineEdit *const mNewHeader;
    QPushButton *const mAddNewHeader;
};
}
