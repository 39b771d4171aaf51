/*
 * Builds, writes and loads the row of a "deleteheader" command: a match type, a header name and a
 * value that may be one string or a list. The fields are found by object name through a small
 * lookup struct, which the other methods share. Loading goes through loadArguments(), which calls
 * itself for nested tests and passes one argument counter along, so header and value are
 * recognised by order at whatever depth they stand.
 */
#include "sieveactiondeleteheader.h"

#include "rulewidgets_p.h"
#include "scripttextutil.h"
#include "widgets/selectmatchtypecombobox.h"
#include "zlocalizedstring.h"
#include "zsieveui_debug.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QXmlStreamReader>

namespace ZSieveUi
{
namespace
{
// Set in createParamWidget() and looked up by DeleteHeaderWidgets; a name changed in one of the
// two places alone would make complete() fail.
const QLatin1String kMatchTypeName("matchtype");
const QLatin1String kHeaderName("headeredit");
const QLatin1String kValueName("valueedit");

// A short-lived view of one row. The pointers are borrowed from the widget tree and may be null,
// so check complete(), or the single pointer, before use, and do not keep the struct beyond the
// call.
struct DeleteHeaderWidgets {
    SelectMatchTypeComboBox *matchType = nullptr;
    QLineEdit *header = nullptr;
    QLineEdit *value = nullptr;

    explicit DeleteHeaderWidgets(const QWidget *parent)
        : matchType(RuleWidgets::child<SelectMatchTypeComboBox>(parent, kMatchTypeName))
        , header(RuleWidgets::child<QLineEdit>(parent, kHeaderName))
        , value(RuleWidgets::child<QLineEdit>(parent, kValueName))
    {
    }
    bool complete() const
    {
        return matchType && header && value;
    }
};
}

SieveActionDeleteHeader::SieveActionDeleteHeader(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, QObject *parent)
    : SieveActionAbstractEditHeader(sieveGraphicalModeWidget, QStringLiteral("deleteheader"), i18n("Delete header"), parent)
{
}

SieveActionDeleteHeader::~SieveActionDeleteHeader() = default;

QWidget *SieveActionDeleteHeader::createParamWidget(QWidget *parent) const
{
    auto *w = new QWidget(parent);
    QGridLayout *grid = RuleWidgets::grid(w);
    auto *matchType = new SelectMatchTypeComboBox(sieveGraphicalModeWidget(), w);
    matchType->setObjectName(kMatchTypeName);
    // An action cannot be negated: "deleteheader not :is" is no Sieve.
    for (int i = matchType->count() - 1; i >= 0; --i) {
        if (matchType->itemData(i).toString().startsWith(QLatin1String("[NOT]"))) {
            matchType->removeItem(i);
        }
    }
    // Connected after the removal, so a change of selection caused by dropping entries is not
    // passed on as an edit by the user.
    connect(matchType, &SelectMatchTypeComboBox::valueChanged, this, &SieveActionDeleteHeader::valueChanged);
    grid->addWidget(matchType, 0, 0);
    grid->addWidget(new QLabel(i18nc("@label:textbox", "header:"), w), 0, 1);
    grid->addWidget(RuleWidgets::lineEdit(w, kHeaderName, this), 0, 2);
    grid->addWidget(new QLabel(i18nc("@label:textbox", "value:"), w), 1, 1);
    grid->addWidget(RuleWidgets::lineEdit(w, kValueName, this), 1, 2);
    return w;
}

QString SieveActionDeleteHeader::generateCode(QWidget *paramWidget) const
{
    const DeleteHeaderWidgets widgets(paramWidget);
    if (!widgets.complete()) {
        qCWarning(ZSIEVEUI_LOG) << "SieveActionDeleteHeader::generateCode: the parameter widget lacks its children";
        return {};
    }
    // code() needs this variable for its result, but it is not used further: the negated entries
    // were taken out when the box was built.
    bool isNegative = false;
    const QString matchType = widgets.matchType->code(isNegative);
    // The header is quoted in the pattern itself, while the value's marker has no quotes because
    // quoteIfNotList() decides on them: a list must stay a list. The single arg() call also keeps
    // a "%3" typed into the header from being replaced.
    return QStringLiteral("deleteheader %1 \"%2\" %3;")
        .arg(matchType, ScriptTextUtil::quoteString(widgets.header->text(), true), ScriptTextUtil::quoteIfNotList(widgets.value->text()));
}

QStringList SieveActionDeleteHeader::requiredExtensions(QWidget *paramWidget) const
{
    QStringList extensions = SieveActionAbstractEditHeader::requiredExtensions(paramWidget);
    const DeleteHeaderWidgets widgets(paramWidget);
    // Just the match type matters here, so the other fields are not checked. Without the box the
    // extensions of the base class are still returned.
    if (widgets.matchType) {
        extensions << widgets.matchType->requiredExtensions();
    }
    return extensions;
}

QString SieveActionDeleteHeader::helpText() const
{
    return i18n("By default, the deleteheader action deletes all occurrences of the named header field.");
}

QUrl SieveActionDeleteHeader::helpUrl() const
{
    return {};
}

void SieveActionDeleteHeader::setParamWidgetValue(QXmlStreamReader &reader, QWidget *widget, QString &error)
{
    // Checked once up front, so loadArguments() and its nested calls can use the three pointers
    // without testing them.
    if (!DeleteHeaderWidgets(widget).complete()) {
        qCWarning(ZSIEVEUI_LOG) << "SieveActionDeleteHeader::setParamWidgetValue: the row lacks the parameter widget";
        reader.skipCurrentElement();
        return;
    }
    int index = 0;
    // The counter lives here, outside the recursion, and starts at zero for each load.
    loadArguments(reader, widget, index, error);
}

void SieveActionDeleteHeader::loadArguments(QXmlStreamReader &reader, QWidget *widget, int &index, QString &error)
{
    const DeleteHeaderWidgets widgets(widget);
    // Stores a text by its place: 0 is the header, 1 the value, and later ones are reported
    // without touching the fields. The counter rises in each case, so the next report carries the
    // next number.
    const auto setPositional = [&](const QString &text, QStringView element) {
        if (index == 0) {
            widgets.header->setText(text);
        } else if (index == 1) {
            widgets.value->setText(text);
        } else {
            qCDebug(ZSIEVEUI_LOG) << "too many arguments" << index;
            reportTooManyArguments(element, index, 2, error);
        }
        ++index;
    };
    // Set by a tag whose argument (the comparator's name, the relation) is the next string.
    bool argumentPending = false;
    while (reader.readNextStartElement()) {
        const QStringView tagName = reader.name();
        // Comes first so that a tag's argument is not counted as header or value. For a tag that
        // takes one, followed by the strings A, B and C, A is skipped, B becomes the header and C
        // the value.
        if (argumentPending && (tagName == QLatin1String("str") || tagName == QLatin1String("list"))) {
            argumentPending = false;
            reader.skipCurrentElement();
        } else if (tagName == QLatin1String("tag")) {
            const QString tagValue = reader.readElementText();
            RuleWidgets::loadMatchTypeTag(tagValue, widgets.matchType, *this, false, error);
            // Set anew by each tag, so a tag without an argument also ends the wait of the one
            // before it.
            argumentPending = ScriptTextUtil::tagTakesArgument(tagValue);
        } else if (tagName == QLatin1String("str")) {
            const QString text = reader.readElementText();
            // The header is kept as plain text, matching quoteString() in generateCode(). Later
            // strings are converted first, since the value field can also hold a list and the two
            // forms must stay distinguishable.
            setPositional(index == 0 ? text : ScriptTextUtil::fieldTextForString(text), u"str");
        } else if (tagName == QLatin1String("list") && index == 1) {
            // A list is accepted as the value alone. In the header's place or after the value it
            // falls through to the unknown elements and does not move the counter.
            setPositional(ScriptTextUtil::readStrListAsText(reader), u"list");
        } else if (tagName == QLatin1String("test")) {
            // What an older form wrote, "deleteheader not :is ...", reads as a test named "not":
            // its arguments load, the negation an action cannot have is reported.
            if (reader.attributes().value(QLatin1String("name")) == QLatin1String("not")) {
                reportUnknownTag(u"not", error);
            }
            // The nested call ends at the closing tag of the test, and this loop then goes on
            // behind it. If the test held the header, the counter comes back as 1 and the next
            // string out here is the value.
            loadArguments(reader, widget, index, error);
        } else if (!skipCommentOrLineFeed(reader)) {
            skipUnknownElement(reader, error);
        }
    }
}
}
