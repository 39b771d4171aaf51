/*
 * Edits a body test: a body type, a match type and a key, in that order both in the row and in the
 * generated text. Loading works in two steps: the loop in setParamWidgetValue() collects tags and
 * values, and the widgets are set after it, because whether the first value is a content type or
 * the key is settled once all values are counted. The children are found again by object name, and
 * a negation is held by the match type rather than by a field of its own.
 */
#include "sieveconditionbody.h"

#include "scripttextutil.h"
#include "sievehelp.h"
#include "widgets/abstractregexpeditorlineedit.h"
#include "widgets/selectbodytypewidget.h"
#include "widgets/selectmatchtypecombobox.h"
#include "zlocalizedstring.h"
#include "zsieveui_debug.h"

#include <QHBoxLayout>
#include <QXmlStreamReader>

namespace ZSieveUi
{
namespace
{
const QLatin1String kBodyTypeName("bodytype");
const QLatin1String kMatchTypeName("matchtype");
const QLatin1String kValueName("edit");

struct BodyWidgets {
    SelectBodyTypeWidget *bodyType = nullptr;
    SelectMatchTypeComboBox *matchType = nullptr;
    AbstractRegexpEditorLineEdit *value = nullptr;

    explicit BodyWidgets(const QWidget *parent)
    {
        if (parent) {
            bodyType = parent->findChild<SelectBodyTypeWidget *>(kBodyTypeName);
            matchType = parent->findChild<SelectMatchTypeComboBox *>(kMatchTypeName);
            value = parent->findChild<AbstractRegexpEditorLineEdit *>(kValueName);
        }
    }
    bool complete() const
    {
        return bodyType && matchType && value;
    }
};

// Tells the tags that choose the part of the body from those that choose the match type. Tags are
// compared without a leading colon.
bool isTransform(const QString &tag)
{
    return tag == QLatin1String("raw") || tag == QLatin1String("content") || tag == QLatin1String("text");
}
}

SieveConditionBody::SieveConditionBody(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, QObject *parent)
    : SieveCondition(sieveGraphicalModeWidget, QStringLiteral("body"), i18n("Body"), parent)
{
}

SieveConditionBody::~SieveConditionBody() = default;

QWidget *SieveConditionBody::createParamWidget(QWidget *parent) const
{
    auto *w = new QWidget(parent);
    auto *layout = new QHBoxLayout(w);
    layout->setContentsMargins({});

    auto *bodyType = new SelectBodyTypeWidget(w);
    bodyType->setObjectName(kBodyTypeName);
    layout->addWidget(bodyType);
    connect(bodyType, &SelectBodyTypeWidget::valueChanged, this, &SieveConditionBody::valueChanged);

    auto *matchType = new SelectMatchTypeComboBox(sieveGraphicalModeWidget(), w);
    matchType->setObjectName(kMatchTypeName);
    layout->addWidget(matchType);
    connect(matchType, &SelectMatchTypeComboBox::valueChanged, this, &SieveConditionBody::valueChanged);

    AbstractRegexpEditorLineEdit *value = ScriptTextUtil::makeRegexpEdit(w);
    value->setObjectName(kValueName);
    value->setClearButtonEnabled(true);
    layout->addWidget(value);
    connect(value, &AbstractRegexpEditorLineEdit::textChanged, this, &SieveConditionBody::valueChanged);
    // The key field takes its regexp mode from the match type, so this connection must exist
    // before setParamWidgetValue() loads a tag.
    connect(matchType, &SelectMatchTypeComboBox::switchToRegexp, value, &AbstractRegexpEditorLineEdit::setRegexpMode);
    return w;
}

QString SieveConditionBody::generateCode(QWidget *paramWidget) const
{
    const BodyWidgets widgets(paramWidget);
    if (!widgets.complete()) {
        qCWarning(ZSIEVEUI_LOG) << "SieveConditionBody::generateCode: the parameter widget lacks its children";
        return {};
    }
    bool isNegative = false;
    const QString matchType = widgets.matchType->code(isNegative);
    const QString value = ScriptTextUtil::separatedListArgument(widgets.value->code());
    // The three texts are put in by one arg() call, so a "%1" inside the key is left as it is.
    return ScriptTextUtil::notPrefix(isNegative) + QStringLiteral("body %1 %2 %3").arg(widgets.bodyType->code(), matchType, value)
        + ScriptTextUtil::commentLines(comment());
}

QStringList SieveConditionBody::requiredExtensions(QWidget *paramWidget) const
{
    const BodyWidgets widgets(paramWidget);
    return QStringList{QStringLiteral("body")} + (widgets.matchType ? widgets.matchType->requiredExtensions() : QStringList());
}

bool SieveConditionBody::checksServerCapability() const
{
    return true;
}

QString SieveConditionBody::serverCapability() const
{
    return QStringLiteral("body");
}

QString SieveConditionBody::helpText() const
{
    return i18n(
        "The body test matches content in the body of an email message, that is, anything following the first empty line after the header.  (The empty line "
        "itself, if present, is not considered to be part of the body.)");
}

QUrl SieveConditionBody::helpUrl() const
{
    return helpUrlForTopic(helpTopicForKeyword(name()));
}

void SieveConditionBody::setParamWidgetValue(QXmlStreamReader &reader, QWidget *widget, bool notCondition, QString &error)
{
    const BodyWidgets widgets(widget);
    if (!widgets.complete()) {
        qCWarning(ZSIEVEUI_LOG) << "SieveConditionBody::setParamWidgetValue: the row lacks the parameter widget";
        reader.skipCurrentElement();
        return;
    }
    // Tags wait here because the body type is set together with its content type, which comes
    // after its tag.
    QStringList tags;
    // The field texts of the positional values: the content types (with ":content") and the keys.
    QStringList values;
    // Set by a tag whose argument (the comparator's name, the relation) is the next string:
    // taken in the walk, not read ahead, so a comment before it neither takes its place nor
    // is lost.
    bool argumentPending = false;
    QString commentStr;
    while (reader.readNextStartElement()) {
        const QStringView tagName = reader.name();
        if (tagName == QLatin1String("tag")) {
            const QString tagValue = reader.readElementText();
            argumentPending = ScriptTextUtil::tagTakesArgument(tagValue);
            if (tagValue == QLatin1String("comparator")) {
                reportUnknownTag(tagValue, error);
                // argumentPending keeps its value, so the comparator's name is skipped and not
                // counted among the values.
                continue;
            }
            // One transform and one match type make two; a third tag is reported and dropped.
            if (tags.count() < 2) {
                tags << tagValue;
            } else {
                reportTooManyArguments(u"tag", int(tags.count()), 2, error);
            }
        } else if (argumentPending && (tagName == QLatin1String("str") || tagName == QLatin1String("list"))) {
            argumentPending = false;
            reader.skipCurrentElement();
        } else if (tagName == QLatin1String("str")) {
            values << reader.readElementText();
            // The value is already appended, so a count of 1 means the first. With the tags
            // content and contains and the strings "text" and "hello", "text" is converted as the
            // content type and "hello" as a key. The tag has to precede the string for this to
            // hold.
            values.last() = values.count() == 1 && tags.contains(QLatin1String("content")) ? ScriptTextUtil::fieldTextForString(values.last())
                                                                                             : ScriptTextUtil::fieldTextForSeparatedString(values.last());
        } else if (tagName == QLatin1String("list")) {
            values << ScriptTextUtil::readStrListAsText(reader);
        } else if (!readCommentOrLineFeed(reader, commentStr)) {
            skipUnknownElement(reader, error);
        }
    }
    // Stored before the checks below, so the comment survives when they return early.
    if (!commentStr.isEmpty()) {
        setComment(commentStr);
    }
    if (values.count() > 2) {
        // Three values are reported as position 2, counted from 0.
        reportTooManyArguments(u"str", int(values.count()) - 1, 2, error);
    }
    // With no key, or with too many values to tell which is which, the widgets keep the state they
    // had.
    if (values.isEmpty() || values.count() > 2) {
        return;
    }
    // Two values are content type and key; a single value is the key, and the content type stays
    // empty.
    const QString contentType = values.count() == 2 ? values.first() : QString();
    bool hasTransform = false;
    bool hasMatchType = false;
    for (const QString &tag : std::as_const(tags)) {
        // The first transform tag sets the body type; the other tags, a second transform included,
        // are passed to the match type with the negation merged in.
        if (isTransform(tag) && !hasTransform) {
            widgets.bodyType->setCode(ScriptTextUtil::tagText(tag), contentType, name(), error);
            hasTransform = true;
        } else {
            widgets.matchType->setCode(ScriptTextUtil::negatableTag(tag, notCondition), name(), error);
            hasMatchType = true;
        }
    }
    // Without a transform the test looks at the body as text.
    if (!hasTransform) {
        widgets.bodyType->setCode(QStringLiteral(":text"), contentType, name(), error);
    }
    // ":is" is the default match type: a negated test without one is "not is".
    if (!hasMatchType && notCondition) {
        widgets.matchType->setCode(ScriptTextUtil::negatableTag(QStringLiteral("is"), true), name(), error);
    }
    // The key is the last value in both cases, with or without a content type.
    widgets.value->setCode(values.last());
}
}
