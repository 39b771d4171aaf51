/*
 * Edits a test made of two strings, an item name and a value, in two line edits. The widget is
 * built once with named children; code generation and loading find them again by those names, so
 * the widget is the only store for the values. Loading walks the child elements of the test in
 * order, fills the fields by position and reports what the row cannot show, such as tags or a
 * negation.
 */
#include "sieveconditionenvironment.h"

#include "rulewidgets_p.h"
#include "scripttextutil.h"
#include "sievehelp.h"
#include "zlocalizedstring.h"
#include "zsieveui_debug.h"

#include <QCompleter>
#include <QGridLayout>
#include <QLineEdit>
#include <QXmlStreamReader>

namespace ZSieveUi
{
namespace
{
// Object names shared by createParamWidget, generateCode and setParamWidgetValue; a lookup fails
// if one of them uses another name.
const QLatin1String kItemName("item");
const QLatin1String kValueName("value");
}

SieveConditionEnvironment::SieveConditionEnvironment(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, QObject *parent)
    : SieveCondition(sieveGraphicalModeWidget, QStringLiteral("environment"), i18n("Environment"), parent)
{
}

SieveConditionEnvironment::~SieveConditionEnvironment() = default;

QWidget *SieveConditionEnvironment::createParamWidget(QWidget *parent) const
{
    auto *w = new QWidget(parent);
    QGridLayout *grid = RuleWidgets::grid(w);
    QLineEdit *item = RuleWidgets::lineEdit(w, kItemName, this);
    // These are suggestions for the completer only; the field still takes other item names as free
    // text.
    const QStringList items{QStringLiteral("domain"),
                            QStringLiteral("host"),
                            QStringLiteral("location"),
                            QStringLiteral("name"),
                            QStringLiteral("phase"),
                            QStringLiteral("remote-host"),
                            QStringLiteral("remote-ip"),
                            QStringLiteral("version")};
    auto *completer = new QCompleter(items, w);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    item->setCompleter(completer);
    RuleWidgets::addRow(grid, 0, i18nc("@label:textbox", "Item:"), item);
    RuleWidgets::addRow(grid, 1, i18nc("@label:textbox", "Value:"), RuleWidgets::lineEdit(w, kValueName, this));
    return w;
}

QString SieveConditionEnvironment::generateCode(QWidget *paramWidget) const
{
    // The item is put between the quotes of the template, while the value gets its quotes from
    // quoteIfNotList, so that a list typed there stays a list. Both texts go into one arg call,
    // which fills the places in a single pass: a "%2" typed as part of the item is not taken for a
    // placeholder.
    return QStringLiteral("environment \"%1\" %2")
               .arg(ScriptTextUtil::quoteString(RuleWidgets::text(paramWidget, kItemName), true),
                    ScriptTextUtil::quoteIfNotList(RuleWidgets::text(paramWidget, kValueName)))
        + ScriptTextUtil::commentLines(comment());
}

QStringList SieveConditionEnvironment::requiredExtensions(QWidget *) const
{
    return {QStringLiteral("environment")};
}

bool SieveConditionEnvironment::checksServerCapability() const
{
    return true;
}

QString SieveConditionEnvironment::serverCapability() const
{
    return QStringLiteral("environment");
}

QString SieveConditionEnvironment::helpText() const
{
    return i18n(
        "The environment test retrieves the item of environment information specified by the name string and matches it to the values specified in the key-list argument.");
}

QUrl SieveConditionEnvironment::helpUrl() const
{
    return helpUrlForTopic(helpTopicForKeyword(name()));
}

void SieveConditionEnvironment::setParamWidgetValue(QXmlStreamReader &reader, QWidget *widget, bool notCondition, QString &error)
{
    auto *item = RuleWidgets::child<QLineEdit>(widget, kItemName);
    auto *value = RuleWidgets::child<QLineEdit>(widget, kValueName);
    // The element is skipped even when there is nothing to fill, so the caller's reader still ends
    // up behind this test.
    if (!item || !value) {
        qCWarning(ZSIEVEUI_LOG) << "SieveConditionEnvironment::setParamWidgetValue: the row lacks the parameter widget";
        reader.skipCurrentElement();
        return;
    }
    RuleWidgets::reportDroppedNegation(*this, notCondition, error);
    int index = 0;
    // Set by a tag whose argument (the comparator's name, the relation) is the next string:
    // taken in the walk, not read ahead, so a comment before it is kept and a missing one
    // never sends the reader past the end of the test.
    bool argumentPending = false;
    QString commentStr;
    // Places an argument by its position: for the strings "name" and "x", index 0 fills the item
    // and index 1 the value. A third one arrives with index 2, changes neither field and is
    // reported against the limit of 2.
    const auto setPositional = [&](const QString &text, QStringView element) {
        if (index == 0) {
            item->setText(text);
        } else if (index == 1) {
            value->setText(text);
        } else {
            qCDebug(ZSIEVEUI_LOG) << "too many arguments" << index;
            reportTooManyArguments(element, index, 2, error);
        }
        ++index;
    };
    while (reader.readNextStartElement()) {
        const QStringView tagName = reader.name();
        // This branch has to come before the positional ones, or a tag's argument would land in
        // the item field. It leaves index alone, so the next string still counts from where it
        // was.
        if (argumentPending && (tagName == QLatin1String("str") || tagName == QLatin1String("list"))) {
            argumentPending = false;
            reader.skipCurrentElement();
        } else if (tagName == QLatin1String("str")) {
            const QString text = reader.readElementText();
            // The item is shown as plain text, because generateCode quotes it in any case. The
            // value goes through fieldTextForString, as its field may hold either a string or a
            // list.
            setPositional(index == 0 ? text : ScriptTextUtil::fieldTextForString(text), u"str");
        } else if (tagName == QLatin1String("list") && index == 1) {
            setPositional(ScriptTextUtil::readStrListAsText(reader), u"list");
        } else if (tagName == QLatin1String("tag")) {
            // A match type or comparator is not kept; the comparator's name is no positional value.
            const QString tagValue = reader.readElementText();
            qCDebug(ZSIEVEUI_LOG) << "tag not kept" << tagValue;
            reportUnknownTag(tagName, error);
            // After a comparator tag this is true, so its name is skipped and the following string
            // is still index 0. Each tag sets it anew, so a tag without an argument clears it.
            argumentPending = ScriptTextUtil::tagTakesArgument(tagValue);
        } else if (!readCommentOrLineFeed(reader, commentStr)) {
            skipUnknownElement(reader, error);
        }
    }
    if (!commentStr.isEmpty()) {
        setComment(commentStr);
    }
}
}
