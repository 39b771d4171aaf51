#include "lineeditwithcompleterng.h"

#include <QCompleter>
#include <QStringListModel>

namespace MoskCommon
{
LineEditWithCompleterNg::LineEditWithCompleterNg(QWidget *parent)
    : QLineEdit(parent)
    , mModel(new QStringListModel(this))
{
    auto completer = new QCompleter(mModel, this);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    setCompleter(completer);
}

LineEditWithCompleterNg::~LineEditWithCompleterNg() = default;

void LineEditWithCompleterNg::addCompletionItem(const QString &text)
{
    if (text.trimmed().isEmpty()) {
        return;
    }
    QStringList items = mModel->stringList();
    items.removeAll(text);
    items.prepend(text);
    while (items.size() > maximumItems) {
        items.removeLast();
    }
    mModel->setStringList(items);
}

QStringList LineEditWithCompleterNg::completionItems() const
{
    return mModel->stringList();
}

void LineEditWithCompleterNg::clearCompletionItems()
{
    mModel->setStringList({});
}
}
