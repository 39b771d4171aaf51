/*
 * Builds ready-made actions for common commands: create() looks up text, icon name and shortcut in
 * describe() and assembles a QAction from them. The caller connects the action to whatever it
 * should do.
 */
#include "zstandardactions.h"
#include "zlocalizedstring.h"

#include <QAction>
#include <QIcon>
#include <QKeySequence>

namespace ZStandardActions
{
namespace
{
// The text is the untranslated source string; create() passes it through i18nc().
struct Description {
    const char *text;
    const char *icon;
    QKeySequence shortcut;
};

Description describe(StandardAction id)
{
    switch (id) {
    case Find:
        return {"&Find…", "edit-find", QKeySequence(QKeySequence::Find)};
    case Replace:
        return {"&Replace…", "edit-find-replace", QKeySequence(QKeySequence::Replace)};
    case Undo:
        return {"&Undo", "edit-undo", QKeySequence(QKeySequence::Undo)};
    case Redo:
        return {"Re&do", "edit-redo", QKeySequence(QKeySequence::Redo)};
    case Copy:
        return {"&Copy", "edit-copy", QKeySequence(QKeySequence::Copy)};
    case Paste:
        return {"&Paste", "edit-paste", QKeySequence(QKeySequence::Paste)};
    case Cut:
        return {"Cu&t", "edit-cut", QKeySequence(QKeySequence::Cut)};
    case SelectAll:
        return {"Select &All", "edit-select-all", QKeySequence(QKeySequence::SelectAll)};
    case ZoomIn:
        return {"Zoom &In", "zoom-in", QKeySequence(QKeySequence::ZoomIn)};
    case ZoomOut:
        return {"Zoom &Out", "zoom-out", QKeySequence(QKeySequence::ZoomOut)};
    case ActualSize:
        // Qt has no standard key for this command, so the combination is spelled out, while the
        // other shortcuts follow the platform's bindings.
        return {"&Actual Size", "zoom-original", QKeySequence(Qt::CTRL | Qt::Key_0)};
    case Print:
        return {"&Print…", "document-print", QKeySequence(QKeySequence::Print)};
    case PrintPreview:
        // An empty sequence means no shortcut.
        return {"Print Previe&w", "document-print-preview", QKeySequence()};
    case SaveAs:
        return {"Save &As…", "document-save-as", QKeySequence(QKeySequence::SaveAs)};
    }
    // Reached only for a value outside the enum; create() then still returns an action, but one
    // without text or shortcut.
    return {"", "", QKeySequence()};
}
}

QAction *create(StandardAction id, QObject *parent)
{
    const Description description = describe(id);
    // The parent owns the action; with a null parent the caller has to delete it.
    auto action = new QAction(QIcon::fromTheme(QLatin1String(description.icon)), i18nc("@action", description.text), parent);
    action->setShortcut(description.shortcut);
    return action;
}
}
