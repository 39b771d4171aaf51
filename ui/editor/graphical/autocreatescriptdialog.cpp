/*
 * Wraps the graphical script editor in a dialog with OK and Cancel. The setters and loadScript()
 * hand their arguments straight to mEditor, and script() asks it for the result, so the dialog
 * keeps no copy of its own. Escape is caught in event() and does not close the dialog; Cancel
 * does.
 */
#include "autocreatescriptdialog.h"

#include "sieveeditorgraphicalmodewidget.h"
#include "zlocalizedstring.h"
#include "zwindowstatesaver.h"

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace ZSieveUi
{
AutoCreateScriptDialog::AutoCreateScriptDialog(QWidget *parent)
    : QDialog(parent)
    , mEditor(new SieveEditorGraphicalModeWidget(this))
{
    setWindowTitle(i18nc("@title:window", "Create Sieve Filter"));
    auto *layout = new QVBoxLayout(this);
    auto *buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton *okButton = buttonBox->button(QDialogButtonBox::Ok);
    okButton->setDefault(true);
    okButton->setShortcut(Qt::CTRL | Qt::Key_Return);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &AutoCreateScriptDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &AutoCreateScriptDialog::reject);
    okButton->setFocus();
    layout->addWidget(mEditor);
    layout->addWidget(buttonBox);
    new ZWindowStateSaver(this, QStringLiteral("AutoCreateScriptDialog"), QSize(800, 600));
}

AutoCreateScriptDialog::~AutoCreateScriptDialog() = default;

void AutoCreateScriptDialog::setSieveCapabilities(const QStringList &capabilities)
{
    mEditor->setSieveCapabilities(capabilities);
}

void AutoCreateScriptDialog::setSieveImapAccountSettings(const ZSieveCore::SieveImapAccountSettings &account)
{
    mEditor->setSieveImapAccountSettings(account);
}

void AutoCreateScriptDialog::setListOfIncludeFile(const QStringList &listOfIncludeFile)
{
    mEditor->setListOfIncludeFile(listOfIncludeFile);
}

void AutoCreateScriptDialog::loadScript(const QString &doc, QString &error)
{
    mEditor->loadScript(doc, error);
}

QString AutoCreateScriptDialog::script(QStringList &requireModules) const
{
    return mEditor->scriptWithRequires(requireModules);
}

// Returning true ends handling here, so QDialog does not see the key and does not call reject().
// ShortcutOverride is tested too because Qt sends it ahead of the key press. The type test comes
// first: the cast is valid only once the event is known to be a key event.
bool AutoCreateScriptDialog::event(QEvent *e)
{
    // Escape would throw away the rule being built.
    if ((e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride) && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Escape) {
        e->ignore();
        return true;
    }
    return QDialog::event(e);
}
}
