/*
 * Sends a text document to a printer after a modal dialog, or shows it in a preview that draws it
 * on request.
 */
#include "printtext.h"

#include <zmodaldialog.h>

#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextDocument>

namespace ScribaPrinting
{
bool print(const QTextDocument *document, QWidget *parent)
{
    QPrinter printer;
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("printdialog"));
    // The dialog writes the user's choices into the printer, so printing has to wait until it is
    // accepted.
    if (ZModalDialog::exec(&dialog) != QDialog::Accepted) {
        return false;
    }
    document->print(&printer);
    return true;
}

void printPreview(const QTextDocument *document, QWidget *parent)
{
    QPrinter printer;
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("printpreviewdialog"));
    // The preview can ask for painting more than once, for instance after a page setting changes,
    // so the document must stay alive until the dialog closes.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [document](QPrinter *target) {
        document->print(target);
    });
    ZModalDialog::exec(&dialog);
}
}
