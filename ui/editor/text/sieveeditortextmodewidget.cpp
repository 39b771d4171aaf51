/*
 * Puts together the page on which a script is written as text: the editor and its bars in one tab,
 * help pages in further tabs, the template pane beside them and the result view below. Signals
 * from the text edit drive the page, and actions such as copy, zoom and find go to whichever tab
 * is in front. The rule dialogs start from the stored capabilities, include files and account
 * settings and write their script back into the text. Replacing the whole text is one undoable
 * edit, unless setScript() is told to clear the history.
 */
#include "sieveeditortextmodewidget.h"

#include "autocreatescriptdialog.h"
#include "parsingresultdialog.h"
#include "parsingutil.h"
#include "sieveeditorhelphtmlwidget.h"
#include "sieveeditortabwidget.h"
#include "sieveeditorwarning.h"
#include "sievefindbarsupport_p.h"
#include "sievescriptdebuggerdialog.h"
#include "sievetemplatewidget.h"
#include "sievetextedit.h"
#include "xmlprintingscriptbuilder.h"

#include <gotolinewidget.h>
#include <plaintexteditfindbar.h>
#include <plaintexteditorwidget.h>
#include <printtext.h>
#include <sendalmenumessagewidget.h>
#include <slidecontainer.h>
#include <texttospeechcontainerwidget.h>
#include <zlocalizedstring.h>
#include <zmessagebox.h>
#include <zmodaldialog.h>
#include <zsplittercollapserbutton.h>
#include <zstateconfiggroup.h>
#include <zwindowstatesaver.h>

#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSplitter>
#include <QTabBar>
#include <QTextBlock>
#include <QVBoxLayout>

namespace ZSieveUi
{
namespace
{
// The stored splitter sizes are found by this group and the two keys below: a changed name brings
// users back to the default sizes.
const QString configGroupName = QStringLiteral("SieveEditor");
const QString mainSplitterKey = QStringLiteral("mainSplitter");
const QString templateSplitterKey = QStringLiteral("templateSplitter");
// Used for both splitters. QSplitter shares out its space in proportion to the numbers: of 1000
// pixels the first part gets about 800 and the second about 200.
const QList<int> defaultSplitterSizes{400, 100};

// The Script XML form of a text, or nothing when the outside parser refuses it.
std::optional<QString> xmlForm(const QString &text)
{
    // What the builder gathered before a parse error is dropped, so callers get a complete form or
    // nothing.
    ZSieveCore::XMLPrintingScriptBuilder builder(2);
    if (!ZSieveCore::ParsingUtil::parseInto(text.toUtf8(), &builder)) {
        return std::nullopt;
    }
    return builder.result();
}
}

// Holds the page's widgets and the server context for the rule dialogs. The widgets belong to
// their Qt parents, so this object only points to them and deletes none.
class SieveEditorTextModeWidgetPrivate
{
public:
    explicit SieveEditorTextModeWidgetPrivate(SieveEditorTextModeWidget *qq)
        : q(qq)
    {
    }

    // Undo, redo, cut and paste ask this first: with a help page in front they must not change a
    // text the user does not see.
    bool editorTabCurrent() const
    {
        return tabWidget->currentWidget() == editorTabPage;
    }

    // Null while the editor tab is in front and also for a tab that is no help page, so callers
    // test the result.
    SieveEditorHelpHtmlWidget *currentHelpPage() const
    {
        return editorTabCurrent() ? nullptr : qobject_cast<SieveEditorHelpHtmlWidget *>(tabWidget->currentWidget());
    }

    // Runs on every change of the text, including those made by setScript() and by an import. A
    // document of blanks is not empty, so OK stays enabled for it.
    void emitTextChanged()
    {
        Q_EMIT q->valueChanged();
        Q_EMIT q->enableButtonOk(!textEdit->document()->isEmpty());
    }

    void moveToLine(int line);
    void editRule(const QString &selectedText);
    void insertRule();
    // The rule dialog, prepared with the page's server context.
    QPointer<AutoCreateScriptDialog> createRuleDialog();
    // The lines of requireModules the document does not contain yet, in their order.
    QStringList missingRequireLines(const QStringList &requireModules) const;
    void insertRuleAtCursor(AutoCreateScriptDialog *dialog);
    void replaceAllText(const QString &text);
    // Runs printing with the spell-checking marks switched off.
    template<typename Print>
    void withoutSpellMarks(Print print);

    SieveEditorTextModeWidget *const q;
    // Kept for rule dialogs created later; the text edit and the template pane are given the list
    // separately.
    QStringList capabilities;
    // Read when a rule dialog is created, so a dialog already open does not follow a change.
    QStringList includeFiles;
    SieveTextEdit *textEdit = nullptr;
    ScribaEditor::PlainTextEditorWidget *resultView = nullptr;
    ScribaEditor::PlainTextEditFindBar *findBar = nullptr;
    ScribaSpeech::TextToSpeechContainerWidget *speechBar = nullptr;
    QSplitter *mainSplitter = nullptr;
    QSplitter *templateSplitter = nullptr;
    SieveEditorWarning *editorWarning = nullptr;
    SieveEditorParsingMissingFeatureWarning *parseWarning = nullptr;
    SieveEditorTabWidget *tabWidget = nullptr;
    ScribaEditor::GotoLineWidget *goToLineBar = nullptr;
    ScribaWidgets::SlideContainer *goToLineSlide = nullptr;
    ScribaWidgets::SlideContainer *findSlide = nullptr;
    SieveTemplateWidget *templatePane = nullptr;
    // The page with the text edit and its bars. editorTabCurrent() compares with this pointer and
    // not with an index, so the answer does not depend on the order of the tabs.
    QWidget *editorTabPage = nullptr;
    MoskCommon::SendalMenuMessageWidget *shareMessage = nullptr;
};

// Creates the widgets, connects them and restores the splitter sizes. Some steps depend on earlier
// ones: the find bar takes the text edit it searches, and the splitters need their children before
// sizes and collapsing can be set.
SieveEditorTextModeWidget::SieveEditorTextModeWidget(QWidget *parent)
    : SieveEditorAbstractWidget(parent)
    , d(std::make_unique<SieveEditorTextModeWidgetPrivate>(this))
{
    d->shareMessage = new MoskCommon::SendalMenuMessageWidget(this);

    auto layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    d->mainSplitter = new QSplitter(Qt::Vertical, this);
    layout->addWidget(d->mainSplitter);
    // Has no parent yet; adding it to the main splitter further down gives it one.
    d->templateSplitter = new QSplitter(Qt::Horizontal);

    d->templatePane = new SieveTemplateWidget(i18n("Sieve Template:"), this);

    auto editorContainer = new QWidget(this);
    auto containerLayout = new QVBoxLayout;
    containerLayout->setContentsMargins({});
    d->editorTabPage = new QWidget(this);
    auto pageLayout = new QVBoxLayout(d->editorTabPage);
    pageLayout->setContentsMargins({});
    pageLayout->setSpacing(0);

    d->tabWidget = new SieveEditorTabWidget(this);
    connect(d->tabWidget, &QTabWidget::currentChanged, this, &SieveEditorTextModeWidget::sieveEditorTabCurrentChanged);
    // copyAvailable has two sources, the tab widget here and the text edit further down, because
    // text can be copied from either kind of tab.
    connect(d->tabWidget, &SieveEditorTabWidget::copyAvailable, this, &SieveEditorTextModeWidget::copyAvailable);

    d->speechBar = new ScribaSpeech::TextToSpeechContainerWidget(this);
    pageLayout->addWidget(d->speechBar);

    d->textEdit = new SieveTextEdit(this);
    pageLayout->addWidget(d->shareMessage);
    pageLayout->addWidget(d->textEdit);
    connect(d->textEdit, &SieveTextEdit::textChanged, this, [this] {
        d->emitTextChanged();
    });

    d->tabWidget->addTab(d->editorTabPage, i18n("Editor"));
    // The editor is the only tab so far, so there is nothing to switch between.
    d->tabWidget->tabBar()->hide();
    containerLayout->addWidget(d->tabWidget);

    connect(d->textEdit, &SieveTextEdit::openHelp, d->tabWidget, &SieveEditorTabWidget::slotAddHelpPage);
    connect(d->textEdit, &SieveTextEdit::say, d->speechBar, &ScribaSpeech::TextToSpeechContainerWidget::say);
    connect(d->textEdit, &SieveTextEdit::editRule, this, [this](const QString &selectedText) {
        d->editRule(selectedText);
    });
    connect(d->textEdit, &SieveTextEdit::insertRule, this, [this] {
        d->insertRule();
    });

    d->goToLineSlide = new ScribaWidgets::SlideContainer(this);
    d->goToLineBar = new ScribaEditor::GotoLineWidget(this);
    d->goToLineBar->hide();
    d->goToLineSlide->setContent(d->goToLineBar);
    pageLayout->addWidget(d->goToLineSlide);
    connect(d->goToLineBar, &ScribaEditor::GotoLineWidget::hideGotoLine, d->goToLineSlide, &ScribaWidgets::SlideContainer::slideOut);
    connect(d->goToLineBar, &ScribaEditor::GotoLineWidget::moveToLine, this, [this](int line) {
        d->moveToLine(line);
    });
    // Keeps the limit right while the bar is open and lines come and go; slotShowGoToLine() sets
    // it for a bar about to open.
    connect(d->textEdit, &SieveTextEdit::blockCountChanged, d->goToLineBar, &ScribaEditor::GotoLineWidget::setMaximumLineCount);
    connect(d->textEdit, &SieveTextEdit::goToLineRequested, this, &SieveEditorTextModeWidget::slotShowGoToLine);

    d->findSlide = new ScribaWidgets::SlideContainer(this);
    d->findBar = new ScribaEditor::PlainTextEditFindBar(d->textEdit, editorContainer);
    // The bar only announces that it was closed, and the slide container then moves it out of
    // view. If the bar hid itself, there would be nothing left to slide.
    d->findBar->setHideWhenClose(false);
    connect(d->findBar, &ScribaEditor::PlainTextEditFindBar::hideFindBar, d->findSlide, &ScribaWidgets::SlideContainer::slideOut);
    d->findSlide->setContent(d->findBar);
    pageLayout->addWidget(d->findSlide);

    d->editorWarning = new SieveEditorWarning(this);
    pageLayout->addWidget(d->editorWarning);
    // Created without a parent; the layout supplies one when the bar is added.
    d->parseWarning = new SieveEditorParsingMissingFeatureWarning(SieveEditorParsingMissingFeatureWarning::TextMode);
    connect(d->parseWarning, &SieveEditorParsingMissingFeatureWarning::switchToGraphicalMode, this, &SieveEditorTextModeWidget::switchToGraphicalMode);
    pageLayout->addWidget(d->parseWarning);

    editorContainer->setLayout(containerLayout);
    d->templateSplitter->addWidget(editorContainer);
    d->templateSplitter->addWidget(d->templatePane);
    // Index 0 is the editor side, which must already be in the splitter for the call to work. The
    // template pane can still be collapsed, which the button below is for.
    d->templateSplitter->setCollapsible(0, false);
    new ZSplitterCollapserButton(d->templatePane, d->templateSplitter);

    // insertPlainText() puts the template at the cursor, or in place of a selection.
    connect(d->templatePane, &SieveTemplateWidget::insertTemplate, d->textEdit, &SieveTextEdit::insertPlainText);
    connect(d->textEdit, &SieveTextEdit::findText, this, &SieveEditorTextModeWidget::find);
    connect(d->textEdit, &SieveTextEdit::replaceText, this, &SieveEditorTextModeWidget::replace);

    d->resultView = new ScribaEditor::PlainTextEditorWidget(this);
    d->resultView->editor()->setSearchSupport(false);
    // Read-only for the user; setDebugScript() still writes to it from code.
    d->resultView->setReadOnly(true);
    d->resultView->editor()->setPlaceholderText(i18n("Show result from \"check syntax\""));

    d->mainSplitter->addWidget(d->templateSplitter);
    d->mainSplitter->addWidget(d->resultView);
    d->mainSplitter->setChildrenCollapsible(false);

    connect(d->textEdit, &SieveTextEdit::undoAvailable, this, &SieveEditorTextModeWidget::undoAvailable);
    connect(d->textEdit, &SieveTextEdit::redoAvailable, this, &SieveEditorTextModeWidget::redoAvailable);
    connect(d->textEdit, &SieveTextEdit::copyAvailable, this, &SieveEditorTextModeWidget::copyAvailable);

    const ZStateConfigGroup group(configGroupName);
    // Sizes apply to the children a splitter has at that moment, so this comes after both have
    // been filled.
    d->mainSplitter->setSizes(group.readIntList(mainSplitterKey, defaultSplitterSizes));
    d->templateSplitter->setSizes(group.readIntList(templateSplitterKey, defaultSplitterSizes));

    d->textEdit->setFocus(Qt::OtherFocusReason);
}

// The child widgets are deleted by the QWidget base, after d is gone, while the lambda on
// textChanged uses d. Disconnecting with this as receiver and no method removes that lambda too,
// because this is its context object.
SieveEditorTextModeWidget::~SieveEditorTextModeWidget()
{
    // Tearing the document down must not look like an edit.
    disconnect(d->textEdit, &SieveTextEdit::textChanged, this, nullptr);
    // A splitter that was never laid out only has placeholder sizes: they must not replace
    // the user's.
    if (!d->mainSplitter->testAttribute(Qt::WA_WState_Created)) {
        return;
    }
    ZStateConfigGroup group(configGroupName);
    group.writeIntList(mainSplitterKey, d->mainSplitter->sizes());
    group.writeIntList(templateSplitterKey, d->templateSplitter->sizes());
}

QString SieveEditorTextModeWidget::currentScript() const
{
    return d->textEdit->toPlainText();
}

// An import is an undoable edit, so the user can get the overwritten text back.
void SieveEditorTextModeWidget::setImportScript(const QString &script)
{
    d->replaceAllText(script);
}

// setPlainText() starts a new undo history, so the earlier script cannot be brought back; the
// other branch adds one step to the existing history. Either way a changed text reaches
// emitTextChanged().
void SieveEditorTextModeWidget::setScript(const QString &script, bool clearUndoRedo)
{
    if (clearUndoRedo) {
        d->textEdit->setPlainText(script);
    } else {
        d->replaceAllText(script);
    }
}

QString SieveEditorTextModeWidget::script() const
{
    return d->textEdit->toPlainText();
}

void SieveEditorTextModeWidget::insertText(const QString &text)
{
    d->textEdit->insertPlainText(text);
}

// appendHtml() adds to what is there, so the old result has to be cleared first.
void SieveEditorTextModeWidget::setDebugScript(const QString &debug)
{
    d->resultView->editor()->clear();
    d->resultView->editor()->appendHtml(debug);
}

// The list goes to three places, and each must get it: the copy here serves the rule dialogs, the
// text edit and the template pane work with their own.
void SieveEditorTextModeWidget::setSieveCapabilities(const QStringList &capabilities)
{
    d->capabilities = capabilities;
    d->textEdit->setSieveCapabilities(capabilities);
    d->templatePane->setSieveCapabilities(capabilities);
}

QStringList SieveEditorTextModeWidget::sieveCapabilities() const
{
    return d->capabilities;
}

void SieveEditorTextModeWidget::setListOfIncludeFile(const QStringList &listOfIncludeFile)
{
    d->includeFiles = listOfIncludeFile;
}

void SieveEditorTextModeWidget::setTextAutoGenerateManager(ScribaAutoGenerate::TextAutoGenerateManager *manager)
{
    d->textEdit->setTextAutoGenerateManager(manager);
    d->templatePane->setTextAutoGenerateManager(manager);
}

void SieveEditorTextModeWidget::setReadOnly(bool readOnly)
{
    d->textEdit->setReadOnly(readOnly);
}

void SieveEditorTextModeWidget::showEditorWarning()
{
    d->editorWarning->animatedShow();
}

// Hides both warnings, so a caller need not know which one is showing.
void SieveEditorTextModeWidget::hideEditorWarning()
{
    d->editorWarning->animatedHide();
    d->parseWarning->animatedHide();
}

void SieveEditorTextModeWidget::showParsingEditorWarning()
{
    d->parseWarning->animatedShow();
}

// Does not show the warning; showParsingEditorWarning() does that.
void SieveEditorTextModeWidget::setParsingEditorWarningError(const QString &script, const QString &error)
{
    d->parseWarning->setErrors(script, error);
}

void SieveEditorTextModeWidget::undo()
{
    if (d->editorTabCurrent()) {
        d->textEdit->undo();
    }
}

void SieveEditorTextModeWidget::redo()
{
    if (d->editorTabCurrent()) {
        d->textEdit->redo();
    }
}

void SieveEditorTextModeWidget::paste()
{
    if (d->editorTabCurrent()) {
        d->textEdit->paste();
    }
}

void SieveEditorTextModeWidget::cut()
{
    if (d->editorTabCurrent()) {
        d->textEdit->cut();
    }
}

// Copying changes nothing, so unlike cut and paste it also works on a help page.
void SieveEditorTextModeWidget::copy()
{
    if (d->editorTabCurrent()) {
        d->textEdit->copy();
    } else if (auto page = d->currentHelpPage()) {
        page->copy();
    }
}

void SieveEditorTextModeWidget::selectAll()
{
    if (d->editorTabCurrent()) {
        d->textEdit->selectAll();
    } else if (auto page = d->currentHelpPage()) {
        page->selectAll();
    }
}

bool SieveEditorTextModeWidget::hasSelection() const
{
    if (d->editorTabCurrent()) {
        return d->textEdit->textCursor().hasSelection();
    }
    auto page = d->currentHelpPage();
    return page && page->hasSelection();
}

// False on a help page even if the text has something to undo, to match undo(), which does nothing
// there.
bool SieveEditorTextModeWidget::isUndoAvailable() const
{
    return d->editorTabCurrent() && d->textEdit->document()->isUndoAvailable();
}

bool SieveEditorTextModeWidget::isRedoAvailable() const
{
    return d->editorTabCurrent() && d->textEdit->document()->isRedoAvailable();
}

void SieveEditorTextModeWidget::zoomIn()
{
    if (d->editorTabCurrent()) {
        d->textEdit->zoomIn();
    } else if (auto page = d->currentHelpPage()) {
        page->zoomIn();
    }
}

void SieveEditorTextModeWidget::zoomOut()
{
    if (d->editorTabCurrent()) {
        d->textEdit->zoomOut();
    } else if (auto page = d->currentHelpPage()) {
        page->zoomOut();
    }
}

void SieveEditorTextModeWidget::zoomReset()
{
    if (d->editorTabCurrent()) {
        d->textEdit->slotZoomReset();
    } else if (auto page = d->currentHelpPage()) {
        page->zoomReset();
    }
}

// A help page brings its own search, since the find bar here is bound to the text edit.
void SieveEditorTextModeWidget::find()
{
    if (!d->editorTabCurrent()) {
        if (auto page = d->currentHelpPage()) {
            page->find();
        }
        return;
    }
    SieveFindBarSupport::openFind(d->textEdit, d->findBar, d->findSlide);
}

void SieveEditorTextModeWidget::replace()
{
    SieveFindBarSupport::openReplace(d->textEdit, d->findBar, d->findSlide);
}

// Restores the earlier setting instead of simply switching the check on, so a user who had it off
// keeps it off. The work must be done by the time print() returns, because the marks come back
// right after it.
template<typename Print>
void SieveEditorTextModeWidgetPrivate::withoutSpellMarks(Print print)
{
    const bool spellChecking = textEdit->checkSpellingEnabled();
    textEdit->setCheckSpellingEnabled(false);
    print();
    textEdit->setCheckSpellingEnabled(spellChecking);
}

void SieveEditorTextModeWidget::print()
{
    if (!d->editorTabCurrent()) {
        return;
    }
    d->withoutSpellMarks([this] {
        ScribaPrinting::print(d->textEdit->document(), nullptr);
    });
}

void SieveEditorTextModeWidget::printPreview()
{
    if (!d->editorTabCurrent()) {
        return;
    }
    // The preview renders the document while its event loop runs, and again when the page setup
    // changes. exec() returns only when the dialog closes, so the marks stay off for all these
    // renderings.
    d->withoutSpellMarks([this] {
        QPointer<QPrintPreviewDialog> dialog = new QPrintPreviewDialog(this);
        new ZWindowStateSaver(dialog, QStringLiteral("SieveEditorPrintPreviewDialog"));
        connect(dialog, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter *printer) {
            d->textEdit->document()->print(printer);
        });
        ZModalDialog::exec(dialog);
        delete dialog;
    });
}

bool SieveEditorTextModeWidget::isTextEditor() const
{
    return d->editorTabCurrent();
}

void SieveEditorTextModeWidget::comment()
{
    d->textEdit->comment();
}

void SieveEditorTextModeWidget::uncomment()
{
    d->textEdit->uncomment();
}

void SieveEditorTextModeWidget::upperCase()
{
    d->textEdit->upperCase();
}

void SieveEditorTextModeWidget::lowerCase()
{
    d->textEdit->lowerCase();
}

void SieveEditorTextModeWidget::sentenceCase()
{
    d->textEdit->sentenceCase();
}

void SieveEditorTextModeWidget::reverseCase()
{
    d->textEdit->reverseCase();
}

bool SieveEditorTextModeWidget::isWordWrap() const
{
    return d->textEdit->isWordWrap();
}

void SieveEditorTextModeWidget::setWordWrap(bool state)
{
    d->textEdit->setWordWrap(state);
}

void SieveEditorTextModeWidget::checkSpelling()
{
    d->textEdit->slotCheckSpelling();
}

void SieveEditorTextModeWidget::goToLine()
{
    slotShowGoToLine();
}

QString SieveEditorTextModeWidget::currentHelpTitle() const
{
    auto page = d->currentHelpPage();
    return page ? page->title() : QString();
}

QUrl SieveEditorTextModeWidget::currentHelpUrl() const
{
    auto page = d->currentHelpPage();
    return page ? page->url() : QUrl();
}

// Takes the same path as the help links of the text edit, so a bookmark opens as a help tab.
void SieveEditorTextModeWidget::openBookmarkUrl(const QUrl &url)
{
    d->tabWidget->slotAddHelpPage(url);
}

SieveEditorTabWidget *SieveEditorTextModeWidget::tabWidget() const
{
    return d->tabWidget;
}

void SieveEditorTextModeWidget::slotShowGoToLine()
{
    d->goToLineBar->setMaximumLineCount(d->textEdit->document()->blockCount());
    // The bar takes the focus as it shows; its own goToLine() would jump at once.
    d->goToLineSlide->slideIn();
}

void SieveEditorTextModeWidgetPrivate::moveToLine(int line)
{
    if (line <= 0) {
        return;
    }
    QTextCursor cursor = textEdit->textCursor();
    cursor.movePosition(QTextCursor::Start);
    // Laid-out lines: with word wrap on, wrapped lines count.
    cursor.movePosition(QTextCursor::Down, QTextCursor::MoveAnchor, line - 1);
    textEdit->setTextCursor(cursor);
    textEdit->setFocus(Qt::OtherFocusReason);
}

void SieveEditorTextModeWidget::slotShareError(const QString &message)
{
    d->shareMessage->slotShareError(message);
}

void SieveEditorTextModeWidget::slotShareSuccess(const QString &url)
{
    d->shareMessage->slotShareSuccess(url);
}

// Selects on a copy of the cursor, so the user never sees the selection. insertText() removes the
// selected text and puts in the new one as a single undo step; an empty text just clears the
// document.
void SieveEditorTextModeWidgetPrivate::replaceAllText(const QString &text)
{
    QTextCursor cursor = textEdit->textCursor();
    cursor.select(QTextCursor::Document);
    cursor.insertText(text);
}

// Made anew for each use, so it starts with the context as it is at that moment. The caller
// deletes it, and the QPointer tells whether the page, its parent, already has.
QPointer<AutoCreateScriptDialog> SieveEditorTextModeWidgetPrivate::createRuleDialog()
{
    QPointer<AutoCreateScriptDialog> dialog = new AutoCreateScriptDialog(q);
    dialog->setSieveCapabilities(capabilities);
    dialog->setSieveImapAccountSettings(q->sieveImapAccountSettings());
    dialog->setListOfIncludeFile(includeFiles);
    return dialog;
}

// Looks for each line as a plain substring and parses nothing. If the line is require "fileinto";
// then a text with require ["fileinto", "copy"]; does not contain it, and the line is reported as
// missing.
QStringList SieveEditorTextModeWidgetPrivate::missingRequireLines(const QStringList &requireModules) const
{
    const QString text = textEdit->toPlainText();
    QStringList missing;
    for (const QString &line : requireModules) {
        if (!text.contains(line)) {
            missing.append(line);
        }
    }
    return missing;
}

// The rules go in at the cursor or replace the selection, while require lines go to the top of the
// document, because Sieve accepts require only before other commands. script() fills
// requireModules while it delivers the rules.
void SieveEditorTextModeWidgetPrivate::insertRuleAtCursor(AutoCreateScriptDialog *dialog)
{
    QStringList requireModules;
    const QString script = dialog->script(requireModules);
    const QStringList missing = missingRequireLines(requireModules);
    textEdit->insertPlainText(script);
    if (!missing.isEmpty()) {
        // A cursor of its own on the same document, so the user's cursor is not moved to the top.
        QTextCursor cursor(textEdit->document());
        cursor.movePosition(QTextCursor::Start);
        cursor.insertText(missing.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    }
}

// Turns the selection into XML, loads that into the rule dialog and, on acceptance, puts the
// dialog's rules in its place. A selection that does not parse, such as half of an if block, is
// refused before a dialog is created.
void SieveEditorTextModeWidgetPrivate::editRule(const QString &selectedText)
{
    const std::optional<QString> xml = xmlForm(selectedText);
    if (!xml) {
        ZMessageBox::error(q, i18n("Selected text is not a full sieve script"), i18nc("@title:window", "Parsing error"));
        return;
    }
    QPointer<AutoCreateScriptDialog> dialog = createRuleDialog();
    // With this still empty after loading, the question below is skipped and the dialog opens at
    // once.
    QString error;
    dialog->loadScript(*xml, error);
    // Accepting replaces the selection by what the rows hold: say first what they lost.
    if (!error.isEmpty()
        && ZMessageBox::warningTwoActions(q,
                                          i18n("The rules cannot hold all of the selected text. This is lost when the rules replace it:\n\n%1\nEdit the "
                                               "rules anyway?",
                                               error.trimmed()),
                                          i18nc("@title:window", "Edit Rule"),
                                          ZGuiItem(i18nc("@action:button", "Edit Anyway")),
                                          ZStandardGuiItem::cancel())
            != ZMessageBox::PrimaryAction) {
        // The dialog exists but was never run, so this way out has to delete it as well.
        delete dialog;
        return;
    }
    if (ZModalDialog::exec(dialog) == QDialog::Accepted && dialog) {
        insertRuleAtCursor(dialog);
    }
    delete dialog;
}

// Like editRule() from the point where the dialog runs, but the dialog starts without rules, so
// there is nothing to parse or to warn about.
void SieveEditorTextModeWidgetPrivate::insertRule()
{
    QPointer<AutoCreateScriptDialog> dialog = createRuleDialog();
    if (ZModalDialog::exec(dialog) == QDialog::Accepted && dialog) {
        insertRuleAtCursor(dialog);
    }
    delete dialog;
}

// Adds the rules at the end of the script, wherever the cursor is, unlike insertRule(). The new
// text is put together first and set in one go, so a single undo takes back rules and require
// lines alike. A text "keep;" without a line end becomes the missing require lines, then "keep;"
// on its own line, then the rules.
void SieveEditorTextModeWidget::createRulesGraphically()
{
    QPointer<AutoCreateScriptDialog> dialog = d->createRuleDialog();
    if (ZModalDialog::exec(dialog) == QDialog::Accepted && dialog) {
        QStringList requireModules;
        const QString rules = dialog->script(requireModules);
        const QStringList missing = d->missingRequireLines(requireModules);
        QString text = d->textEdit->toPlainText();
        // A last line without its end (a comment, say) would swallow the first new line.
        if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n'))) {
            text += QLatin1Char('\n');
        }
        text += rules;
        if (!missing.isEmpty()) {
            text.prepend(missing.join(QLatin1Char('\n')) + QLatin1Char('\n'));
        }
        d->replaceAllText(text);
    }
    delete dialog;
}

// Only shows the XML and leaves the text alone; a script that does not parse gives a message in
// the same dialog.
void SieveEditorTextModeWidget::generateXml()
{
    const std::optional<QString> xml = xmlForm(d->textEdit->toPlainText());
    QPointer<ParsingResultDialog> dialog = new ParsingResultDialog(this);
    dialog->setParsingResult(xml ? *xml : i18n("Error during parsing"));
    ZModalDialog::exec(dialog);
    delete dialog;
}

// The debugger works on a copy of the text. Its script comes back only on acceptance, as one
// undoable edit.
void SieveEditorTextModeWidget::debugSieveScript()
{
    QPointer<SieveScriptDebuggerDialog> dialog = new SieveScriptDebuggerDialog(this);
    dialog->setScript(d->textEdit->toPlainText());
    if (ZModalDialog::exec(dialog) == QDialog::Accepted && dialog) {
        d->replaceAllText(dialog->script());
    }
    delete dialog;
}
}
