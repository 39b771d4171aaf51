// The editor dialog as a host opens it, in text mode and in graphical mode, and its menus
// with the entries the editor adds to them.
#include "screenshots.h"

#include "sieveeditor.h"
#include "sieveeditorwidget.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace
{
// One sample for all three pictures here. Adjacent literals are joined without a separator, so
// every line break of the script has to be written out as \n. Two rules are marked by their "#
// rule:[...]" lines; the first also carries a description line.
const QString script = QStringLiteral(
    "require [\"fileinto\", \"envelope\"];\n\n"
    "# rule:[Spam]\n#Mail the server marked as spam.\n"
    "if header :contains \"x-spam-flag\" \"yes\" {\n    fileinto \"INBOX.Spam\";\n    stop;\n}\n\n"
    "# rule:[Family]\n"
    "if envelope :is \"from\" [\"anna@example.org\", \"ben@example.org\"] {\n    fileinto \"INBOX.Family\";\n}\n");

// Common starting point of the two mode pictures. The capabilities go in before the script, so
// they are known when it arrives.
std::unique_ptr<ZSieveUi::SieveEditor> editor()
{
    auto dialog = std::make_unique<ZSieveUi::SieveEditor>();
    dialog->setSieveCapabilities({QStringLiteral("fileinto"), QStringLiteral("envelope"), QStringLiteral("imap4flags"), QStringLiteral("vacation")});
    dialog->setScriptName(QStringLiteral("filters"));
    dialog->setScript(script, true);
    // Set after the name and the script, so the dialog counts as unmodified whatever those calls
    // did to the flag.
    dialog->setModified(false);
    dialog->resize(1000, 720);
    return dialog;
}

// Searches the first tool bar found below the widget and returns the first action whose text
// matches exactly, or null when there is none, so callers check before use. The action stays owned
// by its tool bar's side.
QAction *toolBarAction(QWidget *dialog, const QString &text)
{
    const QList<QAction *> actions = dialog->findChild<QToolBar *>()->actions();
    for (QAction *action : actions) {
        if (action->text() == text) {
            return action;
        }
    }
    return nullptr;
}
}

ZSIEVE_PICTURE(sieveeditor_text_mode)
{
    auto dialog = editor();
    dialog->addOkMessage(QStringLiteral("No errors found."));
    return dialog;
}

ZSIEVE_PICTURE(sieveeditor_graphical_mode)
{
    auto dialog = editor();
    // Triggering the action takes the same path as a click on the button. Without an action of
    // that text the dialog is returned in the mode it already has.
    if (QAction *mode = toolBarAction(dialog.get(), QStringLiteral("Simple Mode"))) {
        mode->trigger();
    }
    return dialog;
}

ZSIEVE_PICTURE(sieveeditor_menus)
{
    // The editor's menu bar above its menus and the share menu, laid open side by side.
    auto window = std::make_unique<QWidget>();
    auto layout = new QVBoxLayout(window.get());
    auto widget = new ZSieveUi::SieveEditorWidget(true, window.get());
    widget->setScript(script, true);
    widget->setScriptName(QStringLiteral("filters"));
    widget->setFixedHeight(240);
    layout->addWidget(widget);
    auto menus = new QHBoxLayout;
    layout->addLayout(menus);
    QList<QMenu *> shown;
    const QList<QAction *> barActions = widget->findChild<QMenuBar *>()->actions();
    // The menus are reached through the bar's actions, so they keep the bar's order from left to
    // right.
    for (QAction *action : barActions) {
        shown << action->menu();
    }
    // Appended last, the share menu stands to the right of the bar's own. The ellipsis is one
    // character, not three dots, and has to match the action's text.
    if (QAction *share = toolBarAction(widget, QStringLiteral("Share…"))) {
        shown << share->menu();
    }
    for (QMenu *menu : shown) {
        auto copy = new QMenu(window.get());
        copy->setWindowFlags(Qt::Widget);
        // Takes the entries present at this moment; the menus are never opened here, so anything a
        // menu adds on opening would not appear.
        copy->addActions(menu->actions());
        copy->setFixedSize(copy->sizeHint());
        menus->addWidget(copy, 0, Qt::AlignTop);
    }
    // Takes up the spare width, so the copies stay together on the left.
    menus->addStretch();
    return window;
}
