#pragma once

#include "sieveeditorabstractwidget.h"
#include "zsieveui_export.h"

#include <QStringList>
#include <QUrl>

#include <memory>

namespace ScribaAutoGenerate
{
class TextAutoGenerateManager;
}

namespace ZSieveUi
{
class SieveEditorTabWidget;
class SieveEditorTextModeWidgetPrivate;

// The editor's text page: the script text control in the first tab of a tab widget whose
// other tabs are help pages, with slide-in find, replace and go-to-line bars, a speech bar,
// the share message, the parse warnings, the template pane beside the editor and the result
// of a syntax check below it. It also runs the text-side flows that use other dialogs: rules
// edited or inserted through the rule dialog, the XML form, the debugger and printing.
class ZSIEVEUI_EXPORT SieveEditorTextModeWidget : public SieveEditorAbstractWidget
{
    Q_OBJECT
public:
    explicit SieveEditorTextModeWidget(QWidget *parent = nullptr);
    // Writes the splitter sizes back to the state configuration.
    ~SieveEditorTextModeWidget() override;

    // The document's plain text.
    QString currentScript() const override;
    // Replaces all text by the imported script in one undoable edit.
    void setImportScript(const QString &script) override;

    // With clearUndoRedo the document is replaced and its history cleared; otherwise all text
    // is replaced in one undoable edit.
    void setScript(const QString &script, bool clearUndoRedo = false);
    QString script() const;
    // At the text cursor of the script text control.
    void insertText(const QString &text);
    // Replaces what the result view shows by the given HTML.
    void setDebugScript(const QString &debug);

    // The server's extensions: completion, templates and the rule dialogs use them.
    void setSieveCapabilities(const QStringList &capabilities);
    QStringList sieveCapabilities() const;
    // The names of the server's scripts, offered by the rule dialogs.
    void setListOfIncludeFile(const QStringList &listOfIncludeFile);
    // The host's text generator (not owned).
    void setTextAutoGenerateManager(ScribaAutoGenerate::TextAutoGenerateManager *manager);
    void setReadOnly(bool readOnly);

    void showEditorWarning();
    // Hides the editor warning and the parse warning.
    void hideEditorWarning();
    void showParsingEditorWarning();
    void setParsingEditorWarningError(const QString &script, const QString &error);

    // These act on the script text control while the editor tab is current and on the help
    // page (or not at all) while a help tab is.
    void undo();
    void redo();
    void paste();
    void cut();
    void copy();
    void selectAll();
    bool hasSelection() const;
    bool isUndoAvailable() const;
    bool isRedoAvailable() const;
    void zoomIn();
    void zoomOut();
    void zoomReset();
    void find();
    void print();
    void printPreview();
    // Whether the editor tab is current.
    bool isTextEditor() const;

    // These always act on the script text control.
    void replace();
    void comment();
    void uncomment();
    void upperCase();
    void lowerCase();
    void sentenceCase();
    void reverseCase();
    bool isWordWrap() const;
    void setWordWrap(bool state);
    void checkSpelling();
    void goToLine();

    // Empty while the editor tab is current.
    QString currentHelpTitle() const;
    QUrl currentHelpUrl() const;
    void openBookmarkUrl(const QUrl &url);
    SieveEditorTabWidget *tabWidget() const;

    // Rules built in the rule dialog, appended to the script with the require lines they need.
    void createRulesGraphically();
    // Shows the script's XML form.
    void generateXml();
    // Runs the debugger on the script and takes back its changed copy when accepted.
    void debugSieveScript();

public Q_SLOTS:
    void slotShowGoToLine();
    void slotShareError(const QString &message);
    void slotShareSuccess(const QString &url);

Q_SIGNALS:
    void enableButtonOk(bool enabled);
    void switchToGraphicalMode();
    void valueChanged();
    void undoAvailable(bool available);
    void redoAvailable(bool available);
    void copyAvailable(bool available);
    void sieveEditorTabCurrentChanged();

private:
    std::unique_ptr<SieveEditorTextModeWidgetPrivate> const d;
};
}
