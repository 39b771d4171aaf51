#include "sievescriptlistbox.h"

#include "sieveeditorgraphicalmodewidgetabstract.h"
#include "sieveforeverypartwidget.h"
#include "sieveglobalvariablewidget.h"
#include "sieveincludewidget.h"
#include "sievescriptblockwidget.h"
#include "sievescriptdescriptiondialog.h"
#include "sievescriptpage.h"
#include "zinputdialog.h"
#include "zlocalizedstring.h"
#include "zmessagebox.h"
#include "zmodaldialog.h"
#include "zpopupmenu.h"
#include "zsieveui_debug.h"

#include <QCoreApplication>
#include <QCursor>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>
#include <QXmlStreamReader>

namespace ZSieveUi
{
SieveScriptListItem::SieveScriptListItem(const QString &name, QListWidget *list)
    : QListWidgetItem(name, list)
{
}

SieveScriptListItem::~SieveScriptListItem() = default;

QString SieveScriptListItem::description() const
{
    return mDescription;
}

void SieveScriptListItem::setDescription(const QString &description)
{
    mDescription = description;
}

SieveScriptPage *SieveScriptListItem::scriptPage() const
{
    return mScriptPage;
}

void SieveScriptListItem::setScriptPage(SieveScriptPage *page)
{
    mScriptPage = page;
}

QString SieveScriptListItem::appendScriptText(QStringList &requireModules) const
{
    QString script;
    if (!mDescription.trimmed().isEmpty()) {
        const QStringList lines = mDescription.split(QLatin1Char('\n'));
        for (const QString &line : lines) {
            script += line.isEmpty() ? QStringLiteral("\n") : QLatin1Char('#') + line + QLatin1Char('\n');
        }
    }
    if (mScriptPage) {
        mScriptPage->appendScriptText(script, requireModules);
    }
    return script;
}

SieveScriptListBox::SieveScriptListBox(const QString &title, QWidget *parent)
    : QGroupBox(title, parent)
    , mSieveListScript(new QListWidget(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("layout"));
    mSieveListScript->setObjectName(QStringLiteral("mSieveListScript"));
    mSieveListScript->setDragDropMode(QAbstractItemView::InternalMove);
    mSieveListScript->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(mSieveListScript);

    const auto buttonRow = [this, layout]() {
        auto *row = new QWidget(this);
        auto *rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins({});
        rowLayout->setSpacing(4);
        layout->addWidget(row);
        return rowLayout;
    };
    const auto makeButton = [this](QHBoxLayout *row, const char *icon, const QString &tip, const char *name, bool repeat) {
        auto *button = new QPushButton(this);
        button->setObjectName(QLatin1String(name));
        button->setIcon(QIcon::fromTheme(QLatin1String(icon)));
        button->setToolTip(tip);
        button->setAutoRepeat(repeat);
        const QSize hint = button->sizeHint();
        button->setMinimumSize(qRound(hint.width() * 1.2), qRound(hint.height() * 1.2));
        row->addWidget(button);
        return button;
    };
    QHBoxLayout *moves = buttonRow();
    mTop = makeButton(moves, "go-top", i18nc("Move selected filter to the top.", "Top"), "top", false);
    mUp = makeButton(moves, "go-up", i18nc("Move selected filter up.", "Up"), "up", true);
    mDown = makeButton(moves, "go-down", i18nc("Move selected filter down.", "Down"), "down", true);
    mBottom = makeButton(moves, "go-bottom", i18nc("Move selected filter to the bottom.", "Bottom"), "bottom", false);
    QHBoxLayout *edits = buttonRow();
    mNewScript = makeButton(edits, "document-new", i18n("New Script"), "new", false);
    mDeleteScript = makeButton(edits, "edit-delete", i18n("Delete Script"), "delete", false);
    mRenameScript = makeButton(edits, "edit-rename", i18n("Rename Script"), "rename", false);
    mDescriptionScript = makeButton(edits, "edit-comment", i18n("Edit Script Description"), "description", false);

    connect(mTop, &QPushButton::clicked, this, [this]() {
        moveCurrent(0);
    });
    connect(mUp, &QPushButton::clicked, this, [this]() {
        moveCurrent(mSieveListScript->currentRow() - 1);
    });
    connect(mDown, &QPushButton::clicked, this, [this]() {
        moveCurrent(mSieveListScript->currentRow() + 1);
    });
    connect(mBottom, &QPushButton::clicked, this, [this]() {
        moveCurrent(mSieveListScript->count() - 1);
    });
    connect(mNewScript, &QPushButton::clicked, this, &SieveScriptListBox::slotNew);
    connect(mDeleteScript, &QPushButton::clicked, this, &SieveScriptListBox::slotDelete);
    connect(mRenameScript, &QPushButton::clicked, this, &SieveScriptListBox::slotRename);
    connect(mDescriptionScript, &QPushButton::clicked, this, &SieveScriptListBox::slotDescription);

    connect(mSieveListScript, &QListWidget::itemSelectionChanged, this, &SieveScriptListBox::refreshButtons);
    connect(mSieveListScript, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        Q_EMIT activatePage(static_cast<SieveScriptListItem *>(item)->scriptPage());
    });
    connect(mSieveListScript, &QListWidget::itemDoubleClicked, this, &SieveScriptListBox::slotDescription);
    connect(mSieveListScript, &QListWidget::customContextMenuRequested, this, &SieveScriptListBox::slotContextMenu);
    refreshButtons();
}

SieveScriptListBox::~SieveScriptListBox() = default;

void SieveScriptListBox::setSieveEditorGraphicalModeWidget(SieveEditorGraphicalModeWidgetAbstract *graphicalModeWidget)
{
    mGraphicalModeWidget = graphicalModeWidget;
}

void SieveScriptListBox::refreshButtons()
{
    const int selected = mSieveListScript->selectedItems().count();
    const int row = mSieveListScript->currentRow();
    const int count = mSieveListScript->count();
    mDeleteScript->setEnabled(selected > 0);
    mRenameScript->setEnabled(selected == 1);
    mDescriptionScript->setEnabled(selected == 1);
    mDown->setEnabled(selected > 0 && row < count - 1);
    mBottom->setEnabled(selected > 0 && row < count - 1);
    mUp->setEnabled(selected > 0 && row != 0);
    mTop->setEnabled(selected > 0 && row != 0);
}

SieveScriptListItem *SieveScriptListBox::currentRule() const
{
    return static_cast<SieveScriptListItem *>(mSieveListScript->currentItem());
}

void SieveScriptListBox::moveCurrent(int row)
{
    const int current = mSieveListScript->currentRow();
    if (!currentRule() || row < 0 || row >= mSieveListScript->count() || row == current) {
        return;
    }
    QListWidgetItem *item = mSieveListScript->takeItem(current);
    mSieveListScript->insertItem(row, item);
    mSieveListScript->setCurrentItem(item);
    Q_EMIT valueChanged();
}

void SieveScriptListBox::slotNew()
{
    bool ok = false;
    const QString name = ZInputDialog::getText(this, i18n("New Script"), i18n("New script name:"), QLineEdit::Normal, QString(), &ok);
    if (ok && !name.trimmed().isEmpty()) {
        addScriptEntry(name, QString());
        Q_EMIT valueChanged();
    }
}

void SieveScriptListBox::slotDelete()
{
    SieveScriptListItem *item = currentRule();
    if (!item) {
        return;
    }
    const auto answer = ZMessageBox::warningTwoActions(this,
                                                       i18n("Do you want to delete \"%1\" script?", item->text()),
                                                       i18n("Delete Script"),
                                                       ZStandardGuiItem::del(),
                                                       ZStandardGuiItem::cancel(),
                                                       QString(),
                                                       ZMessageBox::Options(ZMessageBox::Notify) | ZMessageBox::Dangerous);
    if (answer != ZMessageBox::PrimaryAction) {
        return;
    }
    Q_EMIT removePage(item->scriptPage());
    delete item;
    Q_EMIT enableButtonOk(mSieveListScript->count() > 0);
    refreshButtons();
    Q_EMIT valueChanged();
}

void SieveScriptListBox::slotRename()
{
    SieveScriptListItem *item = currentRule();
    if (!item) {
        return;
    }
    bool ok = false;
    const QString name = ZInputDialog::getText(this, i18n("Rename Script"), i18n("New name for the script:"), QLineEdit::Normal, item->text(), &ok).trimmed();
    if (ok && !name.isEmpty()) {
        item->setText(name);
        Q_EMIT valueChanged();
    }
}

void SieveScriptListBox::slotDescription()
{
    SieveScriptListItem *item = currentRule();
    if (!item) {
        return;
    }
    QPointer<SieveScriptListBox> self(this);
    QPointer<SieveScriptDescriptionDialog> dialog = new SieveScriptDescriptionDialog(this);
    dialog->setDescription(item->description());
    const int result = ZModalDialog::exec(dialog);
    // The rule may have gone while the dialog ran; the list compares the pointer only.
    if (self && dialog && result == QDialog::Accepted && mSieveListScript->row(item) >= 0) {
        item->setDescription(dialog->description());
        Q_EMIT valueChanged();
    }
    delete dialog;
}

void SieveScriptListBox::slotContextMenu(const QPoint &pos)
{
    QMenu menu(this);
    menu.addAction(QIcon::fromTheme(QStringLiteral("document-new")), i18n("New Script"), this, &SieveScriptListBox::slotNew);
    if (mSieveListScript->itemAt(pos)) {
        menu.addAction(QIcon::fromTheme(QStringLiteral("edit-rename")), i18n("Rename Script"), this, &SieveScriptListBox::slotRename);
        menu.addSeparator();
        menu.addAction(QIcon::fromTheme(QStringLiteral("edit-comment")), i18n("Edit Script Description"), this, &SieveScriptListBox::slotDescription);
        menu.addSeparator();
        menu.addAction(QIcon::fromTheme(QStringLiteral("edit-delete")), i18n("Delete Script"), this, &SieveScriptListBox::slotDelete);
    }
    ZPopupMenu::exec(&menu, QCursor::pos());
}

SieveScriptPage *SieveScriptListBox::addScriptEntry(const QString &name, const QString &description)
{
    auto *item = new SieveScriptListItem(name, mSieveListScript);
    item->setDescription(description);
    auto *page = new SieveScriptPage(mGraphicalModeWidget);
    if (mGraphicalModeWidget) {
        page->setListOfIncludeFile(mGraphicalModeWidget->listOfIncludeFile());
    }
    item->setScriptPage(page);
    Q_EMIT addNewPage(page);
    Q_EMIT enableButtonOk(true);
    mSieveListScript->setCurrentItem(item);
    refreshButtons();
    return page;
}

QString SieveScriptListBox::nextDefaultName()
{
    return i18n("Script part %1", QString::number(mScriptNumber++));
}

QString SieveScriptListBox::composeRules(QStringList &requireModules)
{
    QString script;
    QStringList required;
    for (int i = 0; i < mSieveListScript->count(); ++i) {
        if (i > 0) {
            script += QLatin1String("\n\n");
        }
        auto *item = static_cast<SieveScriptListItem *>(mSieveListScript->item(i));
        script += QLatin1Char('#') + QStringLiteral("%1[%2]").arg(QStringLiteral(" rule:"), item->text()) + QLatin1Char('\n');
        script += item->appendScriptText(required);
    }
    if (!script.isEmpty()) {
        script += QLatin1Char('\n');
    }
    QSet<QString> seen;
    for (const QString &module : std::as_const(required)) {
        if (!seen.contains(module)) {
            seen.insert(module);
            requireModules.append(QStringLiteral("require \"%1\";").arg(module));
        }
    }
    return script;
}

namespace
{
// What the rows cannot hold inside a command, named here in a pass of its own, since each
// element reads its arguments its own way. Rows hold the comments between commands and beside
// a test, but an action keeps none of its own, nor does a row keep one inside a list of
// strings or between "not" and its test. The texts of reject, ereject and vacation are written
// as blocks of lines, which end in a line break: a quoted text would gain one.
// Every widget asks to be polished on the next turn of the event loop. A page is polished
// whole, its hidden widgets too, when it is first shown, so the requests of a page not shown
// are dropped: most rules of a long script are never looked at.
void dropPolishRequests(QWidget *page)
{
    if (!page || page->isVisible()) {
        return;
    }
    QCoreApplication::removePostedEvents(page, QEvent::PolishRequest);
    const QList<QWidget *> widgets = page->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        QCoreApplication::removePostedEvents(widget, QEvent::PolishRequest);
    }
}

void reportWhatArgumentsLose(const QString &doc, QString &error)
{
    struct Open {
        QString element;
        QString name;
        QString quotedText; // the last quoted string directly inside, for the text actions
        bool quoted = false;
    };
    static const QStringList textActions{QStringLiteral("reject"), QStringLiteral("ereject"), QStringLiteral("vacation")};
    const auto isTextAction = [](const Open &open) {
        return open.element == QLatin1String("action") && textActions.contains(open.name);
    };
    QList<Open> open;
    QXmlStreamReader reader(doc);
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::EndElement) {
            if (!open.isEmpty()) {
                const Open closed = open.takeLast();
                if (isTextAction(closed) && closed.quoted) {
                    error += i18n("The text of \"%1\" would gain a line break at its end: %2", closed.name, closed.quotedText) + QLatin1Char('\n');
                }
            }
            continue;
        }
        if (token != QXmlStreamReader::StartElement) {
            continue;
        }
        if (reader.name() == QLatin1String("str") && !open.isEmpty() && isTextAction(open.constLast())) {
            Open &action = open.last();
            action.quoted = reader.attributes().value(QLatin1String("type")) != QLatin1String("multiline");
            action.quotedText = reader.readElementText();
            continue;
        }
        if (reader.name() != QLatin1String("comment")) {
            open.append({reader.name().toString(), reader.attributes().value(QLatin1String("name")).toString(), QString(), false});
            continue;
        }
        const Open parent = open.isEmpty() ? Open() : open.constLast();
        const QString text = reader.readElementText();
        const bool kept = parent.element != QLatin1String("list") && parent.element != QLatin1String("action")
            && !(parent.element == QLatin1String("test") && parent.name == QLatin1String("not"));
        if (kept) {
            continue;
        }
        QString owner;
        for (auto it = open.crbegin(); it != open.crend() && owner.isEmpty(); ++it) {
            if (it->element == QLatin1String("action") || it->element == QLatin1String("test")) {
                owner = it->name;
            }
        }
        error += i18n("The comment inside the arguments of \"%1\" cannot be kept: %2", owner, text) + QLatin1Char('\n');
    }
}
}

void SieveScriptListBox::loadScript(const QString &doc, QString &error)
{
    mScriptNumber = 0;
    Q_EMIT enableButtonOk(false);
    while (mSieveListScript->count() > 0) {
        auto *item = static_cast<SieveScriptListItem *>(mSieveListScript->item(0));
        Q_EMIT removePage(item->scriptPage());
        delete item;
    }
    refreshButtons();
    reportWhatArgumentsLose(doc, error);
    QXmlStreamReader reader(doc);
    if (reader.readNextStartElement() && reader.name() == QLatin1String("script")) {
        readTopLevel(reader, nullptr, ReadNothing, error);
    }
    dropPolishRequestsOfLastPage();
}

void SieveScriptListBox::dropPolishRequestsOfLastPage()
{
    if (mSieveListScript->count() > 0) {
        dropPolishRequests(static_cast<SieveScriptListItem *>(mSieveListScript->item(mSieveListScript->count() - 1))->scriptPage());
    }
}

void SieveScriptListBox::readTopLevel(QXmlStreamReader &reader, SieveScriptPage *currentPage, TopLevelReadState state, QString &error)
{
    QString pendingName;
    QString pendingDescription;
    bool ifSeen = false;
    bool lastWasComment = false;
    // The statement just read while no line break has followed it: a comment then stands on
    // its line and belongs to it, not to the rule after it.
    QString statementOnLine;
    // The depth outside the foreverypart loop being read, -1 outside any: a page holds one loop
    // around one chain of blocks, so whatever else the loop holds has no place inside it.
    int loopOuterDepth = -1;
    const auto newPage = [&]() {
        if (loopOuterDepth >= 0) {
            error += i18n("\"%1\" inside \"foreverypart\" becomes a rule of its own, outside the loop.", statementOnLine) + QLatin1Char('\n');
        }
        // Until the event loop runs again, every widget built here leaves a posted event, and Qt
        // walks the whole queue of them for each widget deleted or layout request merged. Handed
        // out rule by rule (deferred deletions too, which the widgets' own parts schedule), the
        // queue stays short and a long script loads in time linear in its rules. The same holds
        // for timers: each item view of a combo box keeps a zero timer for its delayed layout,
        // and Qt walks the list of all timers to restart one; they run here too, the user's
        // input still waiting.
        dropPolishRequestsOfLastPage();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
        const QString name = pendingName.isEmpty() ? nextDefaultName() : pendingName;
        currentPage = addScriptEntry(name, pendingDescription);
        pendingName.clear();
    };
    // Actions start a rule of their own after a block; otherwise they join the current rule.
    const auto pageForAction = [&]() {
        const bool made = !currentPage || state == ReadIf || state == ReadElsif || state == ReadElse;
        if (made) {
            newPage();
        }
        return made;
    };
    const auto reportDropped = [&error](const QString &what) {
        error += i18n("\"%1\" cannot be shown as rules and is left out.", what) + QLatin1Char('\n');
    };
    // The comments before a statement that joins the current rule: they describe no rule, so
    // they go with the statement where a row can hold them, and are reported where none can.
    const auto takeComment = [&]() {
        QString comment = pendingDescription;
        pendingDescription.clear();
        while (comment.endsWith(QLatin1Char('\n'))) {
            comment.chop(1);
        }
        return comment;
    };
    const auto reportComment = [&](const QString &statement) {
        const QString comment = takeComment();
        if (!comment.trimmed().isEmpty()) {
            error += i18n("The comment before \"%1\" cannot be kept: %2", statement, comment) + QLatin1Char('\n');
        }
    };
    // Elements that are entered rather than consumed: their children follow in this loop.
    int depth = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::EndElement) {
            if (depth == 0) {
                break;
            }
            --depth;
            if (depth == loopOuterDepth) {
                // What follows the loop joins no rule inside it.
                loopOuterDepth = -1;
                currentPage = nullptr;
            }
            continue;
        }
        if (token != QXmlStreamReader::StartElement) {
            continue;
        }
        const QString tagName = reader.name().toString();
        const QString name = reader.attributes().value(QLatin1String("name")).toString();
        if (tagName == QLatin1String("crlf")) {
            if (lastWasComment) {
                pendingDescription += QLatin1Char('\n');
            }
            statementOnLine.clear();
            reader.skipCurrentElement();
            continue;
        }
        if (tagName == QLatin1String("comment")) {
            const QString comment = reader.readElementText();
            if (!statementOnLine.isEmpty()) {
                // Behind a top-level action it joins that action's comment; nothing else has
                // a row to hold it.
                const bool kept = state == ReadAction && currentPage && currentPage->blockIfWidget()->appendCommentToLastAction(comment);
                if (!kept) {
                    error += i18n("The comment after \"%1\" cannot be kept: %2", statementOnLine, comment) + QLatin1Char('\n');
                }
                statementOnLine.clear();
                lastWasComment = false;
                continue;
            }
            lastWasComment = true;
            if (comment.contains(QLatin1String("SCRIPTNAME: "))) {
                pendingName = QString(comment).remove(QStringLiteral("SCRIPTNAME: "));
            } else if (comment.contains(QLatin1String(" rule:"))) {
                pendingName = QString(comment).remove(QStringLiteral(" rule:"));
                if (pendingName.startsWith(QLatin1Char('[')) && pendingName.endsWith(QLatin1Char(']'))) {
                    pendingName = pendingName.mid(1, pendingName.length() - 2);
                }
            } else {
                if (!pendingDescription.isEmpty()) {
                    pendingDescription += QLatin1Char('\n');
                }
                pendingDescription += comment;
            }
            continue;
        }
        if (tagName == QLatin1String("action") || tagName == QLatin1String("control")) {
            statementOnLine = name;
        }
        if (tagName == QLatin1String("action")) {
            lastWasComment = false;
            if (name.isEmpty()) {
                ++depth;
            } else if (name == QLatin1String("set") && state == ReadGlobal) {
                if (!currentPage || !currentPage->globalVariableWidget()) {
                    qCDebug(ZSIEVEUI_LOG) << " set not supported";
                    reportDropped(name);
                    ++depth;
                } else {
                    const VariableElement element = currentPage->globalVariableWidget()->loadSetVariable(reader, error);
                    if (!element.variableName.isEmpty()) {
                        qCDebug(ZSIEVEUI_LOG) << "It's not a global variable";
                        currentPage->blockIfWidget()->loadSetAction(element, takeComment());
                        state = ReadAction;
                    }
                }
            } else if (name == QLatin1String("global") || name == QLatin1String("include")) {
                const bool global = name == QLatin1String("global");
                // A rule writes its includes before its actions: an include after an action
                // keeps its place only in a rule of its own.
                if (!global && state == ReadAction) {
                    newPage();
                    pendingDescription.clear();
                } else if (pageForAction()) {
                    pendingDescription.clear();
                } else {
                    reportComment(name);
                }
                if (global && currentPage->globalVariableWidget()) {
                    currentPage->globalVariableWidget()->loadScript(reader, error);
                } else if (!global && currentPage->includeWidget()) {
                    currentPage->includeWidget()->loadScript(reader, error);
                } else {
                    qCDebug(ZSIEVEUI_LOG) << (global ? " globalVariable not supported" : " include not supported");
                    reportDropped(name);
                    reader.skipCurrentElement();
                }
                state = global ? ReadGlobal : ReadInclude;
            } else {
                const QString comment = pageForAction() ? QString() : takeComment();
                pendingDescription.clear();
                currentPage->blockIfWidget()->loadScript(reader, true, error, comment);
                state = ReadAction;
            }
            continue;
        }
        if (tagName == QLatin1String("control")) {
            lastWasComment = false;
            SieveScriptPage *page = state == ReadAction ? nullptr : currentPage;
            if (name.isEmpty()) {
                currentPage = page;
                ++depth;
            } else if (name == QLatin1String("if")) {
                currentPage = page;
                if (!page || ifSeen) {
                    newPage();
                } else {
                    reportComment(name);
                }
                pendingDescription.clear();
                currentPage->blockIfWidget()->loadScript(reader, false, error);
                ifSeen = true;
                state = ReadIf;
            } else if (name == QLatin1String("elsif") || name == QLatin1String("else")) {
                const bool isElse = name == QLatin1String("else");
                if (!page) {
                    qCDebug(ZSIEVEUI_LOG) << " script is not correct missing if block";
                    newPage();
                    // The description went to this rule; kept pending it would describe the next too.
                    pendingDescription.clear();
                } else {
                    currentPage = page;
                    if (!pendingDescription.isEmpty()) {
                        // Rule descriptions only stand before a rule; this comment would end up
                        // describing the next one.
                        error += i18n("The comment before an \"%1\" block cannot be kept: %2", name, pendingDescription) + QLatin1Char('\n');
                        pendingDescription.clear();
                    }
                }
                currentPage->addBlock(isElse ? SieveWidgetPageAbstract::ElseBlockPage : SieveWidgetPageAbstract::ElsifBlockPage)
                    ->loadScript(reader, false, error);
                if (isElse) {
                    currentPage = nullptr;
                }
                state = isElse ? ReadElse : ReadElsif;
            } else if (name == QLatin1String("require")) {
                // The rules write the require lines their rows need. Encoded characters change
                // what the strings mean, and no row asks for them: without them, "${hex:..}"
                // would be kept as plain text.
                int level = 0;
                while (!reader.atEnd() && level >= 0) {
                    const QXmlStreamReader::TokenType inner = reader.readNext();
                    if (inner == QXmlStreamReader::StartElement) {
                        ++level;
                        if (reader.name() == QLatin1String("str") && reader.readElementText() == QLatin1String("encoded-character")) {
                            reportDropped(QStringLiteral("encoded-character"));
                        }
                        if (reader.isEndElement()) {
                            --level;
                        }
                    } else if (inner == QXmlStreamReader::EndElement) {
                        --level;
                    }
                }
                currentPage = page;
            } else if (name == QLatin1String("foreverypart")) {
                // Always a rule of its own: its page writes the loop around all its tabs, so
                // an earlier block or action would move into the loop.
                newPage();
                pendingDescription.clear();
                ifSeen = false;
                if (currentPage->forEveryPartWidget()) {
                    currentPage->forEveryPartWidget()->loadScript(reader, error);
                    if (loopOuterDepth < 0) {
                        loopOuterDepth = depth;
                    }
                    // The loop's settings are read; its block, or what follows the name, is
                    // read here as top-level content.
                    depth += reader.isStartElement() && reader.name() == QLatin1String("block") ? 2 : 1;
                } else {
                    error += i18n("forEveryPart is not supported by your server") + QLatin1Char('\n');
                    ++depth;
                }
                state = ReadForEveryPart;
            } else {
                qCDebug(ZSIEVEUI_LOG) << " unknown controlType :" << name;
                reportDropped(name);
                currentPage = page;
                ++depth;
            }
            continue;
        }
        qCDebug(ZSIEVEUI_LOG) << " unknown tagname" << tagName;
        ++depth;
    }
    // A description only stands before a rule; comments after the last one have no place.
    if (!pendingDescription.isEmpty()) {
        error += i18n("The comment after the last rule cannot be kept: %1", pendingDescription) + QLatin1Char('\n');
    }
}
}
