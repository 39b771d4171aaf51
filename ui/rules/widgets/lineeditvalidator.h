#pragma once

#include "zsieveui_export.h"

#include <QLineEdit>

class QRegularExpressionValidator;
class QCompleter;
class QStringListModel;

namespace ZSieveUi
{
// A line edit that refuses double quotes (or the pattern set later).
class ZSIEVEUI_EXPORT LineEditValidator : public QLineEdit
{
    Q_OBJECT
public:
    explicit LineEditValidator(QWidget *parent = nullptr);
    ~LineEditValidator() override;

    // False for an invalid pattern, which leaves the old rule in place.
    bool setValidationPattern(const QString &pattern);

private:
    QRegularExpressionValidator *mValidator = nullptr;
};

// A LineEditValidator that completes the names of the server's scripts, whatever their case.
class ZSIEVEUI_EXPORT IncludeFileLineEdit : public LineEditValidator
{
    Q_OBJECT
public:
    explicit IncludeFileLineEdit(QWidget *parent = nullptr);
    ~IncludeFileLineEdit() override;

    void setListOfIncludeFile(const QStringList &list);

private:
    QStringListModel *const mStringListModel;
    QCompleter *const mCompleter;
};
}
