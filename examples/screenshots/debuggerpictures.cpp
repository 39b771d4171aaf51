// The script debugger, the server support dialog and the editor's menus.
#include "screenshots.h"

#include <plaintexteditor.h>
#include <plaintexteditorwidget.h>
#include <sieveeditormenubar.h>
#include <sieveinfodialog.h>
#include <sievescriptdebuggerdialog.h>
#include <sievescriptdebuggerwarning.h>
#include <sievescriptdebuggerwidget.h>
#include <zurlrequester.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QVBoxLayout>

// Builds three widgets for the pictures, each filled with fixed sample data and returned by
// unique_ptr, so the caller owns it and decides when to show and grab it. The debugger runs
// nothing here: script, input fields, result text and warning are put in directly, with inner
// widgets looked up by object name or type. The menu picture shares the bar's actions with plain
// child widgets, because real popups would be separate windows and would not appear when the
// window is grabbed.
ZSIEVE_PICTURE(sievescriptdebuggerdialog)
{
    auto dialog = std::make_unique<ZSieveUi::SieveScriptDebuggerDialog>();
    // Let the dialog look for sieve-test before the script goes in.
    QApplication::processEvents();
    // Keep the script in step with the result text further down: the debug_log argument comes back
    // there as the DEBUG line, and the Bills folder as the performed action.
    dialog->setScript(QStringLiteral("require [\"fileinto\", \"vnd.dovecot.debug\"];\n"
                                     "if header :contains \"subject\" \"invoice\" {\n"
                                     "    debug_log \"an invoice\";\n"
                                     "    fileinto \"Bills\";\n"
                                     "}\n"));
    // These lookups need both the type and the object name to match the dialog's children, since
    // the pointers are used directly.
    dialog->findChild<ZUrlRequester *>(QStringLiteral("emailpath"))->lineEdit()->setText(QStringLiteral("/home/user/mail/invoice.eml"));
    dialog->findChild<QLineEdit *>(QStringLiteral("extension"))->setText(QStringLiteral("+vnd.dovecot.debug"));
    auto result = dialog->findChild<ScribaEditor::PlainTextEditorWidget *>(QStringLiteral("sievetextresult"));
    result->editor()->appendPlainText(QStringLiteral("--------------------------------------\nThursday, 31 December 2026 14:00:00 UTC\n\n"));
    // appendPlainText adds a new paragraph after the date header, so the earlier text stays.
    result->editor()->appendPlainText(QStringLiteral("info: DEBUG: an invoice\n\nPerformed actions:\n\n * store message in folder: Bills\n\nImplicit keep:\n\n  (none)\n"));
    dialog->findChild<ZSieveUi::SieveScriptDebuggerWarning *>()->setErrorMessage(QStringLiteral("Script still contains debug method. Remove it please."));
    return dialog;
}

ZSIEVE_PICTURE(sieveinfodialog)
{
    auto dialog = std::make_unique<ZSieveUi::SieveInfoDialog>();
    dialog->setServerCapabilities({QStringLiteral("fileinto"),
                                   QStringLiteral("reject"),
                                   QStringLiteral("envelope"),
                                   QStringLiteral("vacation"),
                                   QStringLiteral("imap4flags"),
                                   QStringLiteral("include"),
                                   QStringLiteral("body"),
                                   QStringLiteral("relational"),
                                   QStringLiteral("vnd.dovecot.debug")});
    return dialog;
}

ZSIEVE_PICTURE(sieveeditormenubar)
{
    // The bar above its four menus laid open side by side.
    auto window = std::make_unique<QWidget>();
    auto layout = new QVBoxLayout(window.get());
    auto bar = new ZSieveUi::SieveEditorMenuBar(window.get());
    layout->addWidget(bar);
    auto menus = new QHBoxLayout;
    layout->addLayout(menus);
    for (QMenu *menu : {bar->fileMenu(), bar->editMenu(), bar->viewMenu(), bar->toolsMenu()}) {
        auto copy = new QMenu(window.get());
        // QMenu makes itself a popup window; plain widget flags turn the copy into an ordinary
        // child that the layout can place.
        copy->setWindowFlags(Qt::Widget);
        // The actions are shared, not cloned, so any state set on one shows in both menus.
        copy->addActions(menu->actions());
        // Sized after the actions are in, as the size hint depends on them.
        copy->setFixedSize(copy->sizeHint());
        menus->addWidget(copy, 0, Qt::AlignTop);
    }
    // May come after the copying, since a change to a shared action reaches the copies too.
    bar->slotUndoAvailable(true);
    return window;
}
