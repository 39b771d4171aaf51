/*
 * Builds a menu of questions about a selected text and opens a dialog that asks the text
 * generator. A menu entry passes its instruction to askAbout(), which joins it to the text set
 * last and starts the question at once. Manager and selected text are read at that moment, so both
 * have to be set before an entry is triggered.
 */
#include "textautogeneratemenuwidget.h"
#include "textautogeneratequickaskdialog.h"

#include <zlocalizedstring.h>

#include <QMenu>

namespace ScribaAutoGenerate
{
TextAutoGenerateMenuWidget::TextAutoGenerateMenuWidget(QWidget *parent)
    : QWidget(parent)
    , mMenu(new QMenu(i18nc("@action", "Ask AI"), this))
{
    // The widget stays hidden: it owns the menu, which callers fetch through menu().
    hide();
    mMenu->setObjectName(QStringLiteral("autogeneratemenu"));
    mMenu->addAction(i18nc("@action", "Explain"), this, [this] {
        askAbout(i18n("Explain the following text:"));
    });
    mMenu->addAction(i18nc("@action", "Summarize"), this, [this] {
        askAbout(i18n("Summarize the following text:"));
    });
    mMenu->addAction(i18nc("@action", "Fix Spelling and Grammar"), this, [this] {
        askAbout(i18n("Correct the spelling and grammar of the following text:"));
    });
}

TextAutoGenerateMenuWidget::~TextAutoGenerateMenuWidget() = default;

void TextAutoGenerateMenuWidget::setManager(TextAutoGenerateManager *manager)
{
    mManager = manager;
}

TextAutoGenerateManager *TextAutoGenerateMenuWidget::manager() const
{
    return mManager;
}

void TextAutoGenerateMenuWidget::setSelectedText(const QString &text)
{
    mSelectedText = text;
}

QString TextAutoGenerateMenuWidget::selectedText() const
{
    return mSelectedText;
}

QMenu *TextAutoGenerateMenuWidget::menu() const
{
    return mMenu;
}

TextAutoGenerateQuickAskDialog *TextAutoGenerateMenuWidget::dialog() const
{
    return mDialog;
}

void TextAutoGenerateMenuWidget::askAbout(const QString &instruction)
{
    // Closing the previous dialog also deletes it, and its destructor aborts a question still
    // running. The QPointer covers a dialog that the user has closed already.
    if (mDialog) {
        mDialog->close();
    }
    mDialog = new TextAutoGenerateQuickAskDialog(mManager, parentWidget());
    mDialog->setAttribute(Qt::WA_DeleteOnClose);
    mDialog->setPrompt(instruction + QLatin1Char('\n') + mSelectedText);
    mDialog->show();
    mDialog->ask();
}
}
