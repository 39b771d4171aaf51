/*
 * Edits a flag test with a match type, an optional variable and a value. The match type box also
 * carries the negation: it hands it out through a reference when code is written and receives it
 * when a script is loaded. Since the variable comes first in the script but may be left out,
 * loading first collects the strings and decides by their number which field each belongs to. The
 * required extensions follow from what the widget currently holds.
 */
#include "sieveconditionhasflag.h"

#include "rulewidgets_p.h"
#include "scripttextutil.h"
#include "sievehelp.h"
#include "widgets/abstractregexpeditorlineedit.h"
#include "widgets/selectmatchtypecombobox.h"
#include "zlocalizedstring.h"
#include "zsieveui_debug.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QXmlStreamReader>

namespace ZSieveUi
{
namespace
{
const QLatin1String kMatchTypeName("matchtype");
const QLatin1String kVariableName("variablename");
const QLatin1String kValueName("value");

// Looks up the three children in one go for the methods that are given a parameter widget. It owns
// nothing and is meant to live no longer than the call that makes it.
struct HasFlagWidgets {
    SelectMatchTypeComboBox *matchType = nullptr;
    QLineEdit *variable = nullptr;
    AbstractRegexpEditorLineEdit *value = nullptr;

    explicit HasFlagWidgets(const QWidget *parent)
        : matchType(RuleWidgets::child<SelectMatchTypeComboBox>(parent, kMatchTypeName))
        , variable(RuleWidgets::child<QLineEdit>(parent, kVariableName))
        , value(RuleWidgets::child<AbstractRegexpEditorLineEdit>(parent, kValueName))
    {
    }
    // Writing and loading need all three children and give up otherwise; requiredExtensions checks
    // the pointers one by one instead.
    bool complete() const
    {
        return matchType && variable && value;
    }
};
}

SieveConditionHasFlag::SieveConditionHasFlag(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, QObject *parent)
    : SieveCondition(sieveGraphicalModeWidget, QStringLiteral("hasflag"), i18n("Has Flag"), parent)
{
}

SieveConditionHasFlag::~SieveConditionHasFlag() = default;

QWidget *SieveConditionHasFlag::createParamWidget(QWidget *parent) const
{
    auto *w = new QWidget(parent);
    auto *layout = new QHBoxLayout(w);
    layout->setContentsMargins({});
    auto *matchType = new SelectMatchTypeComboBox(sieveGraphicalModeWidget(), w);
    matchType->setObjectName(kMatchTypeName);
    connect(matchType, &SelectMatchTypeComboBox::valueChanged, this, &SieveConditionHasFlag::valueChanged);
    layout->addWidget(matchType);

    auto *grid = new QGridLayout;
    grid->setContentsMargins({});
    layout->addLayout(grid);
    RuleWidgets::addRow(grid, 0, i18nc("@label:textbox", "Variable name\n (if empty it uses internal variable):"), RuleWidgets::lineEdit(w, kVariableName, this));
    AbstractRegexpEditorLineEdit *value = ScriptTextUtil::makeRegexpEdit(w);
    value->setObjectName(kValueName);
    connect(value, &AbstractRegexpEditorLineEdit::textChanged, this, &SieveConditionHasFlag::valueChanged);
    // Lets the value field follow the match type: when the box reports a switch to or from regular
    // expressions, the editor changes its mode. The connection is made before a script is loaded,
    // so a match type set by loading can reach it too.
    connect(matchType, &SelectMatchTypeComboBox::switchToRegexp, value, &AbstractRegexpEditorLineEdit::setRegexpMode);
    RuleWidgets::addRow(grid, 1, i18nc("@label:textbox", "Value:"), value);
    return w;
}

QString SieveConditionHasFlag::generateCode(QWidget *paramWidget) const
{
    const HasFlagWidgets widgets(paramWidget);
    if (!widgets.complete()) {
        qCWarning(ZSIEVEUI_LOG) << "SieveConditionHasFlag::generateCode: the parameter widget lacks its children";
        return {};
    }
    bool isNegative = false;
    // code() fills isNegative while it returns the tag, so the flag may be read only after this
    // statement. That is why the prefix is put in front at the end and not here.
    QString text = QStringLiteral("hasflag ") + widgets.matchType->code(isNegative);
    // An empty variable is left out altogether; writing it as "" would add an argument and make
    // two strings out of one. With variable myvar and value x the text ends in "myvar" "x",
    // without the variable just in "x".
    if (!widgets.variable->text().isEmpty()) {
        text += QLatin1Char(' ') + ScriptTextUtil::quoteIfNotList(widgets.variable->text());
    }
    text += QLatin1Char(' ') + ScriptTextUtil::quoteIfNotList(widgets.value->code());
    return ScriptTextUtil::notPrefix(isNegative) + text + ScriptTextUtil::commentLines(comment());
}

QStringList SieveConditionHasFlag::requiredExtensions(QWidget *paramWidget) const
{
    // The base extension is needed in every case; the others are added for the choices made, so a
    // missing child only shortens the list.
    QStringList extensions{QStringLiteral("imap4flags")};
    const HasFlagWidgets widgets(paramWidget);
    // Only a named variable needs the variables extension.
    if (widgets.variable && !widgets.variable->text().isEmpty()) {
        extensions << QStringLiteral("variables");
    }
    if (widgets.matchType) {
        extensions << widgets.matchType->requiredExtensions();
    }
    return extensions;
}

bool SieveConditionHasFlag::checksServerCapability() const
{
    return true;
}

// The test belongs to imap4flags; the older imapflags has none.
QString SieveConditionHasFlag::serverCapability() const
{
    return QStringLiteral("imap4flags");
}

QString SieveConditionHasFlag::helpText() const
{
    return i18n("The hasflag test evaluates to true if any of the variables matches any flag name.");
}

QUrl SieveConditionHasFlag::helpUrl() const
{
    return helpUrlForTopic(helpTopicForKeyword(name()));
}

void SieveConditionHasFlag::setParamWidgetValue(QXmlStreamReader &reader, QWidget *widget, bool notCondition, QString &error)
{
    const HasFlagWidgets widgets(widget);
    if (!widgets.complete()) {
        qCWarning(ZSIEVEUI_LOG) << "SieveConditionHasFlag::setParamWidgetValue: the row lacks the parameter widget";
        reader.skipCurrentElement();
        return;
    }
    // Holds one entry per argument, not per flag: a list is added as a single text, so a list of
    // two flags still counts as one.
    QStringList strings;
    bool hasTag = false;
    // Set by a tag whose argument (the comparator's name, the relation) is the next string.
    bool argumentPending = false;
    QString commentStr;
    while (reader.readNextStartElement()) {
        const QStringView tagName = reader.name();
        // Comes before the string branches so that a tag's argument is not counted; one extra
        // entry would turn a lone value into a variable.
        if (argumentPending && (tagName == QLatin1String("str") || tagName == QLatin1String("list"))) {
            argumentPending = false;
            reader.skipCurrentElement();
        } else if (tagName == QLatin1String("tag")) {
            const QString tagValue = reader.readElementText();
            // The call stands left of the || on purpose: were hasTag first, a second tag would not
            // be loaded once one had been recognised. The result stays true after the first match
            // type.
            hasTag = RuleWidgets::loadMatchTypeTag(tagValue, widgets.matchType, *this, notCondition, error) || hasTag;
            argumentPending = ScriptTextUtil::tagTakesArgument(tagValue);
        } else if (tagName == QLatin1String("str")) {
            strings << ScriptTextUtil::fieldTextForString(reader.readElementText());
        } else if (tagName == QLatin1String("list")) {
            strings << ScriptTextUtil::readStrListAsText(reader);
        } else if (!readCommentOrLineFeed(reader, commentStr)) {
            skipUnknownElement(reader, error);
        }
    }
    // The negation normally travels with the match type tag. When the script has none, it is shown
    // on "is", the match type Sieve assumes by default, or the "not" would be lost when the code
    // is written again.
    if (!hasTag && notCondition) {
        widgets.matchType->setCode(ScriptTextUtil::negatableTag(QStringLiteral("is"), true), name(), error);
    }
    // Two arguments are variable and value, in script order. A single one is the value, and the
    // variable field is left as it is.
    if (strings.count() == 2) {
        widgets.variable->setText(strings.at(0));
        widgets.value->setCode(strings.at(1));
    } else if (strings.count() == 1) {
        widgets.value->setCode(strings.at(0));
    } else {
        // With no strings the fields stay as they are and only the log tells of it. With three or
        // more it is unclear which belongs where, so neither field is filled and the surplus is
        // reported.
        qCDebug(ZSIEVEUI_LOG) << "hasflag with" << strings.count() << "strings";
        if (strings.count() > 2) {
            reportTooManyArguments(u"str", 2, 2, error);
        }
    }
    // Done after the walk, so comments met between the arguments have been gathered by then.
    if (!commentStr.isEmpty()) {
        setComment(commentStr);
    }
}
}
