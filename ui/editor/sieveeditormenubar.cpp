/*
 * Builds the editor's menus and keeps their actions enabled or disabled to match the mode, the
 * current tab and the selection. The actions do no work themselves: triggering one emits a signal
 * of the menu bar, for others to act on. setEditorMode() and a tab change set the state of all
 * actions, and the slots for undo, redo and copy adjust single ones in between. Undo, redo, copy
 * and cut depend on the text mode widget, which has to be handed over through setTextModeWidget()
 * first.
 */
#include "sieveeditormenubar.h"
#include "sieveeditortabwidget.h"
#include "sieveeditortextmodewidget.h"

#include <zlocalizedstring.h>
#include <zstandardactions.h>

#include <QAction>
#include <QMenu>
#include <QPointer>

namespace ZSieveUi
{
// The actions and menus are children of the menu bar and go with it, so the plain pointers here
// need no cleanup.
class SieveEditorMenuBarPrivate
{
public:
    QAction *mGoToLine = nullptr;
    QAction *mFind = nullptr;
    QAction *mReplace = nullptr;
    QAction *mUndo = nullptr;
    QAction *mRedo = nullptr;
    QAction *mCopy = nullptr;
    QAction *mPaste = nullptr;
    QAction *mCut = nullptr;
    QAction *mSelectAll = nullptr;
    QAction *mComment = nullptr;
    QAction *mUncomment = nullptr;
    QAction *mZoomIn = nullptr;
    QAction *mZoomOut = nullptr;
    QAction *mZoomReset = nullptr;
    QAction *mDebugSieve = nullptr;
    QAction *mWordWrap = nullptr;
    QAction *mPrint = nullptr;
    QAction *mPrintPreview = nullptr;
    QMenu *mEditorMenu = nullptr;
    QMenu *mToolsMenu = nullptr;
    QMenu *mFileMenu = nullptr;
    QMenu *mViewMenu = nullptr;
    // Turns null by itself when the widget is deleted. The checks for null therefore stay valid,
    // and setTextModeWidget() can then take a new widget.
    QPointer<SieveEditorTextModeWidget> mTextModeWidget;
};

SieveEditorMenuBar::SieveEditorMenuBar(QWidget *parent)
    : QMenuBar(parent)
    , d(std::make_unique<SieveEditorMenuBarPrivate>())
{
    // Makes an action with its own text and shortcut. The signal parameter must be one without
    // arguments; Qt drops the checked flag that triggered() carries.
    auto own = [this](const QString &text, const QKeySequence &shortcut, void (SieveEditorMenuBar::*signal)()) {
        auto action = new QAction(text, this);
        action->setShortcut(shortcut);
        connect(action, &QAction::triggered, this, signal);
        return action;
    };
    // Same wiring as above for a predefined action; text and shortcut are not set here but left to
    // ZStandardActions.
    auto standard = [this](ZStandardActions::StandardAction id, void (SieveEditorMenuBar::*signal)()) {
        QAction *action = ZStandardActions::create(id, this);
        connect(action, &QAction::triggered, this, signal);
        return action;
    };
    d->mGoToLine = own(i18nc("@action", "Go to Line"), QKeySequence(Qt::CTRL | Qt::Key_G), &SieveEditorMenuBar::gotoLine);
    d->mGoToLine->setIcon(QIcon::fromTheme(QStringLiteral("go-jump")));
    d->mComment = own(i18nc("@action", "Comment"), QKeySequence(Qt::CTRL | Qt::Key_D), &SieveEditorMenuBar::comment);
    d->mUncomment = own(i18nc("@action", "Uncomment"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D), &SieveEditorMenuBar::uncomment);
    d->mDebugSieve = own(i18nc("@action", "Debug Sieve Script…"), QKeySequence(Qt::ALT | Qt::Key_D), &SieveEditorMenuBar::debugSieveScript);
    d->mFind = standard(ZStandardActions::Find, &SieveEditorMenuBar::find);
    d->mReplace = standard(ZStandardActions::Replace, &SieveEditorMenuBar::replace);
    d->mUndo = standard(ZStandardActions::Undo, &SieveEditorMenuBar::undo);
    d->mRedo = standard(ZStandardActions::Redo, &SieveEditorMenuBar::redo);
    d->mCopy = standard(ZStandardActions::Copy, &SieveEditorMenuBar::copy);
    d->mPaste = standard(ZStandardActions::Paste, &SieveEditorMenuBar::paste);
    d->mCut = standard(ZStandardActions::Cut, &SieveEditorMenuBar::cut);
    d->mSelectAll = standard(ZStandardActions::SelectAll, &SieveEditorMenuBar::selectAll);
    d->mZoomIn = standard(ZStandardActions::ZoomIn, &SieveEditorMenuBar::zoomIn);
    d->mZoomOut = standard(ZStandardActions::ZoomOut, &SieveEditorMenuBar::zoomOut);
    d->mPrint = standard(ZStandardActions::Print, &SieveEditorMenuBar::print);
    d->mPrintPreview = standard(ZStandardActions::PrintPreview, &SieveEditorMenuBar::printPreview);
    d->mZoomReset = standard(ZStandardActions::ActualSize, &SieveEditorMenuBar::zoomReset);
    d->mWordWrap = new QAction(i18nc("@action", "Wordwrap"), this);
    d->mWordWrap->setCheckable(true);
    d->mWordWrap->setChecked(false);
    // triggered() fires when the user toggles the entry but not on setChecked(), so setting the
    // check mark from code does not emit wordWrap().
    connect(d->mWordWrap, &QAction::triggered, this, &SieveEditorMenuBar::wordWrap);
    // These four depend on the state of a text, and none is known yet. All other actions start
    // enabled.
    for (QAction *action : {d->mUndo, d->mRedo, d->mCopy, d->mCut}) {
        action->setEnabled(false);
    }

    d->mFileMenu = addMenu(i18nc("@title:menu", "File"));
    d->mFileMenu->addAction(d->mPrint);
    d->mFileMenu->addAction(d->mPrintPreview);

    d->mEditorMenu = addMenu(i18nc("@title:menu", "Edit"));
    d->mEditorMenu->addAction(d->mUndo);
    d->mEditorMenu->addAction(d->mRedo);
    d->mEditorMenu->addSeparator();
    d->mEditorMenu->addAction(d->mCut);
    d->mEditorMenu->addAction(d->mCopy);
    d->mEditorMenu->addAction(d->mPaste);
    d->mEditorMenu->addSeparator();
    d->mEditorMenu->addAction(d->mSelectAll);
    d->mEditorMenu->addSeparator();
    d->mEditorMenu->addAction(d->mFind);
    d->mEditorMenu->addAction(d->mReplace);
    d->mEditorMenu->addSeparator();
    d->mEditorMenu->addAction(d->mGoToLine);
    d->mEditorMenu->addSeparator();
    d->mEditorMenu->addAction(d->mWordWrap);
    d->mEditorMenu->addSeparator();
    d->mEditorMenu->addAction(d->mComment);
    d->mEditorMenu->addAction(d->mUncomment);

    d->mViewMenu = addMenu(i18nc("@title:menu", "View"));
    d->mViewMenu->addAction(d->mZoomIn);
    d->mViewMenu->addAction(d->mZoomOut);
    d->mViewMenu->addSeparator();
    d->mViewMenu->addAction(d->mZoomReset);

    d->mToolsMenu = addMenu(i18nc("@title:menu", "Tools"));
    d->mToolsMenu->addAction(d->mDebugSieve);
}

SieveEditorMenuBar::~SieveEditorMenuBar() = default;

// Sets fourteen actions directly and leaves the other four to refreshUndoRedoCopyCut(), since
// editor mode alone does not tell whether there is something to undo or copy. Leaving editor mode
// disables all eighteen.
void SieveEditorMenuBar::setEditorMode(bool editorMode)
{
    for (QAction *action : {d->mGoToLine,
                            d->mFind,
                            d->mReplace,
                            d->mPaste,
                            d->mSelectAll,
                            d->mComment,
                            d->mUncomment,
                            d->mZoomIn,
                            d->mZoomOut,
                            d->mZoomReset,
                            d->mDebugSieve,
                            d->mWordWrap,
                            d->mPrint,
                            d->mPrintPreview}) {
        action->setEnabled(editorMode);
    }
    refreshUndoRedoCopyCut(editorMode);
}

// The first widget is kept for as long as it lives, and later calls are ignored. This also keeps
// the tab signal connected only once. The call changes no action itself: after setEditorMode(true)
// followed by this call, undo, redo, copy and cut stay disabled until a tab change or one of the
// availability slots.
void SieveEditorMenuBar::setTextModeWidget(SieveEditorTextModeWidget *textModeWidget)
{
    if (d->mTextModeWidget || !textModeWidget) {
        return;
    }
    d->mTextModeWidget = textModeWidget;
    connect(textModeWidget->tabWidget(), &QTabWidget::currentChanged, this, &SieveEditorMenuBar::slotTabCurrentChanged);
}

// Without a text mode widget the answer is false, so callers treat the state as the editor tab.
bool SieveEditorMenuBar::currentPageIsHelpPage() const
{
    return d->mTextModeWidget && d->mTextModeWidget->tabWidget()->currentPageIsHelpPage();
}

// Asks the widget for its current state instead of relying on signals, which tell only of changes
// and may have come before the mode or tab switch.
void SieveEditorMenuBar::refreshUndoRedoCopyCut(bool editorMode)
{
    // Until the editor hands over its text page nothing can be undone, redone, copied or cut.
    if (!editorMode || !d->mTextModeWidget) {
        for (QAction *action : {d->mUndo, d->mRedo, d->mCopy, d->mCut}) {
            action->setEnabled(false);
        }
        return;
    }
    const bool selection = d->mTextModeWidget->hasSelection();
    d->mUndo->setEnabled(d->mTextModeWidget->isUndoAvailable());
    d->mRedo->setEnabled(d->mTextModeWidget->isRedoAvailable());
    d->mCopy->setEnabled(selection);
    // Cutting would alter the page, so a selection on a help page enables Copy but not Cut.
    d->mCut->setEnabled(selection && !currentPageIsHelpPage());
}

void SieveEditorMenuBar::slotTabCurrentChanged()
{
    // A help page can be searched, selected, copied and zoomed, but not edited or printed.
    const bool editorTab = !currentPageIsHelpPage();
    // The two lists here must together name the same fourteen actions as setEditorMode(). An
    // action missing from both would keep the state it had on the previous tab.
    for (QAction *action : {d->mGoToLine, d->mReplace, d->mPaste, d->mComment, d->mUncomment, d->mDebugSieve, d->mWordWrap, d->mPrint, d->mPrintPreview}) {
        action->setEnabled(editorTab);
    }
    // Set to true on each tab change, even after setEditorMode(false) had disabled them.
    for (QAction *action : {d->mFind, d->mSelectAll, d->mZoomIn, d->mZoomOut, d->mZoomReset}) {
        action->setEnabled(true);
    }
    // Comes last and passes true, as a tab change counts as editor mode; undo, redo, copy and cut
    // then follow the widget's state.
    refreshUndoRedoCopyCut(true);
}

// Takes the reported value as it is, without asking which tab is current.
void SieveEditorMenuBar::slotUndoAvailable(bool b)
{
    d->mUndo->setEnabled(b);
}

void SieveEditorMenuBar::slotRedoAvailable(bool b)
{
    d->mRedo->setEnabled(b);
}

// One signal drives two actions: with true on a help page Copy becomes enabled while Cut stays
// off, the same rule as in refreshUndoRedoCopyCut().
void SieveEditorMenuBar::slotCopyAvailable(bool b)
{
    d->mCopy->setEnabled(b);
    d->mCut->setEnabled(b && !currentPageIsHelpPage());
}

// The menu getters return the live menus, still owned by the menu bar; a caller may add entries
// but must not delete the menus.
QMenu *SieveEditorMenuBar::fileMenu() const
{
    return d->mFileMenu;
}
QMenu *SieveEditorMenuBar::editMenu() const
{
    return d->mEditorMenu;
}
QMenu *SieveEditorMenuBar::viewMenu() const
{
    return d->mViewMenu;
}
QMenu *SieveEditorMenuBar::toolsMenu() const
{
    return d->mToolsMenu;
}
// The action getters share the actions themselves, not copies. Placed in a toolbar or another
// menu, an action still emits the menu bar's signal and follows its enabled state. A state that a
// caller sets with setEnabled() lasts only until the next mode or tab change, which sets all
// eighteen again.
QAction *SieveEditorMenuBar::goToLineAction() const
{
    return d->mGoToLine;
}
QAction *SieveEditorMenuBar::findAction() const
{
    return d->mFind;
}
QAction *SieveEditorMenuBar::replaceAction() const
{
    return d->mReplace;
}
QAction *SieveEditorMenuBar::undoAction() const
{
    return d->mUndo;
}
QAction *SieveEditorMenuBar::redoAction() const
{
    return d->mRedo;
}
QAction *SieveEditorMenuBar::copyAction() const
{
    return d->mCopy;
}
QAction *SieveEditorMenuBar::pasteAction() const
{
    return d->mPaste;
}
// Cut is the only one of the four text-dependent actions that also looks at the current tab.
QAction *SieveEditorMenuBar::cutAction() const
{
    return d->mCut;
}
QAction *SieveEditorMenuBar::selectAllAction() const
{
    return d->mSelectAll;
}
QAction *SieveEditorMenuBar::commentCodeAction() const
{
    return d->mComment;
}
QAction *SieveEditorMenuBar::uncommentCodeAction() const
{
    return d->mUncomment;
}
// The zoom actions stay enabled on help pages, so whoever handles their signals has to deal with
// both kinds of tab.
QAction *SieveEditorMenuBar::zoomInAction() const
{
    return d->mZoomIn;
}
QAction *SieveEditorMenuBar::zoomOutAction() const
{
    return d->mZoomOut;
}
QAction *SieveEditorMenuBar::zoomResetAction() const
{
    return d->mZoomReset;
}
QAction *SieveEditorMenuBar::debugSieveScriptAction() const
{
    return d->mDebugSieve;
}
// The check mark is not touched again after the constructor: disabling the action on a help page
// keeps it, and it is still set back on the editor tab.
QAction *SieveEditorMenuBar::wordWrapAction() const
{
    return d->mWordWrap;
}
// Printing is disabled on help pages, together with its preview.
QAction *SieveEditorMenuBar::printAction() const
{
    return d->mPrint;
}
QAction *SieveEditorMenuBar::printPreviewAction() const
{
    return d->mPrintPreview;
}
}
