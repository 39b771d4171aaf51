#pragma once

#include "zsieveui_export.h"

#include <QDialog>

#include <memory>

namespace ScribaAutoGenerate
{
class TextAutoGenerateManager;
}
namespace ZSieveCore
{
class SieveImapAccountSettings;
}

namespace ZSieveUi
{
class SieveEditorPrivate;

// The dialog in which a host edits one server script: the editor widget with its menu bar
// and OK and Cancel. It stores and checks nothing itself: the host uploads on okClicked(),
// checks on checkSyntax() and drops the dialog on cancelClicked().
class ZSIEVEUI_EXPORT SieveEditor : public QDialog
{
    Q_OBJECT
public:
    explicit SieveEditor(QWidget *parent = nullptr);
    ~SieveEditor() override;

    void setScript(const QString &script, bool clearUndoRedo = false);
    QString script() const;
    QString originalScript() const;
    void setModified(bool modified);
    void setScriptName(const QString &name);
    void setDebugScript(const QString &debug);

    void resultDone();

    void setSieveCapabilities(const QStringList &capabilities);
    void setSieveImapAccountSettings(const ZSieveCore::SieveImapAccountSettings &account);
    void setListOfIncludeFile(const QStringList &listOfIncludeFile);
    void setTextAutoGenerateManager(ScribaAutoGenerate::TextAutoGenerateManager *manager);

    void addFailedMessage(const QString &err);
    void addOkMessage(const QString &msg);
    void addNormalMessage(const QString &msg);

Q_SIGNALS:
    void checkSyntax();
    void valueChanged(bool b);
    // OK was pressed and the user wants the script kept; the dialog stays open.
    void okClicked();
    // The user cancelled: Cancel, closing the window, or a host's reject(). Not emitted when
    // the dialog is accepted.
    void cancelClicked();

protected:
    bool event(QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    std::unique_ptr<SieveEditorPrivate> const d;
};
}
