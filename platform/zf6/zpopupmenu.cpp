/*
 * Offers a menu's entries to an installed answerer and falls back to the real menu without one.
 * Either way the caller gets the chosen action after it has been triggered, so it must not trigger
 * it again.
 */
#include "zpopupmenu.h"
#include "zmodalanswerer.h"

#include <QAction>
#include <QMenu>

namespace ZPopupMenu
{
QAction *exec(QMenu *menu, const QPoint &globalPosition)
{
    QList<QAction *> entries;
    QStringList texts;
    // Both lists grow together, so a position in one is valid in the other. Copy, separator, Paste
    // gives Paste index 1.
    for (QAction *action : menu->actions()) {
        if (!action->isSeparator()) {
            entries << action;
            texts << action->text();
        }
    }
    ZModalAnswerer::Question question;
    question.kind = ZModalAnswerer::Kind::Dialog;
    question.title = menu->title();
    question.details = {
        {QStringLiteral("type"), QStringLiteral("menu")},
        {QStringLiteral("entries"), texts},
    };
    const std::optional<QVariant> answer = ZModalAnswerer::ask(question);
    if (!answer) {
        return menu->exec(globalPosition);
    }
    QAction *chosen = nullptr;
    if (answer->typeId() == QMetaType::QString) {
        // With duplicate texts the first entry wins.
        const qsizetype index = texts.indexOf(answer->toString());
        chosen = index >= 0 ? entries.at(index) : nullptr;
    } else if (answer->typeId() == QMetaType::Int) {
        const int index = answer->toInt();
        chosen = index >= 0 && index < entries.size() ? entries.at(index) : nullptr;
    }
    // A disabled entry counts as no choice.
    if (chosen && chosen->isEnabled()) {
        chosen->trigger();
        return chosen;
    }
    return nullptr;
}
}
