/*
 * Joins the rule list and a stack of rule pages into one editor, and moves scripts in and out of
 * it. The list creates and gives up pages and announces this by signals; the slots here mirror
 * each change in the stack. An import is parsed to a document first and then loaded through the
 * list, with whatever the rules cannot hold collected as error text and shown in the warning. Text
 * for the way back is composed by the list, with the require lines delivered separately.
 * Capabilities and include names are stored here for the rows to query.
 */
#include "sieveeditorgraphicalmodewidget.h"

#include "parsingutil.h"
#include "sieveeditorwarning.h"
#include "sievescriptlistbox.h"
#include "sievescriptpage.h"
#include "zguiitem.h"
#include "zlocalizedstring.h"
#include "zmessagebox.h"
#include "zsieveui_debug.h"
#include "zstateconfiggroup.h"

#include <QSplitter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace ZSieveUi
{
namespace
{
// Group and key under which the splitter sizes are stored; changing either loses the sizes users
// have saved.
const QString kConfigGroup = QStringLiteral("AutoCreateScriptDialog");
const QString kSplitterKey = QStringLiteral("mainSplitter");
}

SieveEditorGraphicalModeWidget::SieveEditorGraphicalModeWidget(QWidget *parent)
    : SieveEditorGraphicalModeWidgetAbstract(parent)
    , mSieveScriptListBox(new SieveScriptListBox(i18n("Sieve Script"), this))
    , mStackWidget(new QStackedWidget(this))
    , mSplitter(new QSplitter)
    , mSieveParsingWarning(new SieveEditorParsingMissingFeatureWarning(SieveEditorParsingMissingFeatureWarning::GraphicalMode, this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    mSplitter->setChildrenCollapsible(false);
    mSieveScriptListBox->setSieveEditorGraphicalModeWidget(this);
    connect(mSieveScriptListBox, &SieveScriptListBox::valueChanged, this, &SieveEditorGraphicalModeWidget::valueChanged);
    connect(mSieveScriptListBox, &SieveScriptListBox::addNewPage, this, &SieveEditorGraphicalModeWidget::slotAddScriptPage);
    connect(mSieveScriptListBox, &SieveScriptListBox::removePage, this, &SieveEditorGraphicalModeWidget::slotRemoveScriptPage);
    connect(mSieveScriptListBox, &SieveScriptListBox::activatePage, this, &SieveEditorGraphicalModeWidget::slotActivateScriptPage);
    connect(mSieveScriptListBox, &SieveScriptListBox::enableButtonOk, this, &SieveEditorGraphicalModeWidget::enableButtonOk);
    mSplitter->addWidget(mSieveScriptListBox);
    // The splitter was created without a parent; adding it to the layout makes it a child of this
    // widget.
    layout->addWidget(mSplitter);
    mSplitter->addWidget(mStackWidget);
    connect(mSieveParsingWarning, &SieveEditorParsingMissingFeatureWarning::switchToTextMode, this, &SieveEditorGraphicalModeWidget::slotSwitchToTextMode);
    layout->addWidget(mSieveParsingWarning);
    // Has to follow both addWidget calls on the splitter, because sizes are applied to its present
    // children in order: by default 100 for the list and 400 for the stack.
    readConfig();
}

SieveEditorGraphicalModeWidget::~SieveEditorGraphicalModeWidget()
{
    // The splitter is still alive here, since child widgets are deleted later by the base
    // destructor.
    writeConfig();
}

void SieveEditorGraphicalModeWidget::readConfig()
{
    mSplitter->setSizes(ZStateConfigGroup(kConfigGroup).readIntList(kSplitterKey, {100, 400}));
}

void SieveEditorGraphicalModeWidget::writeConfig()
{
    ZStateConfigGroup(kConfigGroup).writeIntList(kSplitterKey, mSplitter->sizes());
}

void SieveEditorGraphicalModeWidget::slotSwitchToTextMode()
{
    // Sends the script as it was imported and not the text of the rules, which would lack the
    // parts they could not hold.
    Q_EMIT switchTextMode(mImportedScript);
}

void SieveEditorGraphicalModeWidget::slotAddScriptPage(SieveScriptPage *page)
{
    mStackWidget->addWidget(page);
    // Switching the stack walks every page it holds; a load shows its last page once at the end.
    if (!mLoading) {
        mStackWidget->setCurrentWidget(page);
    }
    connect(page, &SieveScriptPage::valueChanged, this, &SieveEditorGraphicalModeWidget::valueChanged);
}

void SieveEditorGraphicalModeWidget::slotRemoveScriptPage(QWidget *page)
{
    mStackWidget->removeWidget(page);
    // removeWidget only takes the page out of the stack and leaves it alive, so it is deleted
    // here. The sender of removePage must not touch the page afterwards.
    delete page;
}

void SieveEditorGraphicalModeWidget::slotActivateScriptPage(QWidget *page)
{
    if (page) {
        mStackWidget->setCurrentWidget(page);
    }
}

QString SieveEditorGraphicalModeWidget::currentScript() const
{
    QStringList requireModules;
    QString script = mSieveScriptListBox->composeRules(requireModules);
    if (!requireModules.isEmpty()) {
        // With the require lines r1 and r2 the script begins "r1\nr2\n\n", followed by the rules.
        script.prepend(requireModules.join(QLatin1Char('\n')) + QLatin1String("\n\n"));
    }
    return script;
}

QString SieveEditorGraphicalModeWidget::scriptWithRequires(QStringList &requireModules) const
{
    return mSieveScriptListBox->composeRules(requireModules);
}

// A script that parses replaces the rules even when parts of it are unsupported, and the warning
// then offers text mode. One that does not parse never reaches loadScript, so the present rules
// stay and the user is asked whether to go on in text mode.
void SieveEditorGraphicalModeWidget::setImportScript(const QString &script)
{
    bool parsed = false;
    const QString doc = ZSieveCore::ParsingUtil::parseScript(script, parsed);
    // Hidden first, so that a warning from an earlier import does not outlast it.
    mSieveParsingWarning->animatedHide();
    if (parsed) {
        QString error;
        loadScript(doc, error);
        if (!error.isEmpty()) {
            // Kept for slotSwitchToTextMode, which may run much later, when the user clicks in the
            // warning.
            mImportedScript = script;
            mSieveParsingWarning->setErrors(script, error);
            mSieveParsingWarning->animatedShow();
        }
        return;
    }
    const auto answer = ZMessageBox::questionTwoActions(this,
                                                        i18n("Error during importing script. Do you want to switch to text mode?"),
                                                        QString(),
                                                        ZGuiItem(i18n("Switch to Text Mode")),
                                                        ZGuiItem(i18n("Do Not Switch"), QStringLiteral("dialog-cancel")),
                                                        QString(),
                                                        ZMessageBox::Notify);
    if (answer == ZMessageBox::PrimaryAction) {
        // Uses the argument, because mImportedScript is not set on this path and may hold an
        // earlier script.
        Q_EMIT switchTextMode(script);
    }
    qCDebug(ZSIEVEUI_LOG) << " cannot import script";
}

void SieveEditorGraphicalModeWidget::loadScript(const QString &doc, QString &error)
{
    // The rule list hands back every page of the earlier rules through removePage, so no
    // page of the earlier script stays in the stack, and none is freed twice.
    mLoading = true;
    mSieveScriptListBox->loadScript(doc, error);
    mLoading = false;
    // An empty stack has no page to show. With three pages, index 2 is chosen, the last one added.
    if (mStackWidget->count() > 0) {
        mStackWidget->setCurrentIndex(mStackWidget->count() - 1);
    }
}

// Set this before rules are loaded or added: each row takes its list of offered elements in its
// constructor and does not rebuild it when the capabilities change.
void SieveEditorGraphicalModeWidget::setSieveCapabilities(const QStringList &capabilities)
{
    mCapabilities = capabilities;
}

QStringList SieveEditorGraphicalModeWidget::sieveCapabilities()
{
    return mCapabilities;
}

void SieveEditorGraphicalModeWidget::setListOfIncludeFile(const QStringList &listOfIncludeFile)
{
    mListOfIncludeFile = listOfIncludeFile;
}

QStringList SieveEditorGraphicalModeWidget::listOfIncludeFile() const
{
    return mListOfIncludeFile;
}
}
