/*
 * Lets the user edit a template's name and script, or look at a built-in one without changing it.
 * One constructor flag decides between the two: an editable dialog has OK and Cancel and keeps OK
 * disabled until name and script both hold something, a read-only one has just Close. The caller
 * fills in name and script through the setters, runs the dialog and reads them back once it was
 * accepted.
 */
#include "sievetemplateeditdialog.h"
#include "dialogsize_p.h"
#include "sievetextedit.h"
#include "sievetexteditwidget.h"

#include <texttospeechcontainerwidget.h>
#include <zlocalizedstring.h>

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace ZSieveUi
{
namespace
{
// Keeps Return in the name line from pressing the dialog's default button.
class ReturnCatcher : public QObject
{
public:
    using QObject::QObject;

protected:
    // Returning true swallows the key press; other events go on to the line edit. Ctrl+Return
    // still accepts the dialog, because Qt tries shortcuts before it delivers the key press.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};
}

SieveTemplateEditDialog::SieveTemplateEditDialog(QWidget *parent, bool defaultTemplate)
    : QDialog(parent)
{
    setWindowTitle(defaultTemplate ? i18nc("@title:window", "Default template") : i18nc("@title:window", "Template"));
    auto mainLayout = new QVBoxLayout(this);
    QDialogButtonBox *buttonBox = nullptr;
    // mOkButton stays null in this branch, and slotTemplateChanged() relies on that to do nothing.
    if (defaultTemplate) {
        buttonBox = new QDialogButtonBox(QDialogButtonBox::Close, this);
        connect(buttonBox, &QDialogButtonBox::rejected, this, &SieveTemplateEditDialog::reject);
    } else {
        buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        mOkButton = buttonBox->button(QDialogButtonBox::Ok);
        mOkButton->setDefault(true);
        // Return is a line break in the script, so accepting from there takes Ctrl+Return.
        mOkButton->setShortcut(Qt::CTRL | Qt::Key_Return);
        connect(buttonBox, &QDialogButtonBox::accepted, this, &SieveTemplateEditDialog::accept);
        connect(buttonBox, &QDialogButtonBox::rejected, this, &SieveTemplateEditDialog::reject);
    }

    auto page = new QWidget(this);
    auto pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins({});
    auto nameLayout = new QHBoxLayout;
    nameLayout->addWidget(new QLabel(i18nc("@label:textbox", "Name:"), page));
    mTemplateNameEdit = new QLineEdit(page);
    mTemplateNameEdit->setObjectName(QStringLiteral("templatename"));
    mTemplateNameEdit->setReadOnly(defaultTemplate);
    mTemplateNameEdit->setClearButtonEnabled(!defaultTemplate);
    // The line edit is the filter's parent, so the two are deleted together.
    mTemplateNameEdit->installEventFilter(new ReturnCatcher(mTemplateNameEdit));
    nameLayout->addWidget(mTemplateNameEdit);
    pageLayout->addLayout(nameLayout);

    auto textToSpeech = new ScribaSpeech::TextToSpeechContainerWidget(page);
    textToSpeech->setObjectName(QStringLiteral("texttospeech"));
    pageLayout->addWidget(textToSpeech);

    mTextEditWidget = new SieveTextEditWidget(page);
    mTextEditWidget->setObjectName(QStringLiteral("sievetexteditwidget"));
    mTextEditWidget->textEdit()->setShowHelpMenu(false);
    mTextEditWidget->setReadOnly(defaultTemplate);
    connect(mTextEditWidget->textEdit(), &SieveTextEdit::say, textToSpeech, &ScribaSpeech::TextToSpeechContainerWidget::say);
    pageLayout->addWidget(mTextEditWidget);

    mainLayout->addWidget(page);
    mainLayout->addWidget(buttonBox);

    // These shortcuts belong to the dialog, so they search the script even while the name line has
    // the focus.
    auto find = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), this);
    connect(find, &QShortcut::activated, mTextEditWidget, &SieveTextEditWidget::slotFind);
    auto replace = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_R), this);
    connect(replace, &QShortcut::activated, mTextEditWidget, &SieveTextEditWidget::slotReplace);

    // Name and script are still empty here, so OK starts disabled. The connections are in place
    // before the caller uses setTemplateName() and setScript(), so loading an existing template
    // runs the check and enables OK.
    if (!defaultTemplate) {
        mOkButton->setEnabled(false);
        connect(mTemplateNameEdit, &QLineEdit::textChanged, this, &SieveTemplateEditDialog::slotTemplateChanged);
        connect(mTextEditWidget->textEdit(), &SieveTextEdit::textChanged, this, &SieveTemplateEditDialog::slotTemplateChanged);
        mTemplateNameEdit->setFocus();
    }
    keepDialogSize(this, QStringLiteral("SieveTemplateEditDialog"), QSize(600, 400));
}

// For a built-in template these connections were never made, and disconnect() then just returns
// false.
SieveTemplateEditDialog::~SieveTemplateEditDialog()
{
    // No change notification may reach a dialog being torn down.
    disconnect(mTemplateNameEdit, &QLineEdit::textChanged, this, &SieveTemplateEditDialog::slotTemplateChanged);
    disconnect(mTextEditWidget->textEdit(), &SieveTextEdit::textChanged, this, &SieveTemplateEditDialog::slotTemplateChanged);
}

// Blanks count as empty in the name but not in the script: with a name of two spaces OK stays
// disabled whatever the script holds.
void SieveTemplateEditDialog::slotTemplateChanged()
{
    if (mOkButton) {
        mOkButton->setEnabled(!mTemplateNameEdit->text().trimmed().isEmpty() && !mTextEditWidget->textEdit()->document()->isEmpty());
    }
}

void SieveTemplateEditDialog::setTemplateName(const QString &name)
{
    mTemplateNameEdit->setText(name);
}

// The text as typed: the check in slotTemplateChanged() trims a copy, so blanks around the name
// are still here.
QString SieveTemplateEditDialog::templateName() const
{
    return mTemplateNameEdit->text();
}

// setPlainText() also works on a read-only editor, and it drops the undo history, so undo cannot
// go back past the loaded script.
void SieveTemplateEditDialog::setScript(const QString &text)
{
    mTextEditWidget->textEdit()->setPlainText(text);
}

QString SieveTemplateEditDialog::script() const
{
    return mTextEditWidget->textEdit()->toPlainText();
}

void SieveTemplateEditDialog::setSieveCapabilities(const QStringList &capabilities)
{
    mTextEditWidget->textEdit()->setSieveCapabilities(capabilities);
}

void SieveTemplateEditDialog::setTextAutoGenerateManager(ScribaAutoGenerate::TextAutoGenerateManager *manager)
{
    mTextEditWidget->textEdit()->setTextAutoGenerateManager(manager);
}
}
