#pragma once

#include "scriba_export.h"

class QTextDocument;
class QWidget;

// Printing an editor's text: the print dialog or the print preview, both modal and asked
// through the modal-dialog seam, so a test can choose the printer (for example a PDF file).
namespace ScribaPrinting
{
// True when the user chose a printer and the document was printed.
SCRIBA_EXPORT bool print(const QTextDocument *document, QWidget *parent);
// The preview draws the document as it would be printed; it may print from there.
SCRIBA_EXPORT void printPreview(const QTextDocument *document, QWidget *parent);
}
