/*
 * Fills action rows from the script's XML and turns them back into Sieve text. The lister walks
 * the reader through a block, provides a row for each named action and hands the reader to that
 * row, which finds the element by keyword and lets it read its own parameters. Comments met on the
 * way are collected for the action that follows them. Writing goes the same way, from lister to
 * row to selected element, and a row without a selection writes nothing.
 */
#include "sieveactionwidgetlister.h"

#include "actions/sieveactionsetvariable.h"
#include "scripttextutil.h"
#include "sieveaction.h"
#include "sieveeditorgraphicalmodewidgetabstract.h"
#include "sieveelementlists.h"
#include "zlocalizedstring.h"
#include "zsieveui_debug.h"

#include <QPushButton>
#include <QXmlStreamReader>

namespace ZSieveUi
{
namespace
{
const int kMaximumActions = 8;

// A null widget counts as a server without capabilities. The extra name goes into a local copy, so
// the list kept by the widget is unchanged. The caller takes over the elements; SieveElementRow
// deletes them in its destructor.
QList<SieveCommonActionCondition *> offeredActions(SieveEditorGraphicalModeWidgetAbstract *graphicalModeWidget)
{
    QStringList capabilities = graphicalModeWidget ? graphicalModeWidget->sieveCapabilities() : QStringList();
    // Flag actions gated on "imapflags" are offered where the server lists "imap4flags".
    if (capabilities.contains(QLatin1String("imap4flags"))) {
        capabilities.append(QStringLiteral("imapflags"));
    }
    const QList<SieveAction *> actions = createOfferedActions(graphicalModeWidget, capabilities);
    // Copied pointer by pointer, because a list of derived pointers does not convert to a list of
    // base pointers.
    return {actions.cbegin(), actions.cend()};
}
}

SieveActionWidget::SieveActionWidget(SieveEditorGraphicalModeWidgetAbstract *graphicalModeWidget, QWidget *parent)
    : SieveElementRow(graphicalModeWidget, parent)
{
    buildRow(offeredActions(graphicalModeWidget), i18n("Please select an action."), ChangeOrder::ChangeFirst, false);
}

SieveActionWidget::~SieveActionWidget() = default;

void SieveActionWidget::appendScriptText(QString &script, QStringList &requireModules, bool atTopLevel, bool insideForEveryPart) const
{
    SieveCommonActionCondition *action = selectedElement();
    if (!action) {
        return;
    }
    appendRequiredExtensions(requireModules);
    // An action at top level gets no indent, one in a block gets one unit, and one in a block
    // inside a foreverypart loop gets two.
    QString indent = atTopLevel ? QString() : ScriptTextUtil::indentUnit();
    if (insideForEveryPart) {
        indent += ScriptTextUtil::indentUnit();
    }
    const QString comment = action->comment();
    if (!comment.trimmed().isEmpty()) {
        const QStringList lines = comment.split(QLatin1Char('\n'));
        for (const QString &line : lines) {
            // A hash comment ends with its line, so every line needs its own "#". Empty lines are
            // written bare: "a\n\nb" becomes "#a", an empty line and "#b".
            script += line.isEmpty() ? QStringLiteral("\n") : indent + QLatin1Char('#') + line + QLatin1Char('\n');
        }
    }
    script += indent + action->generateCode(paramWidget()) + QLatin1Char('\n');
}

void SieveActionWidget::selectAction(const QString &name, QXmlStreamReader &reader, const QString &comment, QString &error)
{
    const int index = indexOfName(name);
    if (index < 0) {
        // The row's selection stays as it was. The element is skipped there, so a loop over the
        // block can go on with the next one.
        reportUnsupported(QStringLiteral("Action "), name, reader, error);
        return;
    }
    // Selecting comes first, because it creates the parameter widget that the element then fills
    // from the reader.
    selectIndex(index);
    // The cast holds because offeredActions puts nothing but SieveAction objects into the row.
    auto *action = static_cast<SieveAction *>(selectedElement());
    action->setParamWidgetValue(reader, this, error);
    action->setComment(comment);
    // Has to run after loading, since it examines the code generated from the loaded values.
    reportGlobalNamespace(error);
}

void SieveActionWidget::selectSetAction(const VariableElement &variable)
{
    const int index = indexOfName(QStringLiteral("set"));
    if (index < 0) {
        return;
    }
    selectIndex(index);
    if (auto *setAction = qobject_cast<SieveActionSetVariable *>(selectedElement())) {
        setAction->setLocalVariable(this, variable);
    }
}

bool SieveActionWidget::actionSelected() const
{
    return selectedElement() != nullptr;
}

void SieveActionWidget::elementActivated(SieveCommonActionCondition *element)
{
    // Nothing runs after "stop", so the row offers no action after it.
    setAddEnabled(!element || element->name() != QLatin1String("stop"));
}

SieveActionWidgetLister::SieveActionWidgetLister(SieveEditorGraphicalModeWidgetAbstract *graphicalModeWidget, QWidget *parent)
    : SieveRowLister(kMaximumActions, parent)
    , mGraphicalModeWidget(graphicalModeWidget)
{
    // Runs once mGraphicalModeWidget is set, which createRow reads. A virtual call made from the
    // base constructor would not reach the createRow of this class.
    initializeRows();
}

SieveActionWidgetLister::~SieveActionWidgetLister() = default;

void SieveActionWidgetLister::appendScriptText(QString &script, QStringList &requireModules, bool atTopLevel, bool insideForEveryPart) const
{
    const QList<QWidget *> rows = widgets();
    for (QWidget *row : rows) {
        static_cast<SieveActionWidget *>(row)->appendScriptText(script, requireModules, atTopLevel, insideForEveryPart);
    }
}

void SieveActionWidgetLister::loadScript(QXmlStreamReader &reader, bool topLevelAction, QString &error, const QString &topLevelComment)
{
    const auto hasName = [&reader]() {
        return reader.attributes().hasAttribute(QLatin1String("name"));
    };
    const auto nameOf = [&reader]() {
        return reader.attributes().value(QLatin1String("name")).toString();
    };
    if (topLevelAction) {
        if (reader.name() == QLatin1String("action") && hasName()) {
            freeLastRow()->selectAction(nameOf(), reader, topLevelComment, error);
        } else if (reader.name() == QLatin1String("action")) {
            qCDebug(ZSIEVEUI_LOG) << " SieveActionWidgetLister::loadScript don't have name attribute " << reader.name();
        } else {
            qCDebug(ZSIEVEUI_LOG) << " SieveActionWidgetLister::loadScript Unknown tag name " << reader.name();
        }
        return;
    }
    QString comment;
    bool firstAction = true;
    // Stays true over several crlf elements in a row, so each adds a line break to the comment. An
    // action sets it back to false, and line breaks between actions are then ignored.
    bool commentCameLast = false;
    while (reader.readNextStartElement()) {
        const QStringView tagName = reader.name();
        if (tagName == QLatin1String("comment")) {
            // Two adjacent comments "a" and "b" give "a\nb". With one crlf between them the text
            // grows to "a\n", then "a\n\n" and ends as "a\n\nb", which keeps an empty line between
            // the two.
            if (!comment.isEmpty()) {
                comment += QLatin1Char('\n');
            }
            comment += reader.readElementText();
            commentCameLast = true;
        } else if (tagName == QLatin1String("crlf")) {
            if (commentCameLast) {
                comment += QLatin1Char('\n');
            }
            reader.skipCurrentElement();
        } else if (tagName == QLatin1String("action") || tagName == QLatin1String("control")) {
            if (hasName()) {
                const QString name = nameOf();
                // Only the message is added here. The element still goes to selectAction below
                // like any other keyword, so it takes up a row.
                if (tagName == QLatin1String("control") && name == QLatin1String("if")) {
                    qCDebug(ZSIEVEUI_LOG) << "We found an loop if in a loop if. Not supported";
                    error += i18n("We detected a loop if in a loop if. It's not supported") + QLatin1Char('\n');
                }
                // The first action fills the row the lister already has; each later one gets a new
                // row at the end. Three actions therefore add two rows.
                if (!firstAction) {
                    addWidgetAfterThisWidget(widgets().constLast(), nullptr);
                }
                static_cast<SieveActionWidget *>(widgets().constLast())->selectAction(name, reader, comment, error);
                // Cleared so that the next action does not receive the same comment again.
                comment.clear();
                firstAction = false;
            } else {
                qCDebug(ZSIEVEUI_LOG) << " SieveActionWidgetLister::loadScript don't have name attribute " << tagName;
                reader.skipCurrentElement();
            }
            commentCameLast = false;
        } else {
            qCDebug(ZSIEVEUI_LOG) << " SieveActionWidgetLister::loadScript unknown tagName " << tagName;
            // Skipped whole, so that the reader stays within the block.
            reader.skipCurrentElement();
        }
    }
    // No row follows a comment after the last action: it goes with that action.
    while (comment.endsWith(QLatin1Char('\n'))) {
        comment.chop(1);
    }
    // When firstAction is still true no action was loaded, and the comment is not tried on the
    // leftover row. Attaching also fails if the last row has nothing selected, for example after
    // an unsupported action. Either way the text is reported, so it does not vanish silently.
    if (!comment.trimmed().isEmpty() && (firstAction || !appendCommentToLastAction(comment))) {
        error += i18n("The comment after the last action of a block cannot be kept: %1", comment.trimmed()) + QLatin1Char('\n');
    }
}

bool SieveActionWidgetLister::appendCommentToLastAction(const QString &comment)
{
    return !widgets().isEmpty() && static_cast<SieveActionWidget *>(widgets().constLast())->extendComment(QString(), comment);
}

void SieveActionWidgetLister::loadSetAction(const VariableElement &variable, const QString &comment)
{
    SieveActionWidget *row = freeLastRow();
    row->selectSetAction(variable);
    // Comes after the selection, since extendComment works on the selected element. The new text
    // goes before any comment the element already has.
    row->extendComment(comment, QString());
}

SieveListerRow *SieveActionWidgetLister::createRow(QWidget *parent)
{
    return new SieveActionWidget(mGraphicalModeWidget, parent);
}

// Relies on the lister holding at least one row, because constLast must not be called on an empty
// list.
SieveActionWidget *SieveActionWidgetLister::freeLastRow()
{
    auto *last = static_cast<SieveActionWidget *>(widgets().constLast());
    return static_cast<SieveActionWidget *>(rowForNextItem(last->actionSelected()));
}
}
