/*
 * Keeps a text page and a graphical rules page in one stack and shows the one that mMode names.
 * Switching to graphical mode parses the text and loads it into the rules; switching back rewrites
 * the text only if the rules were edited meanwhile, which is judged against snapshots taken at the
 * switch. Change signals from both pages feed one modified flag, while their OK states count only
 * for the page on show. Most public calls are forwarded to the text page, and the editing ones do
 * nothing in graphical mode.
 */
#include "sieveeditorwidget.h"
#include "parsingutil.h"
#include "sieveeditorgraphicalmodewidget.h"
#include "sieveeditormenubar.h"
#include "sieveeditortextmodewidget.h"
#include "sieveinfodialog.h"
#include "sievesendalmenuwidget.h"
#include "zsieveui_debug.h"

#include <zactionmenu.h>
#include <zlocalizedstring.h>
#include <zmessagebox.h>
#include <zmodaldialog.h>
#include <zstandardactions.h>

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStackedWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace ZSieveUi
{
// State and mode logic behind the widget. The page and action pointers stay null until the
// widget's constructor fills them, so methods that use them must not run earlier.
class SieveEditorWidgetPrivate
{
public:
    explicit SieveEditorWidgetPrivate(SieveEditorWidget *q)
        : q(q)
    {
    }

    void changeEditorMode(SieveEditorWidget::EditorMode mode);
    void switchEditorMode();
    void switchToText();
    void updateModeActionText();
    void appendColoredMessage(const QString &message, const QColor &color);
    void pageChanged();
    void pageEnablesOk(SieveEditorWidget::EditorMode page, bool enabled);
    void applyEnabled(bool enabled);
    void replaceText(const QString &text);
    bool editedGraphically() const;
    bool textKept() const;
    template<typename Print>
    void printKeepingModified(Print print);

    SieveEditorWidget *const q;
    // The baseline that originalScript() returns, set by setScript() and updateOriginalScript().
    // It is independent of mModified: nothing here compares the two.
    QString mOriginalScript;
    SieveEditorTextModeWidget *mTextModeWidget = nullptr;
    SieveEditorGraphicalModeWidget *mGraphicalModeWidget = nullptr;
    QStackedWidget *mStackedWidget = nullptr;
    QLineEdit *mScriptName = nullptr;
    QAction *mCheckSyntax = nullptr;
    QAction *mSwitchMode = nullptr;
    QAction *mCreateRulesGraphically = nullptr;
    QAction *mSaveAs = nullptr;
    // Created only when debugging is switched on in the environment, so test it for null before
    // use.
    QAction *mGenerateXml = nullptr;
    QAction *mServerInfo = nullptr;
    // Also serves as the index into mStackedWidget. The initial value has to agree with the page
    // the stack shows first.
    SieveEditorWidget::EditorMode mMode = SieveEditorWidget::TextMode;
    bool mModified = false;
    bool mDebug = false;
    // What the graphical page last said about OK; the text page's is read from its text.
    bool mGraphicalEnablesOk = true;

    // What the graphical mode started from: the text and the rules' composition when the
    // switch happened, and what the rules could not hold of that text.
    QString mTextAtSwitch;
    // The composition is kept beside the text because the rules write a script in their own
    // layout: comparing them with the text would report an edit where there was none.
    QString mComposedAtSwitch;
    // Copied from mLoadErrors when graphical mode is entered and cleared when an import there
    // changes the rules. Not empty means that writing the rules back would drop something.
    QString mLostParts;
    // What the rules could not hold of the last script loaded into them from the text.
    QString mLoadErrors;
};

// Compares compositions instead of tracking edits, so a rule that is changed and then changed back
// counts as unedited. The result has meaning only in graphical mode, after changeEditorMode() has
// taken the snapshot; the callers make sure of that.
bool SieveEditorWidgetPrivate::editedGraphically() const
{
    return mGraphicalModeWidget->currentScript() != mComposedAtSwitch;
}

// Unedited rules stand for the text they were loaded from, which they may not hold completely
// and would write in their own layout.
bool SieveEditorWidgetPrivate::textKept() const
{
    // The second test catches a text that was replaced behind the graphical page after the switch:
    // the rules no longer stand for it, even if they are unedited.
    return !editedGraphically() && mTextModeWidget->currentScript() == mTextAtSwitch;
}

void SieveEditorWidgetPrivate::replaceText(const QString &text)
{
    // Through the page's own select-and-insert, so the text replaced stays reachable by undo.
    mTextModeWidget->setScript(text, false);
}

// Does the switch itself, without parsing or loading. Before entering graphical mode the rules
// must already be loaded, because the snapshots below are taken from them as they are.
void SieveEditorWidgetPrivate::changeEditorMode(SieveEditorWidget::EditorMode mode)
{
    // Besides saving work, this protects the snapshots: entering graphical mode a second time
    // would take edited rules as the new baseline, and the edits would then look like no edits.
    if (mode == mMode) {
        return;
    }
    mMode = mode;
    // The enum value is used directly as the page index, so the constructor has to add the pages
    // in the order of the enum's values.
    mStackedWidget->setCurrentIndex(mode);
    const bool textMode = mode == SieveEditorWidget::TextMode;
    if (!textMode) {
        mTextAtSwitch = mTextModeWidget->currentScript();
        mComposedAtSwitch = mGraphicalModeWidget->currentScript();
        mLostParts = mLoadErrors;
    }
    mCreateRulesGraphically->setEnabled(textMode);
    if (mGenerateXml) {
        mGenerateXml->setEnabled(textMode);
    }
    // The page now shown decides; the text is not rewritten on every switch, so it may not
    // have spoken since the other page did.
    applyEnabled(textMode ? !mTextModeWidget->currentScript().isEmpty() : mGraphicalEnablesOk);
    // Emitted after the mode, the page and the enabled states are set, so a slot that asks mode()
    // or script() gets the new mode's answer. The second signal carries the same news as a bool,
    // true for text, which is what the menu bar listens to.
    Q_EMIT q->modeEditorChanged(mode);
    Q_EMIT q->changeModeEditor(textMode);
    updateModeActionText();
}

// From text to graphical there are three outcomes. A script that does not parse shows the editor
// warning and stays in text mode. One that the rules hold only partly is loaded, but also stays in
// text mode until the user accepts in the warning. One that loads without errors switches at once.
void SieveEditorWidgetPrivate::switchEditorMode()
{
    if (mMode == SieveEditorWidget::GraphicalMode) {
        switchToText();
        return;
    }
    const QString text = mTextModeWidget->currentScript();
    bool parsed = false;
    const QString doc = ZSieveCore::ParsingUtil::parseScript(text, parsed);
    if (!parsed) {
        mTextModeWidget->showEditorWarning();
        qCDebug(ZSIEVEUI_LOG) << "Impossible to parse file";
        return;
    }
    QString error;
    // This loads the hidden rules page even if no switch follows, so signals it sends meanwhile
    // arrive while mMode is still TextMode; pageEnablesOk() relies on that to tell them apart.
    mGraphicalModeWidget->loadScript(doc, error);
    // Stored before the error test, because the user may still switch from the warning;
    // changeEditorMode() then turns it into mLostParts.
    mLoadErrors = error;
    if (!error.isEmpty()) {
        mTextModeWidget->setParsingEditorWarningError(mTextModeWidget->currentScript(), error);
        mTextModeWidget->showParsingEditorWarning();
        return;
    }
    // A warning from an earlier failed attempt may still be showing.
    mTextModeWidget->hideEditorWarning();
    changeEditorMode(SieveEditorWidget::GraphicalMode);
}

// Leaves graphical mode in one of three ways: unedited rules leave the text alone, edited rules
// that lost nothing replace it silently, and edited rules with lost parts replace it only after
// the user agrees.
void SieveEditorWidgetPrivate::switchToText()
{
    if (!editedGraphically()) {
        // Nothing to carry over: the text stays exactly as it was.
        changeEditorMode(SieveEditorWidget::TextMode);
        return;
    }
    if (!mLostParts.isEmpty()) {
        const auto answer =
            ZMessageBox::warningTwoActions(q,
                                           i18n("The rules could not hold all of the script. Switching to text mode replaces the text with what "
                                                "the rules hold, and these parts are lost (the text editor's undo brings the old text back):\n%1",
                                                mLostParts),
                                           i18nc("@title:window", "Switch to Text Mode"),
                                           ZGuiItem(i18nc("@action:button", "Replace Text")),
                                           ZGuiItem(i18nc("@action:button", "Stay in Graphical Mode"), QStringLiteral("dialog-cancel")),
                                           QString(),
                                           ZMessageBox::Options(ZMessageBox::Notify) | ZMessageBox::Dangerous);
        // Any answer but Replace Text keeps graphical mode, with the rules and the text untouched.
        if (answer != ZMessageBox::PrimaryAction) {
            return;
        }
    }
    const QString script = mGraphicalModeWidget->currentScript();
    // With the mode changed first, an OK state that the text page reports for the new text is
    // applied by pageEnablesOk() and not ignored as coming from the hidden page.
    changeEditorMode(SieveEditorWidget::TextMode);
    replaceText(script);
}

void SieveEditorWidgetPrivate::updateModeActionText()
{
    // The label names the mode a click leads to, not the current one: in text mode it reads Simple
    // Mode.
    mSwitchMode->setText(mMode == SieveEditorWidget::TextMode ? i18n("Simple Mode") : i18n("Advanced Mode"));
}

void SieveEditorWidgetPrivate::appendColoredMessage(const QString &message, const QColor &color)
{
    // Messages carry the server's own words: shown as written, never read as markup.
    QString text = message.toHtmlEscaped();
    // Has to follow the escaping, which would otherwise make the inserted breaks show up as text.
    text.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    // name() gives the #rrggbb form, so Qt::darkGreen becomes #008000 in the tag.
    mTextModeWidget->setDebugScript(QStringLiteral("<font color=%1>%2</font>").arg(color.name(), text));
}

// Announces each change, even when the flag is already true, unlike setModified(), which is silent
// if nothing differs.
void SieveEditorWidgetPrivate::pageChanged()
{
    mModified = true;
    Q_EMIT q->valueChanged(true);
}

// The graphical page's state is remembered whichever page is shown. For example, if loading rules
// in text mode reports false, the OK button keeps the text's state, and the false takes effect
// when changeEditorMode() enters graphical mode.
void SieveEditorWidgetPrivate::pageEnablesOk(SieveEditorWidget::EditorMode page, bool enabled)
{
    if (page == SieveEditorWidget::GraphicalMode) {
        mGraphicalEnablesOk = enabled;
    }
    // Rules loaded while the text is shown (a switch that did not happen) say nothing about it.
    if (page == mMode) {
        applyEnabled(enabled);
    }
}

void SieveEditorWidgetPrivate::applyEnabled(bool enabled)
{
    Q_EMIT q->enableButtonOk(enabled);
    mSaveAs->setEnabled(enabled);
    // Needs text mode as well: with enabled true in graphical mode, Save As is on but Check Syntax
    // stays off.
    mCheckSyntax->setEnabled(mMode == SieveEditorWidget::TextMode && enabled);
}

// Runs a print call and undoes its effect on the modified flag. If the page reports a change while
// printing an unmodified script, pageChanged() sets the flag to true and emits it; afterwards the
// flag returns to false and valueChanged(false) follows. With a script already modified, the flag
// does not differ and no extra signal is sent. The callable has to finish its work before it
// returns, since a later change would not be undone.
template<typename Print>
void SieveEditorWidgetPrivate::printKeepingModified(Print print)
{
    if (mMode != SieveEditorWidget::TextMode) {
        return;
    }
    const bool wasModified = mModified;
    print();
    if (mModified != wasModified) {
        mModified = wasModified;
        Q_EMIT q->valueChanged(wasModified);
    }
}

// The order of construction matters: the actions come first because the menu bar shares them, and
// the pages come after the share menu and the menu bar, which are connected to the text page once
// it exists. Lambdas connected before that read the page pointer when triggered, not when
// connected.
SieveEditorWidget::SieveEditorWidget(bool useMenuBar, QWidget *parent)
    : QWidget(parent)
    , d(std::make_unique<SieveEditorWidgetPrivate>(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    d->mDebug = !qEnvironmentVariableIsEmpty("ZORVELMOSK_DEBUGGING");

    auto *toolBar = new QToolBar(this);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    d->mCheckSyntax = new QAction(i18nc("@action", "Check Syntax"), this);
    connect(d->mCheckSyntax, &QAction::triggered, this, &SieveEditorWidget::slotCheckSyntax);
    toolBar->addAction(d->mCheckSyntax);
    d->mSaveAs = ZStandardActions::saveAs(this);
    connect(d->mSaveAs, &QAction::triggered, this, &SieveEditorWidget::slotSaveAs);
    toolBar->addAction(d->mSaveAs);
    toolBar->addAction(i18n("Import…"), this, &SieveEditorWidget::slotImport);
    d->mCreateRulesGraphically = new QAction(i18nc("@action", "Create Rules Graphically…"), this);
    connect(d->mCreateRulesGraphically, &QAction::triggered, this, &SieveEditorWidget::slotCreateRulesGraphically);
    toolBar->addAction(d->mCreateRulesGraphically);
    d->mSwitchMode = new QAction(this);
    connect(d->mSwitchMode, &QAction::triggered, this, [this]() {
        d->switchEditorMode();
    });
    toolBar->addAction(d->mSwitchMode);
    if (d->mDebug) {
        d->mGenerateXml = new QAction(QStringLiteral("Generate xml"), this);
        connect(d->mGenerateXml, &QAction::triggered, this, [this]() {
            if (d->mMode == TextMode) {
                d->mTextModeWidget->generateXml();
            }
        });
        toolBar->addAction(d->mGenerateXml);
    }
    auto *sendalMenu = new SieveSendalMenuWidget(this, this);
    sendalMenu->setEditorWidget(this);
    auto *shareAction = new ZActionMenu(QIcon::fromTheme(QStringLiteral("document-share")), i18nc("@action", "Share…"), this);
    shareAction->setPopupMode(QToolButton::InstantPopup);
    shareAction->setMenu(sendalMenu->menu());
    toolBar->addAction(shareAction);
    d->mServerInfo = new QAction(i18nc("@action", "Server Info"), this);
    connect(d->mServerInfo, &QAction::triggered, this, [this]() {
        SieveInfoDialog dialog(this);
        dialog.setServerCapabilities(d->mTextModeWidget->sieveCapabilities());
        ZModalDialog::exec(&dialog);
    });
    toolBar->addAction(d->mServerInfo);

    // Stays null without a menu bar, which the later test before setTextModeWidget() depends on.
    SieveEditorMenuBar *menuBar = nullptr;
    if (useMenuBar) {
        menuBar = new SieveEditorMenuBar;
        // changeModeEditor is true for text mode, matching the parameter of setEditorMode().
        connect(this, &SieveEditorWidget::changeModeEditor, menuBar, &SieveEditorMenuBar::setEditorMode);
        connect(menuBar, &SieveEditorMenuBar::copy, this, &SieveEditorWidget::copy);
        connect(menuBar, &SieveEditorMenuBar::find, this, &SieveEditorWidget::find);
        connect(menuBar, &SieveEditorMenuBar::replace, this, &SieveEditorWidget::replace);
        connect(menuBar, &SieveEditorMenuBar::undo, this, &SieveEditorWidget::undo);
        connect(menuBar, &SieveEditorMenuBar::redo, this, &SieveEditorWidget::redo);
        connect(menuBar, &SieveEditorMenuBar::paste, this, &SieveEditorWidget::paste);
        connect(menuBar, &SieveEditorMenuBar::cut, this, &SieveEditorWidget::cut);
        connect(menuBar, &SieveEditorMenuBar::selectAll, this, &SieveEditorWidget::selectAll);
        connect(menuBar, &SieveEditorMenuBar::gotoLine, this, &SieveEditorWidget::goToLine);
        connect(menuBar, &SieveEditorMenuBar::comment, this, &SieveEditorWidget::comment);
        connect(menuBar, &SieveEditorMenuBar::uncomment, this, &SieveEditorWidget::uncomment);
        connect(menuBar, &SieveEditorMenuBar::zoomIn, this, &SieveEditorWidget::zoomIn);
        connect(menuBar, &SieveEditorMenuBar::zoomOut, this, &SieveEditorWidget::zoomOut);
        connect(menuBar, &SieveEditorMenuBar::zoomReset, this, &SieveEditorWidget::zoomReset);
        connect(menuBar, &SieveEditorMenuBar::debugSieveScript, this, &SieveEditorWidget::debugSieveScript);
        connect(menuBar, &SieveEditorMenuBar::wordWrap, this, &SieveEditorWidget::setWordWrap);
        connect(menuBar, &SieveEditorMenuBar::print, this, &SieveEditorWidget::print);
        connect(menuBar, &SieveEditorMenuBar::printPreview, this, &SieveEditorWidget::printPreview);
        // The opposite direction: the text page's states reach the menu through this widget's own
        // signals, so other listeners can use them too.
        connect(this, &SieveEditorWidget::copyAvailable, menuBar, &SieveEditorMenuBar::slotCopyAvailable);
        connect(this, &SieveEditorWidget::redoAvailable, menuBar, &SieveEditorMenuBar::slotRedoAvailable);
        connect(this, &SieveEditorWidget::undoAvailable, menuBar, &SieveEditorMenuBar::slotUndoAvailable);
        menuBar->fileMenu()->addSeparator();
        // The same QAction objects as in the tool bar, so one setEnabled() call updates both
        // places.
        menuBar->fileMenu()->addAction(d->mSaveAs);
        menuBar->fileMenu()->addSeparator();
        menuBar->fileMenu()->addAction(shareAction);
        menuBar->toolsMenu()->addSeparator();
        menuBar->toolsMenu()->addAction(d->mCreateRulesGraphically);
        menuBar->toolsMenu()->addAction(d->mCheckSyntax);
        // Created without a parent; the layout gives it one here.
        layout->addWidget(menuBar);
    }
    layout->addWidget(toolBar);

    auto *nameLayout = new QHBoxLayout;
    nameLayout->addWidget(new QLabel(i18nc("@label:textbox", "Script name:"), this));
    d->mScriptName = new QLineEdit(this);
    d->mScriptName->setReadOnly(true);
    nameLayout->addWidget(d->mScriptName);
    layout->addLayout(nameLayout);

    d->mStackedWidget = new QStackedWidget;
    d->mTextModeWidget = new SieveEditorTextModeWidget(this);
    connect(sendalMenu, &SieveSendalMenuWidget::shareError, d->mTextModeWidget, &SieveEditorTextModeWidget::slotShareError);
    connect(sendalMenu, &SieveSendalMenuWidget::shareSuccess, d->mTextModeWidget, &SieveEditorTextModeWidget::slotShareSuccess);
    connect(d->mTextModeWidget, &SieveEditorTextModeWidget::valueChanged, this, [this]() {
        d->pageChanged();
    });
    if (menuBar) {
        menuBar->setTextModeWidget(d->mTextModeWidget);
    }
    // Added first, so it gets index 0; the graphical page follows with index 1. changeEditorMode()
    // depends on this order.
    d->mStackedWidget->addWidget(d->mTextModeWidget);

    d->mGraphicalModeWidget = new SieveEditorGraphicalModeWidget;
    connect(d->mGraphicalModeWidget, &SieveEditorGraphicalModeWidget::valueChanged, this, [this]() {
        d->pageChanged();
    });
    d->mStackedWidget->addWidget(d->mGraphicalModeWidget);
    layout->addWidget(d->mStackedWidget);

    // Both pages report through pageEnablesOk() with their own mode, which lets it tell the shown
    // page from the hidden one.
    connect(d->mTextModeWidget, &SieveEditorTextModeWidget::enableButtonOk, this, [this](bool enabled) {
        d->pageEnablesOk(TextMode, enabled);
    });
    connect(d->mGraphicalModeWidget, &SieveEditorGraphicalModeWidget::enableButtonOk, this, [this](bool enabled) {
        d->pageEnablesOk(GraphicalMode, enabled);
    });
    connect(d->mGraphicalModeWidget, &SieveEditorGraphicalModeWidget::switchTextMode, this, [this](const QString &script) {
        d->changeEditorMode(TextMode);
        d->replaceText(script);
    });
    // The user accepted the switch in the warning. switchEditorMode() has already loaded the
    // rules, so only the page changes, and the load errors become mLostParts.
    connect(d->mTextModeWidget, &SieveEditorTextModeWidget::switchToGraphicalMode, this, [this]() {
        d->mTextModeWidget->hideEditorWarning();
        d->changeEditorMode(GraphicalMode);
    });
    connect(d->mTextModeWidget, &SieveEditorTextModeWidget::undoAvailable, this, &SieveEditorWidget::undoAvailable);
    connect(d->mTextModeWidget, &SieveEditorTextModeWidget::redoAvailable, this, &SieveEditorWidget::redoAvailable);
    connect(d->mTextModeWidget, &SieveEditorTextModeWidget::copyAvailable, this, &SieveEditorWidget::copyAvailable);
    connect(d->mTextModeWidget, &SieveEditorTextModeWidget::sieveEditorTabCurrentChanged, this, &SieveEditorWidget::sieveEditorTabCurrentChanged);

    // Sets the first label here, since changeEditorMode() returns early for the mode the widget
    // starts in.
    d->updateModeActionText();
}

// The private object is a member and would be freed before the QWidget destructor deletes the
// child pages, while the lambdas connected to those pages still use it. Deleting the stack takes
// both pages with it.
SieveEditorWidget::~SieveEditorWidget()
{
    // The pages go first, while the state their last signals reach still exists.
    delete d->mStackedWidget;
}

void SieveEditorWidget::setScript(const QString &script, bool clearUndoRedo)
{
    d->mTextModeWidget->setScript(script, clearUndoRedo);
    // Reads the text back instead of storing the argument, so the baseline has the form that
    // script() returns in text mode. The modified flag is not reset here.
    d->mOriginalScript = d->mTextModeWidget->currentScript();
}

// In graphical mode, unedited rules yield the text itself, including parts they could not hold.
// From the first real edit on, the result is the rules' composition.
QString SieveEditorWidget::script() const
{
    if (d->mMode == GraphicalMode && !d->textKept()) {
        return d->mGraphicalModeWidget->currentScript();
    }
    return d->mTextModeWidget->currentScript();
}

QString SieveEditorWidget::originalScript() const
{
    return d->mOriginalScript;
}

// Takes what script() yields now, so after graphical edits the baseline is the composition. The
// modified flag and the snapshots stay as they are.
void SieveEditorWidget::updateOriginalScript()
{
    d->mOriginalScript = script();
}

// True exactly when script() returns the rules' composition and the load behind it had left
// something out. Unedited rules lose nothing, because the text is returned in their place.
bool SieveEditorWidget::scriptLosesParts() const
{
    return d->mMode == GraphicalMode && !d->mLostParts.isEmpty() && !d->textKept();
}

QString SieveEditorWidget::lostParts() const
{
    return scriptLosesParts() ? d->mLostParts : QString();
}

void SieveEditorWidget::setScriptName(const QString &name)
{
    d->mScriptName->setText(name);
}

bool SieveEditorWidget::isModified() const
{
    return d->mModified;
}

// Emits valueChanged() with the new state, but only if it differs, so repeated calls cause no
// signals.
void SieveEditorWidget::setModified(bool modified)
{
    if (d->mModified == modified) {
        return;
    }
    d->mModified = modified;
    Q_EMIT valueChanged(modified);
}

SieveEditorWidget::EditorMode SieveEditorWidget::mode() const
{
    return d->mMode;
}

void SieveEditorWidget::insertText(const QString &text)
{
    if (d->mMode == TextMode) {
        d->mTextModeWidget->insertText(text);
    }
}

void SieveEditorWidget::setDebugScript(const QString &text)
{
    d->mTextModeWidget->setDebugScript(text);
}

void SieveEditorWidget::setSieveCapabilities(const QStringList &capabilities)
{
    // Both pages are told whichever is shown, so the hidden one is up to date at the next switch.
    d->mTextModeWidget->setSieveCapabilities(capabilities);
    d->mGraphicalModeWidget->setSieveCapabilities(capabilities);
}

void SieveEditorWidget::setSieveImapAccountSettings(const ZSieveCore::SieveImapAccountSettings &settings)
{
    d->mGraphicalModeWidget->setSieveImapAccountSettings(settings);
    d->mTextModeWidget->setSieveImapAccountSettings(settings);
}

void SieveEditorWidget::setListOfIncludeFile(const QStringList &listOfIncludeFile)
{
    d->mTextModeWidget->setListOfIncludeFile(listOfIncludeFile);
    d->mGraphicalModeWidget->setListOfIncludeFile(listOfIncludeFile);
}

void SieveEditorWidget::setTextAutoGenerateManager(ScribaAutoGenerate::TextAutoGenerateManager *manager)
{
    d->mTextModeWidget->setTextAutoGenerateManager(manager);
}

void SieveEditorWidget::slotCheckSyntax()
{
    if (d->mMode != TextMode) {
        return;
    }
    // Disabled before the signal, so a slot that answers at once through resultDone() leaves the
    // action enabled; the other way round it would end up disabled. Whoever handles checkSyntax()
    // has to call resultDone() when finished.
    d->mCheckSyntax->setEnabled(false);
    Q_EMIT checkSyntax();
}

void SieveEditorWidget::resultDone()
{
    d->mCheckSyntax->setEnabled(true);
}

void SieveEditorWidget::addOkMessage(const QString &message)
{
    d->appendColoredMessage(message, Qt::darkGreen);
}

void SieveEditorWidget::addFailedMessage(const QString &message)
{
    d->appendColoredMessage(message, Qt::darkRed);
}

void SieveEditorWidget::addNormalMessage(const QString &message)
{
    // The colour is looked up when the message is added; messages already shown keep theirs if the
    // palette changes later.
    d->appendColoredMessage(message, palette().color(QPalette::WindowText));
}

// The editing operations belong to the text; the rules have none of them.
#define ZSIEVE_TEXT_MODE_ONLY(operation)                                                                                                                      \
    void SieveEditorWidget::operation()                                                                                                                        \
    {                                                                                                                                                          \
        if (d->mMode == TextMode) {                                                                                                                            \
            d->mTextModeWidget->operation();                                                                                                                   \
        }                                                                                                                                                      \
    }
// Each line defines a method that forwards to the text page's method of the same name, so the name
// has to exist in both classes. In graphical mode the call does nothing.
ZSIEVE_TEXT_MODE_ONLY(find)
ZSIEVE_TEXT_MODE_ONLY(replace)
ZSIEVE_TEXT_MODE_ONLY(undo)
ZSIEVE_TEXT_MODE_ONLY(redo)
ZSIEVE_TEXT_MODE_ONLY(paste)
ZSIEVE_TEXT_MODE_ONLY(copy)
ZSIEVE_TEXT_MODE_ONLY(cut)
ZSIEVE_TEXT_MODE_ONLY(selectAll)
ZSIEVE_TEXT_MODE_ONLY(goToLine)
ZSIEVE_TEXT_MODE_ONLY(comment)
ZSIEVE_TEXT_MODE_ONLY(uncomment)
ZSIEVE_TEXT_MODE_ONLY(zoomIn)
ZSIEVE_TEXT_MODE_ONLY(zoomOut)
ZSIEVE_TEXT_MODE_ONLY(zoomReset)
ZSIEVE_TEXT_MODE_ONLY(debugSieveScript)
ZSIEVE_TEXT_MODE_ONLY(checkSpelling)
ZSIEVE_TEXT_MODE_ONLY(reverseCase)
ZSIEVE_TEXT_MODE_ONLY(lowerCase)
ZSIEVE_TEXT_MODE_ONLY(upperCase)
ZSIEVE_TEXT_MODE_ONLY(sentenceCase)
#undef ZSIEVE_TEXT_MODE_ONLY

void SieveEditorWidget::setWordWrap(bool state)
{
    // Written out because it passes an argument, which the macro cannot do; the rule is the same.
    if (d->mMode == TextMode) {
        d->mTextModeWidget->setWordWrap(state);
    }
}

void SieveEditorWidget::openBookmarkUrl(const QUrl &url)
{
    if (d->mMode == TextMode) {
        d->mTextModeWidget->openBookmarkUrl(url);
    }
}

void SieveEditorWidget::print()
{
    // The mode test is inside printKeepingModified(), so neither this nor the preview does
    // anything in graphical mode.
    d->printKeepingModified([this]() {
        d->mTextModeWidget->print();
    });
}

void SieveEditorWidget::printPreview()
{
    d->printKeepingModified([this]() {
        d->mTextModeWidget->printPreview();
    });
}

// False in graphical mode even if the hidden text has steps to undo, in line with undo(), which
// does nothing there. The queries below follow the same rule.
bool SieveEditorWidget::isUndoAvailable() const
{
    return d->mMode == TextMode && d->mTextModeWidget->isUndoAvailable();
}

bool SieveEditorWidget::isRedoAvailable() const
{
    return d->mMode == TextMode && d->mTextModeWidget->isRedoAvailable();
}

bool SieveEditorWidget::hasSelection() const
{
    return d->mMode == TextMode && d->mTextModeWidget->hasSelection();
}

bool SieveEditorWidget::isWordWrap() const
{
    return d->mMode == TextMode && d->mTextModeWidget->isWordWrap();
}

bool SieveEditorWidget::isTextEditor() const
{
    return d->mMode == TextMode && d->mTextModeWidget->isTextEditor();
}

bool SieveEditorWidget::printSupportEnabled() const
{
    return isTextEditor();
}

QString SieveEditorWidget::currentHelpTitle() const
{
    return d->mMode == TextMode ? d->mTextModeWidget->currentHelpTitle() : QString();
}

QUrl SieveEditorWidget::currentHelpUrl() const
{
    return d->mMode == TextMode ? d->mTextModeWidget->currentHelpUrl() : QUrl();
}

// Applies to both pages whatever the mode. The text page has its own read-only state; the
// graphical page is disabled as a whole, so it takes no input at all.
void SieveEditorWidget::setReadOnly(bool readOnly)
{
    d->mTextModeWidget->setReadOnly(readOnly);
    d->mGraphicalModeWidget->setDisabled(readOnly);
}

void SieveEditorWidget::slotSaveAs()
{
    // The cast gives both branches a common type: pointers to two different derived classes do not
    // convert to each other, but either converts to the base.
    SieveEditorAbstractWidget *page = d->mMode == TextMode ? static_cast<SieveEditorAbstractWidget *>(d->mTextModeWidget) : d->mGraphicalModeWidget;
    page->saveScriptAs(d->mScriptName->text());
}

void SieveEditorWidget::slotImport()
{
    if (d->mMode == TextMode) {
        d->mTextModeWidget->slotImport();
        return;
    }
    // The composition before and after the import shows whether it changed anything. If it did
    // not, the rules still come from the text and mLostParts still applies; if it did, clearing
    // mLostParts means switchToText() no longer asks and scriptLosesParts() turns false.
    const QString before = d->mGraphicalModeWidget->currentScript();
    d->mGraphicalModeWidget->slotImport();
    if (d->mGraphicalModeWidget->currentScript() != before) {
        // Rules of another script: what the earlier load lost no longer applies.
        d->mLostParts.clear();
    }
}

void SieveEditorWidget::slotCreateRulesGraphically()
{
    // The action is already disabled outside text mode; the test covers direct calls of the slot.
    if (d->mMode == TextMode) {
        d->mTextModeWidget->createRulesGraphically();
    }
}
}
