/*
 * Lets the user edit a description as plain text. The caller fills the editor with setDescription
 * and reads it back with description, which returns the current text however the dialog was
 * closed, so only the dialog's result tells Ok from Cancel.
 */
#include "sievescriptdescriptiondialog.h"

#include "zwindowstatesaver.h"
#include "plaintexteditor.h"
#include "plaintexteditorwidget.h"
#include "zlocalizedstring.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace ZSieveUi
{
SieveScriptDescriptionDialog::SieveScriptDescriptionDialog(QWidget *parent)
    : QDialog(parent)
    , mEdit(new ScribaEditor::PlainTextEditorWidget(this))
{
    setWindowTitle(i18nc("@title:window", "Description"));
    auto *layout = new QVBoxLayout(this);
    mEdit->editor()->setObjectName(QStringLiteral("description"));
    layout->addWidget(mEdit);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton *ok = buttons->button(QDialogButtonBox::Ok);
    ok->setDefault(true);
    // Return alone starts a new line in the editor, so accepting from the keyboard while typing
    // takes Ctrl+Return.
    ok->setShortcut(Qt::CTRL | Qt::Key_Return);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    new ZWindowStateSaver(this, QStringLiteral("SieveScriptDescriptionDialog"), QSize(800, 600));
    // Puts the cursor in the text, so the user can type as soon as the dialog opens.
    mEdit->editor()->setFocus();
}

SieveScriptDescriptionDialog::~SieveScriptDescriptionDialog() = default;

QString SieveScriptDescriptionDialog::description() const
{
    return mEdit->toPlainText();
}

void SieveScriptDescriptionDialog::setDescription(const QString &description)
{
    mEdit->setPlainText(description);
}
}
