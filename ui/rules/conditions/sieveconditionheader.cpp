/*
 * Turns a row of three fields, a match type, a header choice and a value, into the text of a Sieve
 * "header" test and back. createParamWidget builds the fields and gives each an object name; the
 * other methods receive just the outer widget and find the fields again by those names through
 * HeaderWidgets. generateCode writes the test from the fields, and setParamWidgetValue walks the
 * XML form of a test to fill them. The negation is kept in the match type, whereas the comment is
 * kept in the condition object.
 */
#include "sieveconditionheader.h"

#include "scripttextutil.h"
#include "widgets/abstractregexpeditorlineedit.h"
#include "widgets/selectheadertypecombobox.h"
#include "widgets/selectmatchtypecombobox.h"
#include "zlocalizedstring.h"
#include "zsieveui_debug.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QXmlStreamReader>

namespace ZSieveUi
{
namespace
{
const QLatin1String kMatchTypeName("matchtypecombobox");
const QLatin1String kHeaderTypeName("headertype");
const QLatin1String kValueName("value");

// A pointer stays null when the parent is null or has no descendant of that type and name. Callers
// check complete(), or the one pointer they use, before they dereference.
struct HeaderWidgets {
    SelectMatchTypeComboBox *matchType = nullptr;
    SelectHeaderTypeComboBox *headerType = nullptr;
    AbstractRegexpEditorLineEdit *value = nullptr;

    explicit HeaderWidgets(const QWidget *parent)
    {
        if (parent) {
            matchType = parent->findChild<SelectMatchTypeComboBox *>(kMatchTypeName);
            headerType = parent->findChild<SelectHeaderTypeComboBox *>(kHeaderTypeName);
            value = parent->findChild<AbstractRegexpEditorLineEdit *>(kValueName);
        }
    }
    bool complete() const
    {
        return matchType && headerType && value;
    }
};
}

SieveConditionHeader::SieveConditionHeader(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, QObject *parent)
    : SieveCondition(sieveGraphicalModeWidget, QStringLiteral("header"), i18n("Header"), parent)
{
}

SieveConditionHeader::~SieveConditionHeader() = default;

QWidget *SieveConditionHeader::createParamWidget(QWidget *parent) const
{
    // The children belong to w and w belongs to parent, so deleting the row's widget frees them
    // all and drops their connections.
    auto *w = new QWidget(parent);
    auto *layout = new QHBoxLayout(w);
    layout->setContentsMargins({});

    auto *matchType = new SelectMatchTypeComboBox(sieveGraphicalModeWidget(), w);
    matchType->setObjectName(kMatchTypeName);
    layout->addWidget(matchType);
    connect(matchType, &SelectMatchTypeComboBox::valueChanged, this, &SieveConditionHeader::valueChanged);

    auto *grid = new QGridLayout;
    layout->addLayout(grid);
    auto *headerType = new SelectHeaderTypeComboBox(false, w);
    headerType->setObjectName(kHeaderTypeName);
    connect(headerType, &SelectHeaderTypeComboBox::valueChanged, this, &SieveConditionHeader::valueChanged);
    grid->addWidget(headerType, 0, 0, 1, 2);

    auto *label = new QLabel(i18nc("@label:textbox", "With value:"), w);
    grid->addWidget(label, 1, 0);
    AbstractRegexpEditorLineEdit *value = ScriptTextUtil::makeRegexpEdit(w);
    value->setObjectName(kValueName);
    connect(value, &AbstractRegexpEditorLineEdit::textChanged, this, &SieveConditionHeader::valueChanged);
    // The value editor follows the match type, so its regular expression mode changes with the
    // selection.
    connect(matchType, &SelectMatchTypeComboBox::switchToRegexp, value, &AbstractRegexpEditorLineEdit::setRegexpMode);
    grid->addWidget(value, 1, 1);
    return w;
}

QString SieveConditionHeader::generateCode(QWidget *paramWidget) const
{
    const HeaderWidgets widgets(paramWidget);
    if (!widgets.complete()) {
        qCWarning(ZSIEVEUI_LOG) << "SieveConditionHeader::generateCode: the parameter widget lacks its children";
        return {};
    }
    bool isNegative = false;
    // The call also fills isNegative: a negated choice comes back as a plain tag plus this flag,
    // because Sieve puts "not" before the whole test and not before the tag.
    const QString matchType = widgets.matchType->code(isNegative);
    QString header = widgets.headerType->code();
    // The header argument is required: an empty choice is written as the empty string.
    if (header.isEmpty()) {
        header = QStringLiteral("\"\"");
    }
    const QString value = ScriptTextUtil::quoteIfNotList(widgets.value->code());
    // One arg() call with three strings replaces all markers in a single pass, so a "%1" typed in
    // the value stays as typed. Chained calls would take it for a marker.
    return ScriptTextUtil::notPrefix(isNegative) + QStringLiteral("header %1 %2 %3").arg(matchType, header, value) + ScriptTextUtil::commentLines(comment());
}

QStringList SieveConditionHeader::requiredExtensions(QWidget *paramWidget) const
{
    const HeaderWidgets widgets(paramWidget);
    // Just the match type decides the extensions, so the other two fields may be missing here.
    return widgets.matchType ? widgets.matchType->requiredExtensions() : QStringList();
}

QString SieveConditionHeader::helpText() const
{
    return i18n("The \"header\" test evaluates to true if the value of any of the named headers, ignoring leading and trailing whitespace, matches any key.");
}

// Expects the reader on the start element of the test and leaves it at the matching end. For a
// negated test with the tag "contains" and the strings "Subject" and "foo", the tag sets the
// negated match type, the first string sets the header (index 0) and the second the value (index
// 1).
void SieveConditionHeader::setParamWidgetValue(QXmlStreamReader &reader, QWidget *widget, bool notCondition, QString &error)
{
    const HeaderWidgets widgets(widget);
    if (!widgets.complete()) {
        qCWarning(ZSIEVEUI_LOG) << "SieveConditionHeader::setParamWidgetValue: the row lacks the parameter widget";
        // Consumes the whole test, so that the caller goes on with the element after it.
        reader.skipCurrentElement();
        return;
    }
    int index = 0;
    bool hasMatchType = false;
    // Set by a tag whose argument (the comparator's name, the relation) is the next string:
    // taken in the walk, not read ahead, so a comment before it is kept and a missing one
    // never sends the reader past the end of the test.
    bool argumentPending = false;
    QString commentStr;
    // Strings and lists share one counter, since either form may stand for the header or the
    // value. A third one, at index 2, is reported and leaves the fields alone.
    const auto setPositional = [&](const QString &text, QStringView element) {
        if (index == 0) {
            widgets.headerType->setCode(text);
        } else if (index == 1) {
            widgets.value->setCode(text);
        } else {
            reportTooManyArguments(element, index, 2, error);
        }
        ++index;
    };
    // The loop ends at the end tag of the test, which holds only if each branch consumes its own
    // element completely, children included.
    while (reader.readNextStartElement()) {
        const QStringView tagName = reader.name();
        if (tagName == QLatin1String("tag")) {
            const QString tagValue = reader.readElementText();
            if (tagValue == QLatin1String("comparator")) {
                // The comparator is not kept: the user is told.
                qCWarning(ZSIEVEUI_LOG) << " comparator support not implemented yet!";
                reportUnknownTag(tagValue, error);
            } else {
                // A relational match (":count" "ge") is no match type of this row: reported
                // there, and its relation is not taken for the header name.
                widgets.matchType->setCode(ScriptTextUtil::negatableTag(tagValue, notCondition), name(), error);
                hasMatchType = true;
            }
            // Assigned for each tag, so a tag that takes no argument also clears a mark left by
            // the one before it.
            argumentPending = ScriptTextUtil::tagTakesArgument(tagValue);
        } else if (argumentPending && (tagName == QLatin1String("str") || tagName == QLatin1String("list"))) {
            // With "comparator" followed by "i;octet", the name is dropped here. Without this
            // branch it would count as index 0 and end up as the header.
            argumentPending = false;
            reader.skipCurrentElement();
        } else if (tagName == QLatin1String("str")) {
            setPositional(ScriptTextUtil::fieldTextForString(reader.readElementText()), u"str");
        } else if (tagName == QLatin1String("list")) {
            setPositional(ScriptTextUtil::readStrListAsText(reader), u"list");
        } else if (!readCommentOrLineFeed(reader, commentStr)) {
            skipUnknownElement(reader, error);
        }
    }
    // ":is" is the default match type: a negated test without a tag is "not is".
    if (!hasMatchType && notCondition) {
        widgets.matchType->setCode(ScriptTextUtil::negatableTag(QStringLiteral("is"), true), name(), error);
    }
    if (!commentStr.isEmpty()) {
        setComment(commentStr);
    }
}
}
