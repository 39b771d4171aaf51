/*
 * Shows a text with XML highlighting in a read-only editor and lets the user save it. The dialog
 * keeps no copy of its own: setParsingResult() fills the editor and slotSaveAs() reads the text
 * back from it.
 */
#include "parsingresultdialog.h"
#include "dialogsize_p.h"
#include "sievetextedit.h"

#include <plaintexteditor.h>
#include <plaintexteditorwidget.h>
#include <repository.h>
#include <savetextas.h>
#include <syntaxhighlighter.h>
#include <zlocalizedstring.h>

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace ZSieveUi
{
ParsingResultDialog::ParsingResultDialog(QWidget *parent)
    : QDialog(parent)
    , mEditor(new ScribaEditor::PlainTextEditorWidget(this))
{
    setWindowTitle(i18nc("@title:window", "Sieve Parsing"));
    auto buttonBox = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // Close has the reject role, so the button box reports it as rejected() and the dialog ends
    // through reject().
    connect(buttonBox, &QDialogButtonBox::rejected, this, &ParsingResultDialog::reject);
    auto saveAs = new QPushButton(i18nc("@action:button", "Save As…"), this);
    saveAs->setObjectName(QStringLiteral("saveas"));
    // The action role ties the button to neither accept nor reject, so saving leaves the dialog
    // open.
    buttonBox->addButton(saveAs, QDialogButtonBox::ActionRole);
    connect(saveAs, &QPushButton::clicked, this, &ParsingResultDialog::slotSaveAs);

    // The highlighter is attached to the document, not to a text, so it also covers what
    // setParsingResult() puts in later.
    auto highlighter = new ZSyntaxHighlighting::SyntaxHighlighter(mEditor->editor()->document());
    highlighter->setDefinition(sharedRepository()->definitionForName(QStringLiteral("XML")));
    // The theme is picked once, from the palette at construction.
    highlighter->setTheme(defaultThemeForPalette(palette()));
    mEditor->setObjectName(QStringLiteral("texteditor"));
    mEditor->setReadOnly(true);

    auto layout = new QVBoxLayout(this);
    layout->addWidget(mEditor);
    layout->addWidget(buttonBox);
    keepDialogSize(this, QStringLiteral("ParsingResultDialog"), QSize(800, 600));
}

ParsingResultDialog::~ParsingResultDialog() = default;

void ParsingResultDialog::setParsingResult(const QString &result)
{
    mEditor->setPlainText(result);
}

void ParsingResultDialog::slotSaveAs()
{
    MoskCommon::Util::saveTextAs(mEditor->toPlainText(), i18n("XML Files (*.xml);;All Files (*)"), this, QUrl(), QString());
}
}
