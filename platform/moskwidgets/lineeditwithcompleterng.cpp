#include "lineeditwithcompleterng.h"

#include <QCompleter>
#include <QStringListModel>

namespace MoskCommon
{
class LineEditWithCompleterNgPrivate
{
public:
    QStringListModel *mModel = nullptr;
};

LineEditWithCompleterNg::LineEditWithCompleterNg(QWidget *parent)
    : QLineEdit(parent)
    , d(std::make_unique<LineEditWithCompleterNgPrivate>())
{
    d->mModel = new QStringListModel(this);
    auto completer = new QCompleter(d->mModel, this);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    setCompleter(completer);
}

LineEditWithCompleterNg::~LineEditWithCompleterNg() = default;

void LineEditWithCompleterNg::addCompletionItem(const QString &text)
{
    if (text.trimmed().isEmpty()) {
        return;
    }
    QStringList items = d->mModel->stringList();
    items.removeAll(text);
    items.prepend(text);
    while (items.size() > maximumItems) {
        items.removeLast();
    }
    d->mModel->setStringList(items);
}

QStringList LineEditWithCompleterNg::completionItems() const
{
    return d->mModel->stringList();
}

void LineEditWithCompleterNg::clearCompletionItems()
{
    d->mModel->setStringList({});
}
}
