#pragma once

#include "zf6_export.h"

#include <QUrl>
#include <QWidget>

#include <memory>

class QLineEdit;
class QToolButton;
class ZUrlRequesterPrivate;

// A line edit for a file path or URL with a button that asks for a local file.
class ZF6_EXPORT ZUrlRequester : public QWidget
{
    Q_OBJECT
public:
    explicit ZUrlRequester(QWidget *parent = nullptr);
    ~ZUrlRequester() override;

    // What the line edit holds: an absolute path as a file URL, else the text read as a URL.
    QUrl url() const;
    void setUrl(const QUrl &url);
    QString text() const;
    QLineEdit *lineEdit() const;
    QToolButton *button() const;
    void setNameFilter(const QString &filter);

Q_SIGNALS:
    void textChanged(const QString &text);
    void urlSelected(const QUrl &url);

private:
    std::unique_ptr<ZUrlRequesterPrivate> const d;
};
