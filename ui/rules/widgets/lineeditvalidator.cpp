/*
 * A line edit that filters typing through a replaceable regular expression, and a variant that
 * adds completion from a list of names. The constructor installs the default rule through
 * setValidationPattern(), the same path later callers use.
 */
#include "lineeditvalidator.h"

#include <QCompleter>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QStringListModel>

namespace ZSieveUi
{
LineEditValidator::LineEditValidator(QWidget *parent)
    : QLineEdit(parent)
{
    setValidationPattern(QStringLiteral("^[^\"]*$"));
}

LineEditValidator::~LineEditValidator() = default;

bool LineEditValidator::setValidationPattern(const QString &pattern)
{
    const QRegularExpression expression(pattern);
    if (!expression.isValid()) {
        return false;
    }
    // The validity check has to come first, as the old rule is gone after this line. On the first
    // call the pointer is null and the delete does nothing.
    delete mValidator;
    mValidator = new QRegularExpressionValidator(expression, this);
    setValidator(mValidator);
    return true;
}

IncludeFileLineEdit::IncludeFileLineEdit(QWidget *parent)
    : LineEditValidator(parent)
    , mStringListModel(new QStringListModel(this))
    , mCompleter(new QCompleter(mStringListModel, this))
{
    mCompleter->setObjectName(QStringLiteral("completer"));
    mCompleter->setCaseSensitivity(Qt::CaseInsensitive);
    setCompleter(mCompleter);
}

IncludeFileLineEdit::~IncludeFileLineEdit() = default;

void IncludeFileLineEdit::setListOfIncludeFile(const QStringList &list)
{
    mStringListModel->setStringList(list);
}
}
