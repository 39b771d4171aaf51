/*
 * Reads a widget's server tree as sorted texts, waits until its background work has ended and
 * answers modal questions from a prepared list. Both waits run the event loop and poll the tree,
 * asking isSettled about each server item. ModalScript is the installed answerer while it lives,
 * so it must exist before the action that raises a question, such as openContextMenu.
 */
#include "treehelpers.h"

#include <QSignalSpy>
#include <QTest>

#include <utility>

namespace ZSieveTest
{
QTreeWidgetItem *serverItem(const ZSieveUi::ManageSieveWidget *widget, const QString &name)
{
    const ZSieveUi::ManageSieveTreeView *view = widget->treeView();
    for (int i = 0; i < view->topLevelItemCount(); ++i) {
        if (view->topLevelItem(i)->text(0).startsWith(name)) {
            return view->topLevelItem(i);
        }
    }
    return nullptr;
}

QStringList serverTexts(const ZSieveUi::ManageSieveWidget *widget)
{
    QStringList texts;
    const ZSieveUi::ManageSieveTreeView *view = widget->treeView();
    for (int i = 0; i < view->topLevelItemCount(); ++i) {
        texts << view->topLevelItem(i)->text(0);
    }
    texts.sort();
    return texts;
}

QStringList childTexts(const QTreeWidgetItem *item)
{
    QStringList texts;
    // A null item, as serverItem gives for an unknown name, ends the loop at once and yields an
    // empty list.
    for (int i = 0; item && i < item->childCount(); ++i) {
        texts << item->child(i)->text(0);
    }
    texts.sort();
    return texts;
}

QStringList checkedTexts(const QTreeWidgetItem *item)
{
    QStringList texts;
    for (int i = 0; item && i < item->childCount(); ++i) {
        if (item->child(i)->checkState(0) == Qt::Checked) {
            texts << item->child(i)->text(0);
        }
    }
    texts.sort();
    return texts;
}

bool isSettled(const QTreeWidgetItem *item)
{
    if (!item || item->text(0).isEmpty()) {
        return false;
    }
    if (item->data(0, ZSieveUi::ManageSieveWidget::ServerErrorRole).toBool()) {
        return true;
    }
    // A single disabled child is a message in place of scripts, so no listing will follow.
    if (item->childCount() == 1 && !(item->child(0)->flags() & Qt::ItemIsEnabled)) {
        return true;
    }
    if (!item->data(0, ZSieveUi::ManageSieveWidget::ScriptListRole).isValid()) {
        return false;
    }
    // One script that can't be checked yet means the item isn't final. An empty listing passes, as
    // there is nothing left to become checkable.
    for (int i = 0; i < item->childCount(); ++i) {
        if (!(item->child(i)->flags() & Qt::ItemIsUserCheckable)) {
            return false;
        }
    }
    return true;
}

bool waitUntilSettled(const ZSieveUi::ManageSieveWidget *widget, int serverCount, int timeoutMs)
{
    return QTest::qWaitFor(
        [&] {
            const ZSieveUi::ManageSieveTreeView *view = widget->treeView();
            // The count must match exactly: a surplus item keeps the wait going just as a missing
            // one does.
            if (view->topLevelItemCount() != serverCount) {
                return false;
            }
            for (int i = 0; i < serverCount; ++i) {
                if (!isSettled(view->topLevelItem(i))) {
                    return false;
                }
            }
            return true;
        },
        timeoutMs);
}

bool waitForRefresh(ZSieveUi::ManageSieveWidget *widget, const std::function<void()> &action, int serverCount, int timeoutMs)
{
    // The spy must exist before the action, or a signal sent during the action would be missed.
    // Each of the two waits gets the full timeout, so the default can add up to 40 seconds.
    QSignalSpy refilled(widget, &ZSieveUi::ManageSieveWidget::serverSieveFound);
    action();
    return QTest::qWaitFor(
               [&] {
                   return !refilled.isEmpty();
               },
               timeoutMs)
        && waitUntilSettled(widget, serverCount, timeoutMs);
}

ModalScript::ModalScript()
{
    ZModalAnswerer::install([this](const ZModalAnswerer::Question &question) -> std::optional<QVariant> {
        questions << question;
        if (whileAsking) {
            // The callback is emptied before it runs, so a question it raises itself doesn't run
            // it again. Such an inner question takes the next answer before the outer one does.
            std::exchange(whileAsking, {})();
        }
        // A refused question leaves the list as it was, so the answer still expected shows up in
        // remaining().
        if (mAnswers.isEmpty() || mAnswers.first().first != question.kind) {
            qWarning("unexpected modal question refused: %s / %s", qPrintable(question.title), qPrintable(question.text));
            return QVariant();
        }
        std::optional<QVariant> answer = mAnswers.takeFirst().second;
        if (answer && answer->toString() == QLatin1String("<proposed>")) {
            return question.details.value(QStringLiteral("text"));
        }
        return answer;
    });
}

ModalScript::~ModalScript()
{
    // The installed function holds a pointer to this object and must be replaced before the object
    // goes. An answerer installed before the script is not restored.
    ZModalAnswerer::install([](const ZModalAnswerer::Question &question) -> std::optional<QVariant> {
        qWarning("unexpected modal question refused: %s / %s", qPrintable(question.title), qPrintable(question.text));
        return QVariant();
    });
}

void ModalScript::add(ZModalAnswerer::Kind kind, const std::optional<QVariant> &answer)
{
    mAnswers.append({kind, answer.value_or(QVariant())});
}

QStringList ModalScript::messageTexts() const
{
    QStringList texts;
    for (const ZModalAnswerer::Question &question : questions) {
        if (question.kind == ZModalAnswerer::Kind::MessageBox) {
            texts << question.text;
        }
    }
    return texts;
}

int ModalScript::remaining() const
{
    return int(mAnswers.size());
}

QStringList ModalScript::lastMenuEntries() const
{
    for (auto it = questions.crbegin(); it != questions.crend(); ++it) {
        if (it->details.value(QStringLiteral("type")).toString() == QLatin1String("menu")) {
            return it->details.value(QStringLiteral("entries")).toStringList();
        }
    }
    return {};
}

void openContextMenu(ZSieveUi::ManageSieveWidget *widget, QTreeWidgetItem *item)
{
    ZSieveUi::ManageSieveTreeView *view = widget->treeView();
    // The item's rectangle is relative to the viewport, so the item is scrolled into view before
    // its centre is taken.
    view->scrollToItem(item);
    Q_EMIT view->customContextMenuRequested(view->visualItemRect(item).center());
}
}
