/*
 * Edits one date or currentdate test: createParamWidget() builds the row, generateCode() turns it
 * into Sieve text, and setParamWidgetValue() fills it from parsed XML. The three share no widget
 * pointers; they meet through the object names below, under which DateWidgets finds the children
 * again. mHasHeader, fixed at construction, decides in each of them whether a header field takes
 * part. A surrounding "not" is held by the match type: loading folds it in, generating writes it
 * out as a prefix.
 */
#include "datetest_p.h"

#include "scripttextutil.h"
#include "sievehelp.h"
#include "widgets/selectdatewidget.h"
#include "widgets/selectmatchtypecombobox.h"
#include "zlineediteventhandler.h"
#include "zlocalizedstring.h"
#include "zsieveui_debug.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QXmlStreamReader>

namespace ZSieveUi
{
namespace
{
const QLatin1String kMatchTypeName("matchtype");
const QLatin1String kHeaderName("header");
const QLatin1String kDateName("datewidget");

// Finds the row's children by object name. A null parent leaves the pointers null, so callers must
// test complete(), or the single pointer they use, before dereferencing.
struct DateWidgets {
    SelectMatchTypeComboBox *matchType = nullptr;
    QLineEdit *header = nullptr;
    SelectDateWidget *date = nullptr;

    DateWidgets(const QWidget *parent, bool hasHeader)
        : mHasHeader(hasHeader)
    {
        if (parent) {
            matchType = parent->findChild<SelectMatchTypeComboBox *>(kMatchTypeName);
            header = hasHeader ? parent->findChild<QLineEdit *>(kHeaderName) : nullptr;
            date = parent->findChild<SelectDateWidget *>(kDateName);
        }
    }
    bool complete() const
    {
        return matchType && date && (header || !mHasHeader);
    }
    const bool mHasHeader;
};
}

SieveConditionDateTest::SieveConditionDateTest(bool hasHeader,
                                               SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget,
                                               const QString &name,
                                               const QString &label,
                                               QObject *parent)
    : SieveCondition(sieveGraphicalModeWidget, name, label, parent)
    , mHasHeader(hasHeader)
{
}

SieveConditionDateTest::~SieveConditionDateTest() = default;

QWidget *SieveConditionDateTest::createParamWidget(QWidget *parent) const
{
    auto *w = new QWidget(parent);
    auto *layout = new QHBoxLayout(w);
    layout->setContentsMargins({});

    auto *matchType = new SelectMatchTypeComboBox(sieveGraphicalModeWidget(), w);
    matchType->setObjectName(kMatchTypeName);
    layout->addWidget(matchType);
    connect(matchType, &SelectMatchTypeComboBox::valueChanged, this, &SieveConditionDateTest::valueChanged);

    auto *date = new SelectDateWidget(w);
    date->setObjectName(kDateName);
    connect(date, &SelectDateWidget::valueChanged, this, &SieveConditionDateTest::valueChanged);
    // Without a header the row is flat: match type, then date. With one, a grid puts the header
    // field on its first line and the date widget below it, spanning both columns.
    if (!mHasHeader) {
        layout->addWidget(date);
        return w;
    }
    auto *grid = new QGridLayout;
    grid->setContentsMargins({});
    layout->addLayout(grid);
    grid->addWidget(new QLabel(i18nc("@label:textbox", "header:"), w), 0, 0);
    auto *header = new QLineEdit(w);
    header->setObjectName(kHeaderName);
    ZLineEditEventHandler::catchReturnKey(header);
    grid->addWidget(header, 0, 1);
    connect(header, &QLineEdit::textChanged, this, &SieveConditionDateTest::valueChanged);
    grid->addWidget(date, 1, 0, 1, 2);
    return w;
}

QString SieveConditionDateTest::generateCode(QWidget *paramWidget) const
{
    const DateWidgets widgets(paramWidget, mHasHeader);
    if (!widgets.complete()) {
        qCWarning(ZSIEVEUI_LOG) << "SieveConditionDateTest::generateCode: the parameter widget lacks its children";
        return {};
    }
    bool isNegative = false;
    // code() also sets isNegative, so it has to run before notPrefix() reads the flag.
    const QString matchType = widgets.matchType->code(isNegative);
    QString text = name() + QLatin1Char(' ') + matchType;
    if (mHasHeader) {
        text += QStringLiteral(" \"%1\"").arg(ScriptTextUtil::quoteString(widgets.header->text(), true));
    }
    text += QLatin1Char(' ') + widgets.date->code();
    // Sieve negates a whole test, so the prefix goes before the name rather than beside the match
    // type; the comment lines come last.
    return ScriptTextUtil::notPrefix(isNegative) + text + ScriptTextUtil::commentLines(comment());
}

QStringList SieveConditionDateTest::requiredExtensions(QWidget *paramWidget) const
{
    const DateWidgets widgets(paramWidget, mHasHeader);
    return QStringList{QStringLiteral("date")} + (widgets.matchType ? widgets.matchType->requiredExtensions() : QStringList());
}

bool SieveConditionDateTest::checksServerCapability() const
{
    return true;
}

QString SieveConditionDateTest::serverCapability() const
{
    return QStringLiteral("date");
}

QUrl SieveConditionDateTest::helpUrl() const
{
    return helpUrlForTopic(helpTopicForKeyword(name()));
}

void SieveConditionDateTest::setParamWidgetValue(QXmlStreamReader &reader, QWidget *widget, bool notCondition, QString &error)
{
    const DateWidgets widgets(widget, mHasHeader);
    if (!widgets.complete()) {
        qCWarning(ZSIEVEUI_LOG) << "SieveConditionDateTest::setParamWidgetValue: the row lacks the parameter widget";
        // Consuming the element leaves the reader at its end, so the caller can go on with what
        // follows the test.
        reader.skipCurrentElement();
        return;
    }
    // The positional strings: the header (date test only), the date part, the value.
    const int maximum = mHasHeader ? 3 : 2;
    QStringList strings;
    bool hasMatchType = false;
    // Set by a tag whose argument (the comparator's name, the zone, the relation) is the next string:
    // taken in the walk, not read ahead, so a comment before it neither takes its place nor
    // is lost.
    bool argumentPending = false;
    QString commentStr;
    while (reader.readNextStartElement()) {
        const QStringView tagName = reader.name();
        if (tagName == QLatin1String("tag")) {
            const QString tagValue = reader.readElementText();
            // Assigned on each tag, so a tag without an argument also clears a flag left by the
            // one before.
            argumentPending = ScriptTextUtil::tagTakesArgument(tagValue);
            if (tagValue == QLatin1String("comparator") || tagValue == QLatin1String("zone") || tagValue == QLatin1String("originalzone")) {
                // Not kept: reported, and an argument of their own never shifts the strings.
                reportUnknownTag(tagValue, error);
                // The flag keeps its value across this continue, so the argument is skipped by the
                // next branch. For the tag zone and the strings "+0100", "hour", "09" in a
                // currentdate test, strings ends up with the last two.
                continue;
            }
            widgets.matchType->setCode(ScriptTextUtil::negatableTag(tagValue, notCondition), name(), error);
            hasMatchType = true;
        } else if (argumentPending && (tagName == QLatin1String("str") || tagName == QLatin1String("list"))) {
            argumentPending = false;
            reader.skipCurrentElement();
        } else if (tagName == QLatin1String("str")) {
            const QString text = reader.readElementText();
            if (strings.count() < maximum) {
                strings << text;
            } else {
                qCDebug(ZSIEVEUI_LOG) << "SieveConditionDateTest: too many strings" << text;
                reportTooManyArguments(u"str", int(strings.count()), maximum, error);
                // Surplus strings are still appended so that the reported position rises: with a
                // maximum of 3, the fourth string is reported with 3 and the fifth with 4. Nothing
                // below reads past the maximum.
                strings << text;
            }
        } else if (!readCommentOrLineFeed(reader, commentStr)) {
            skipUnknownElement(reader, error);
        }
    }
    // ":is" is the default match type: a negated test without one is "not is".
    if (!hasMatchType && notCondition) {
        widgets.matchType->setCode(ScriptTextUtil::negatableTag(QStringLiteral("is"), true), name(), error);
    }
    if (!commentStr.isEmpty()) {
        setComment(commentStr);
    }
    // Index of the date part. In the header form, "received", "hour", "09" gives header 0, part 1,
    // value 2; without a header the part is 0 and the value 1.
    const int first = mHasHeader ? 1 : 0;
    if (strings.count() > first) {
        // The check above makes at() valid; value() yields an empty string when the value is left
        // out, where at() would assert.
        widgets.date->setCode(strings.at(first), strings.value(first + 1));
    }
    if (mHasHeader) {
        // Runs even with no strings at all, which empties the header field.
        widgets.header->setText(strings.value(0));
    }
}
}
