#pragma once

#include "zsieveui_export.h"

#include <QMenuBar>

#include <memory>

namespace ZSieveUi
{
class SieveEditorMenuBarPrivate;
class SieveEditorTextModeWidget;

// The editor's menu bar: turns its editing, view and tool actions into signals for the editor
// widget and keeps them enabled as the editor mode and the text's state allow.
class ZSIEVEUI_EXPORT SieveEditorMenuBar : public QMenuBar
{
    Q_OBJECT
public:
    explicit SieveEditorMenuBar(QWidget *parent = nullptr);
    ~SieveEditorMenuBar() override;

    // The text page whose tab and text state the actions follow. Only the first call counts.
    void setTextModeWidget(SieveEditorTextModeWidget *textModeWidget);
    // True while the text page shows a help tab.
    bool currentPageIsHelpPage() const;

    QMenu *fileMenu() const;
    QMenu *editMenu() const;
    QMenu *viewMenu() const;
    QMenu *toolsMenu() const;

    QAction *goToLineAction() const;
    QAction *findAction() const;
    QAction *replaceAction() const;
    QAction *undoAction() const;
    QAction *redoAction() const;
    QAction *copyAction() const;
    QAction *pasteAction() const;
    QAction *cutAction() const;
    QAction *selectAllAction() const;
    QAction *commentCodeAction() const;
    QAction *uncommentCodeAction() const;
    QAction *zoomInAction() const;
    QAction *zoomOutAction() const;
    QAction *zoomResetAction() const;
    QAction *debugSieveScriptAction() const;
    QAction *wordWrapAction() const;
    QAction *printAction() const;
    QAction *printPreviewAction() const;

Q_SIGNALS:
    void gotoLine();
    void find();
    void replace();
    void undo();
    void redo();
    void copy();
    void paste();
    void cut();
    void selectAll();
    void comment();
    void uncomment();
    void zoomIn();
    void zoomOut();
    void debugSieveScript();
    void zoomReset();
    void wordWrap(bool state);
    void print();
    void printPreview();

public Q_SLOTS:
    void setEditorMode(bool editorMode);
    void slotUndoAvailable(bool b);
    void slotRedoAvailable(bool b);
    void slotCopyAvailable(bool b);

private:
    void refreshUndoRedoCopyCut(bool editorMode);
    void slotTabCurrentChanged();

    std::unique_ptr<SieveEditorMenuBarPrivate> const d;
};
}
