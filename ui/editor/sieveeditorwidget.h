#pragma once

#include "zsieveui_export.h"

#include <QUrl>
#include <QWidget>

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
class SieveEditorWidgetPrivate;

// The embeddable script editor: a toolbar, an optional menu bar, the script's name and the
// text and graphical pages, with the switch between them. It converts the script when the
// user switches, keeps the original text and the modified flag for the host, and relays the
// server-side syntax check: the host runs it on checkSyntax() and reports with the add-message
// operations and resultDone().
class ZSIEVEUI_EXPORT SieveEditorWidget : public QWidget
{
    Q_OBJECT
public:
    // The value is also the page's index in the editor's stack.
    enum EditorMode {
        TextMode = 0,
        GraphicalMode = 1,
    };
    Q_ENUM(EditorMode)

    explicit SieveEditorWidget(bool useMenuBar, QWidget *parent = nullptr);
    ~SieveEditorWidget() override;

    // Writes the text page in either mode and fixes originalScript() to the text it now holds.
    // With clearUndoRedo false the replacement is one undoable edit. The change marks the
    // widget modified: a host that wants a clean state calls setModified(false) afterwards.
    void setScript(const QString &script, bool clearUndoRedo = false);
    // In graphical mode the script the rules compose, unless nothing was edited graphically
    // since the switch: then the text as it was, byte for byte.
    QString script() const;
    QString originalScript() const;
    void updateOriginalScript();

    // True in graphical mode when the rules were loaded from a script they could not hold
    // completely and were edited since: script() then lacks those parts (lostParts() says
    // which). A host asks the user before it stores such a script.
    bool scriptLosesParts() const;
    QString lostParts() const;

    void setScriptName(const QString &name);
    bool isModified() const;
    void setModified(bool modified);
    EditorMode mode() const;

    void insertText(const QString &text);
    // Replaces what the result view shows by text, as HTML.
    void setDebugScript(const QString &text);

    void setSieveCapabilities(const QStringList &capabilities);
    void setSieveImapAccountSettings(const ZSieveCore::SieveImapAccountSettings &settings);
    void setListOfIncludeFile(const QStringList &listOfIncludeFile);
    void setTextAutoGenerateManager(ScribaAutoGenerate::TextAutoGenerateManager *manager);

    // Enables Check Syntax again once the host's check has finished.
    void resultDone();
    // Each replaces what the result view shows.
    void addOkMessage(const QString &message);
    void addFailedMessage(const QString &message);
    void addNormalMessage(const QString &message);

    // Text mode only; in graphical mode these do nothing and the queries answer false or empty.
    void zoomIn();
    void zoomOut();
    void zoomReset();
    void debugSieveScript();
    void print();
    void printPreview();
    void checkSpelling();
    void reverseCase();
    void lowerCase();
    void upperCase();
    void sentenceCase();
    void openBookmarkUrl(const QUrl &url);
    bool isUndoAvailable() const;
    bool isRedoAvailable() const;
    bool hasSelection() const;
    bool isWordWrap() const;
    bool isTextEditor() const;
    bool printSupportEnabled() const;
    QString currentHelpTitle() const;
    QUrl currentHelpUrl() const;

    // In both modes: the text cannot be edited and the rules are disabled.
    void setReadOnly(bool readOnly);

Q_SIGNALS:
    void checkSyntax();
    void enableButtonOk(bool b);
    void valueChanged(bool b);
    void modeEditorChanged(ZSieveUi::SieveEditorWidget::EditorMode mode);
    void undoAvailable(bool available);
    void redoAvailable(bool available);
    void copyAvailable(bool available);
    // True when the new mode is the text mode.
    void changeModeEditor(bool textMode);
    void sieveEditorTabCurrentChanged();

public Q_SLOTS:
    void find();
    void replace();
    void undo();
    void redo();
    void paste();
    void copy();
    void cut();
    void selectAll();
    void goToLine();
    void slotSaveAs();
    void slotImport();
    void slotCreateRulesGraphically();
    void slotCheckSyntax();
    void comment();
    void uncomment();
    void setWordWrap(bool state);

private:
    friend class SieveEditorWidgetPrivate;
    std::unique_ptr<SieveEditorWidgetPrivate> const d;
};
}
