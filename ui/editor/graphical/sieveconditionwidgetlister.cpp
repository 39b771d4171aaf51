/*
 * Fills the condition rows of a block from the script's XML and writes them back as a separated
 * list of tests. The lister accepts either a single test or a test list, unwraps a "not" around a
 * test and passes the negation on as a flag, so the row selects the inner test by its keyword. The
 * reader is shared by lister, row and element, and each has to leave it where the next one expects
 * it. Comments between tests are held until a row accepts them.
 */
#include "sieveconditionwidgetlister.h"

#include "scripttextutil.h"
#include "sievecondition.h"
#include "sieveeditorgraphicalmodewidgetabstract.h"
#include "sieveelementlists.h"
#include "sievepagehelpers_p.h"
#include "zlocalizedstring.h"
#include "zsieveui_debug.h"

#include <QXmlStreamReader>

namespace ZSieveUi
{
namespace
{
const int kMaximumConditions = 8;

// Without a widget the capability list is empty. The returned elements belong to the row that
// passes them to buildRow.
QList<SieveCommonActionCondition *> offeredConditions(SieveEditorGraphicalModeWidgetAbstract *graphicalModeWidget)
{
    const QStringList capabilities = graphicalModeWidget ? graphicalModeWidget->sieveCapabilities() : QStringList();
    const QList<SieveCondition *> conditions = createOfferedConditions(graphicalModeWidget, capabilities);
    return {conditions.cbegin(), conditions.cend()};
}
}

SieveConditionWidget::SieveConditionWidget(SieveEditorGraphicalModeWidgetAbstract *graphicalModeWidget, QWidget *parent)
    : SieveElementRow(graphicalModeWidget, parent)
{
    // The last argument makes the row the parent of its comment dialog; action rows pass false,
    // and their dialog has no parent.
    buildRow(offeredConditions(graphicalModeWidget), i18n("Please select an condition."), ChangeOrder::RequestFirst, true);
}

SieveConditionWidget::~SieveConditionWidget() = default;

void SieveConditionWidget::appendScriptText(QString &script, QStringList &requireModules) const
{
    SieveCommonActionCondition *condition = selectedElement();
    if (!condition) {
        return;
    }
    appendRequiredExtensions(requireModules);
    script += condition->generateCode(paramWidget()) + QLatin1Char('\n');
}

void SieveConditionWidget::selectCondition(const QString &name, QXmlStreamReader &reader, bool notCondition, QString &error)
{
    const int index = indexOfName(name);
    if (index < 0) {
        reportUnsupported(QStringLiteral("Condition "), name, reader, error);
        return;
    }
    selectIndex(index);
    // The reader already stands on the inner test when notCondition is set, so the element learns
    // of the negation from the flag alone.
    static_cast<SieveCondition *>(selectedElement())->setParamWidgetValue(reader, this, notCondition, error);
    reportGlobalNamespace(error);
}

SieveConditionWidgetLister::SieveConditionWidgetLister(SieveEditorGraphicalModeWidgetAbstract *graphicalModeWidget, QWidget *parent)
    : SieveRowLister(kMaximumConditions, parent)
    , mGraphicalModeWidget(graphicalModeWidget)
{
    initializeRows();
}

SieveConditionWidgetLister::~SieveConditionWidgetLister() = default;

// Adds to count without resetting it, so a caller can sum over several calls.
void SieveConditionWidgetLister::appendScriptText(QString &script, int &count, QStringList &requireModules, bool insideForEveryPart) const
{
    bool first = true;
    const QList<QWidget *> rows = widgets();
    for (QWidget *row : rows) {
        // Each row writes into its own string, so a row without a selection shows up as empty text
        // and gets neither a separator nor a count. For the tests A and B with such a row between
        // them, the script receives "A\n, B\n" and count grows by 2.
        QString text;
        static_cast<SieveConditionWidget *>(row)->appendScriptText(text, requireModules);
        if (text.isEmpty()) {
            continue;
        }
        if (!first) {
            // The text of the test before ended its line, so the separator starts a new one and
            // the indent belongs in front of it.
            if (insideForEveryPart) {
                script += ScriptTextUtil::indentUnit();
            }
            script += QStringLiteral(", ");
        }
        script += text;
        first = false;
        ++count;
    }
}

void SieveConditionWidgetLister::loadScript(QXmlStreamReader &reader, bool singleTest, bool notCondition, QString &error)
{
    const auto lastRow = [this]() {
        return static_cast<SieveConditionWidget *>(widgets().constLast());
    };
    const auto nameOf = [&reader]() {
        return reader.attributes().value(QLatin1String("name")).toString();
    };
    if (singleTest) {
        // A line break or comment may stand between "not" and its test.
        if (notCondition && !PageHelpers::readNextElement(reader)) {
            // The "not" holds no test, so the row stays without a selection.
            return;
        }
        if (reader.attributes().hasAttribute(QLatin1String("name"))) {
            lastRow()->selectCondition(nameOf(), reader, notCondition, error);
        }
        if (notCondition) {
            // The condition is expected to leave the reader at the end of the inner test; this
            // passes the rest of the "not" around it.
            reader.skipCurrentElement();
        }
        return;
    }
    // Without a test list nothing is loaded and error stays as it is.
    if (!PageHelpers::findDescendant(reader, QLatin1String("testlist"))) {
        return;
    }
    bool loadedAny = false;
    // A comment between the tests goes with the test after it; the condition writes it behind
    // its own text. One after the last test goes with that test.
    QString pendingComment;
    while (reader.readNextStartElement()) {
        const QStringView tagName = reader.name();
        if (tagName == QLatin1String("test") && reader.attributes().hasAttribute(QLatin1String("name"))) {
            // The first test uses the existing row. Every later one gets a new row at the end,
            // which lastRow then returns.
            if (loadedAny) {
                addWidgetAfterThisWidget(lastRow(), nullptr);
            }
            SieveConditionWidget *target = lastRow();
            QString name = nameOf();
            if (name == QLatin1String("not")) {
                if (!PageHelpers::readNextElement(reader)) {
                    // A "not" without a test: nothing to load, and the reader is on its end.
                    loadedAny = true;
                    // The row still counts as used, so the next test opens a new one. This one
                    // keeps no selection and writes nothing.
                    continue;
                }
                if (reader.attributes().hasAttribute(QLatin1String("name"))) {
                    name = nameOf();
                }
                target->selectCondition(name, reader, true, error);
                // Moves on to the end of the enclosing "not". Otherwise the loop would take that
                // end for the end of the list and drop the tests after it.
                reader.skipCurrentElement();
            } else {
                target->selectCondition(name, reader, false, error);
            }
            loadedAny = true;
            // The comment is cleared only when the row accepted it. If the test was unsupported,
            // the text waits for the next test or ends up in the error below.
            if (!pendingComment.isEmpty() && target->extendComment(pendingComment, QString())) {
                pendingComment.clear();
            }
        } else if (tagName == QLatin1String("comment")) {
            pendingComment = ScriptTextUtil::appendLine(pendingComment, reader.readElementText());
        } else {
            if (tagName != QLatin1String("crlf") && tagName != QLatin1String("test")) {
                qCDebug(ZSIEVEUI_LOG) << " SieveConditionWidgetLister::loadScript unknown condition tag: " << tagName;
            }
            // Skipped whole, so that the reader stays within the list.
            reader.skipCurrentElement();
        }
    }
    // Reported when no test was loaded, or when the last row has no selected element to carry the
    // comment.
    if (!pendingComment.isEmpty() && !(loadedAny && lastRow()->extendComment(QString(), pendingComment))) {
        error += i18n("The comment inside the test of a block cannot be kept: %1", pendingComment) + QLatin1Char('\n');
    }
}

SieveListerRow *SieveConditionWidgetLister::createRow(QWidget *parent)
{
    return new SieveConditionWidget(mGraphicalModeWidget, parent);
}
}
