/*
 * Declares a dialog that holds one graphical editor page, with setters for capabilities, account
 * and include names, loading from a document, and reading the rules back with the require lines
 * kept apart.
 */
#pragma once

#include "zsieveui_export.h"

#include <QDialog>

namespace ZSieveCore
{
class SieveImapAccountSettings;
}

namespace ZSieveUi
{
class SieveEditorGraphicalModeWidget;

// "Create Sieve Filter": the graphical page in a dialog, building a rule for the text page.
class ZSIEVEUI_EXPORT AutoCreateScriptDialog : public QDialog
{
    Q_OBJECT
public:
    explicit AutoCreateScriptDialog(QWidget *parent = nullptr);
    ~AutoCreateScriptDialog() override;

    void setSieveCapabilities(const QStringList &capabilities);
    void setSieveImapAccountSettings(const ZSieveCore::SieveImapAccountSettings &account);
    void setListOfIncludeFile(const QStringList &listOfIncludeFile);
    void loadScript(const QString &doc, QString &error);
    QString script(QStringList &requireModules) const;

protected:
    bool event(QEvent *e) override;

private:
    // The pointer is const, so the dialog keeps the same page for its whole life.
    SieveEditorGraphicalModeWidget *const mEditor;
};
}
