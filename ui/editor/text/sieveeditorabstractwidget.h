#pragma once

#include "zsieveui_export.h"

#include "sieveimapaccountsettings.h"

#include <QWidget>

#include <memory>

namespace ZSieveUi
{
class SieveEditorAbstractWidgetPrivate;

// The base of the editor's two pages (text and graphical): it holds the IMAP account whose
// script is edited, which the rule elements read to offer that account's folders, saves the
// page's script to a local file and imports one.
class ZSIEVEUI_EXPORT SieveEditorAbstractWidget : public QWidget
{
    Q_OBJECT
public:
    explicit SieveEditorAbstractWidget(QWidget *parent = nullptr);
    ~SieveEditorAbstractWidget() override;

    // The page's script as text; empty here.
    virtual QString currentScript() const;
    // Replaces the page's script by an imported one; does nothing here.
    virtual void setImportScript(const QString &script);

    // A copy of the settings last set, default-constructed until then.
    ZSieveCore::SieveImapAccountSettings sieveImapAccountSettings() const;
    void setSieveImapAccountSettings(const ZSieveCore::SieveImapAccountSettings &settings);

    // Asks for a file, scriptName suggested, and writes currentScript() to it.
    void saveScriptAs(const QString &scriptName);

public Q_SLOTS:
    // Asks before overwriting a page with text, then for a script file, and hands its text
    // to setImportScript().
    void slotImport();

private:
    bool loadScriptFile(const QString &fileName, QString &errorText);

    std::unique_ptr<SieveEditorAbstractWidgetPrivate> const d;
};
}
