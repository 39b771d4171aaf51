#pragma once

#include "managesievewidget.h"
#include "zsieveui_export.h"

#include <QDialog>

#include <memory>

class QTreeWidgetItem;

namespace ZManageSieve
{
class SieveJob;
}

namespace ZSieveCore
{
class SieveImapPasswordProvider;
}

namespace ScribaAutoGenerate
{
class TextAutoGenerateManager;
}

namespace ZSieveUi
{
class ManageSieveScriptsDialogPrivate;
class SieveEditor;

// The scripts of every account's server, with buttons to create, edit, delete and deactivate
// them. A script opens in the script editor; its OK uploads the text again, its Check Syntax
// has the server check it. Deletes itself when closed. While an editor is open the tree
// stays disabled, and closing the dialog waits for an upload and asks before it drops an edit.
class ZSIEVEUI_EXPORT ManageSieveScriptsDialog : public QDialog
{
    Q_OBJECT
public:
    // provider: not owned; must outlive the dialog.
    explicit ManageSieveScriptsDialog(ZSieveCore::SieveImapPasswordProvider *passwordProvider, QWidget *parent = nullptr);
    ~ManageSieveScriptsDialog() override;

    // Not owned; handed to every editor opened from now on.
    void setTextAutoGenerateManager(ScribaAutoGenerate::TextAutoGenerateManager *manager);

    void done(int result) override;

Q_SIGNALS:
    // The program closed the dialog (not the window system hiding it).
    void finished();

protected:
    void hideEvent(QHideEvent *event) override;

private:
    void slotUpdateButtons(QTreeWidgetItem *item);
    void slotEditScript(const ZSieveUi::ManageSieveWidget::ScriptInfo &info);
    void slotNewScript(const ZSieveUi::ManageSieveWidget::ScriptInfo &info);
    void slotGetResult(ZManageSieve::SieveJob *job, bool success, const QString &script, bool isActive);
    void slotSieveEditorOkClicked();
    void slotSieveEditorCancelClicked();
    void slotSieveEditorCheckSyntaxClicked();
    void slotPutResult(SieveEditor *editor, ZManageSieve::SieveJob *job, bool success);
    void slotCheckScriptFinished(SieveEditor *editor, const QString &message, bool success);

    void takeOver(const ZSieveUi::ManageSieveWidget::ScriptInfo &info);
    void openEditor(const QString &script, bool isActive);
    // Hides and deletes the open editor, once; nothing it emits afterwards reaches the dialog.
    void dropEditor();
    void setBrowsing(bool browsing);
    // Whether the dialog may close now; asks before an unsaved edit is dropped.
    bool mayClose();

    std::unique_ptr<ManageSieveScriptsDialogPrivate> const d;
};
}
