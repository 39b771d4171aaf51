/*
 * Provides the shared row and code for tests on address headers and on envelope parts; the kind
 * given at construction decides which header names are offered. The row holds an address part, a
 * match type, a header and a value, found again by object name. generateCode writes them in Sieve
 * order, while setParamWidgetValue first collects tags and strings from the XML and applies the
 * tags after the walk, since they may come in either order. Negation is not stored here but
 * carried by the match type box.
 */
#include "addresstest_p.h"

#include "scripttextutil.h"
#include "sievehelp.h"
#include "widgets/abstractregexpeditorlineedit.h"
#include "widgets/selectaddresspartcombobox.h"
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
// createParamWidget sets these object names and the Widgets lookup searches for them; a child
// without its name makes the row incomplete.
const QLatin1String kAddressPartName("addresspartcombobox");
const QLatin1String kMatchTypeName("matchtypecombobox");
const QLatin1String kHeaderTypeName("headertypecombobox");
const QLatin1String kValueName("editaddress");

struct Widgets {
    SelectAddressPartComboBox *addressPart = nullptr;
    SelectMatchTypeComboBox *matchType = nullptr;
    SelectHeaderTypeComboBox *headerType = nullptr;
    AbstractRegexpEditorLineEdit *value = nullptr;

    // A null parent leaves the pointers null, which complete() reports, so callers can pass the
    // widget on unchecked.
    explicit Widgets(const QWidget *parent)
    {
        if (parent) {
            addressPart = parent->findChild<SelectAddressPartComboBox *>(kAddressPartName);
            matchType = parent->findChild<SelectMatchTypeComboBox *>(kMatchTypeName);
            headerType = parent->findChild<SelectHeaderTypeComboBox *>(kHeaderTypeName);
            value = parent->findChild<AbstractRegexpEditorLineEdit *>(kValueName);
        }
    }
    bool complete() const
    {
        return addressPart && matchType && headerType && value;
    }
};

// Takes the tag without its colon. "count" and "value" are listed so that they go to the match
// type box, which then reports them, and are not mistaken for an address part.
bool isMatchTypeTag(const QString &tag)
{
    static const QStringList matchTypes{QStringLiteral("is"),
                                        QStringLiteral("contains"),
                                        QStringLiteral("matches"),
                                        QStringLiteral("regex"),
                                        QStringLiteral("count"),
                                        QStringLiteral("value")};
    return matchTypes.contains(tag);
}
}

SieveConditionAddressTest::SieveConditionAddressTest(Kind kind,
                                                     SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget,
                                                     const QString &name,
                                                     const QString &label,
                                                     QObject *parent)
    : SieveCondition(sieveGraphicalModeWidget, name, label, parent)
    , mKind(kind)
{
}

SieveConditionAddressTest::~SieveConditionAddressTest() = default;

QUrl SieveConditionAddressTest::helpUrl() const
{
    return helpUrlForTopic(helpTopicForKeyword(name()));
}

QWidget *SieveConditionAddressTest::createParamWidget(QWidget *parent) const
{
    auto *w = new QWidget(parent);
    auto *layout = new QHBoxLayout(w);
    layout->setContentsMargins({});

    auto *addressPart = new SelectAddressPartComboBox(sieveGraphicalModeWidget(), w);
    addressPart->setObjectName(kAddressPartName);
    QObject::connect(addressPart, &SelectAddressPartComboBox::valueChanged, this, &SieveConditionAddressTest::valueChanged);
    layout->addWidget(addressPart);

    // The grid is created without a parent and handed to the outer layout, which takes ownership;
    // the address part thus stands to the left of both grid rows.
    auto *grid = new QGridLayout;
    grid->setContentsMargins({});
    layout->addLayout(grid);

    auto *matchType = new SelectMatchTypeComboBox(sieveGraphicalModeWidget(), w);
    matchType->setObjectName(kMatchTypeName);
    grid->addWidget(matchType, 0, 0);
    QObject::connect(matchType, &SelectMatchTypeComboBox::valueChanged, this, &SieveConditionAddressTest::valueChanged);

    // The address test looks only at headers that hold addresses, the envelope test at the
    // envelope's parts: the server refuses any other name. A new test starts on "from".
    auto *headerType =
        new SelectHeaderTypeComboBox(mKind == Kind::Envelope ? SelectHeaderTypeComboBox::Offer::EnvelopeParts : SelectHeaderTypeComboBox::Offer::AddressHeaders, w);
    headerType->setObjectName(kHeaderTypeName);
    // The start value is set before the signal is connected, so building the row does not report a
    // change.
    headerType->setCode(QStringLiteral("from"));
    grid->addWidget(headerType, 0, 1);
    QObject::connect(headerType, &SelectHeaderTypeComboBox::valueChanged, this, &SieveConditionAddressTest::valueChanged);

    grid->addWidget(new QLabel(i18nc("@label:textbox", "address:"), w), 1, 0);
    AbstractRegexpEditorLineEdit *value = ScriptTextUtil::makeRegexpEdit(w);
    value->setObjectName(kValueName);
    value->setClearButtonEnabled(true);
    value->setPlaceholderText(i18nc("@info:placeholder", "Use ; to separate emails"));
    grid->addWidget(value, 1, 1);
    QObject::connect(value, &AbstractRegexpEditorLineEdit::textChanged, this, &SieveConditionAddressTest::valueChanged);
    // The match type decides whether the value field works as a regular expression editor, so the
    // two have to be connected within the same row.
    QObject::connect(matchType, &SelectMatchTypeComboBox::switchToRegexp, value, &AbstractRegexpEditorLineEdit::setRegexpMode);
    return w;
}

// Writes keyword, address part, match type, header and value, in that order. There is no closing
// semicolon, because a test is a part of a larger statement.
QString SieveConditionAddressTest::generateCode(QWidget *paramWidget) const
{
    const Widgets widgets(paramWidget);
    if (!widgets.complete()) {
        qCWarning(ZSIEVEUI_LOG) << "SieveConditionAddressTest::generateCode: the parameter widget lacks its children";
        return {};
    }
    bool isNegative = false;
    // The call also fills isNegative. Sieve puts "not" in front of the whole test, so the flag has
    // to be known before the text is put together.
    const QString matchType = widgets.matchType->code(isNegative);
    QString header = widgets.headerType->code();
    // The header is positional: if it were left out, the value would move into its place. An empty
    // string keeps the position.
    if (header.isEmpty()) {
        header = QStringLiteral("\"\"");
    }
    // The field holds one text with ";" between the entries, which becomes a Sieve argument here.
    // Loading goes the other way before it fills the field.
    const QString value = ScriptTextUtil::separatedListArgument(widgets.value->code());
    // The five parts are filled in by one arg call, so a "%1" inside the typed value is not taken
    // for a marker.
    return ScriptTextUtil::notPrefix(isNegative)
        + QStringLiteral("%1 %2 %3 %4 %5").arg(name(), widgets.addressPart->code(), matchType, header, value)
        + ScriptTextUtil::commentLines(comment());
}

// The boxes are tested one by one rather than with complete(), so a row that lacks one of them
// still names what the other needs, and a null widget gives an empty list.
QStringList SieveConditionAddressTest::requiredExtensions(QWidget *paramWidget) const
{
    const Widgets widgets(paramWidget);
    QStringList result;
    if (widgets.addressPart) {
        result << widgets.addressPart->requiredExtension();
    }
    if (widgets.matchType) {
        result << widgets.matchType->requiredExtensions();
    }
    return result;
}

// For not address :domain "from" "example.org" the walk collects the tag "domain", sets the header
// to "from" and the value to "example.org". Afterwards "domain" goes to the address part, and
// since no match type was named, the negation is set as "not is".
void SieveConditionAddressTest::setParamWidgetValue(QXmlStreamReader &reader, QWidget *widget, bool notCondition, QString &error)
{
    const Widgets widgets(widget);
    if (!widgets.complete()) {
        qCWarning(ZSIEVEUI_LOG) << "SieveConditionAddressTest::setParamWidgetValue: the row lacks the parameter widget";
        reader.skipCurrentElement();
        return;
    }
    const QString keyword = name();
    int index = 0;
    QStringList tags;
    // Set by a tag whose argument (the comparator's name, the relation) is the next string:
    // taken in the walk, not read ahead, so a comment before it neither takes its place nor
    // is lost.
    bool argumentPending = false;
    QString commentStr;
    // The first string or list is the header, the second the value. A third one is reported with
    // index 2 and changes nothing.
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
    while (reader.readNextStartElement()) {
        const QStringView tagName = reader.name();
        if (tagName == QLatin1String("tag")) {
            const QString tagValue = reader.readElementText();
            // A relational match (":count" "ge") is no match type here: reported as such
            // below, and its relation is not taken for the header.
            argumentPending = ScriptTextUtil::tagTakesArgument(tagValue);
            if (tagValue == QLatin1String("comparator")) {
                // Not kept: its name is consumed, never taken for the header, and the user told.
                reportUnknownTag(tagValue, error);
                // argumentPending keeps the value it was given above, so the comparator's name is
                // skipped when it arrives, and the tag itself stays out of the list.
                continue;
            }
            tags << tagValue;
        } else if (argumentPending && (tagName == QLatin1String("str") || tagName == QLatin1String("list"))) {
            argumentPending = false;
            // Consumes a string or a whole list without touching index, so the header and value
            // that follow keep their positions.
            reader.skipCurrentElement();
        } else if (tagName == QLatin1String("str")) {
            const QString text = reader.readElementText();
            // The header name is used as it stands, while the value is converted to the form its
            // field uses, where ";" separates entries. The element name is given as a literal
            // because tagName is a view into the reader, which has moved on by then.
            setPositional(index == 0 ? text : ScriptTextUtil::fieldTextForSeparatedString(text), u"str");
        } else if (tagName == QLatin1String("list")) {
            setPositional(ScriptTextUtil::readStrListAsText(reader), u"list");
        } else if (!readCommentOrLineFeed(reader, commentStr)) {
            skipUnknownElement(reader, error);
        }
    }

    bool hasMatchType = false;
    // One address part and one match type are the most a test can have. With three tags, the
    // report carries index 2, and all of them are dropped, as it is unclear which ones were meant;
    // both boxes keep what they showed, apart from the negation handled below.
    if (tags.count() > 2) {
        reportTooManyArguments(u"tag", int(tags.count()) - 1, 2, error);
        tags.clear();
    }
    // The address part and the match type may come in either order: a tag that names a match
    // type goes to the match type, any other to the address part (which reports what it lacks).
    for (const QString &tag : std::as_const(tags)) {
        if (isMatchTypeTag(tag)) {
            // The negation travels with the match type tag, in the form from which generateCode
            // later gets isNegative back.
            widgets.matchType->setCode(ScriptTextUtil::negatableTag(tag, notCondition), keyword, error);
            hasMatchType = true;
        } else {
            widgets.addressPart->setCode(ScriptTextUtil::tagText(tag), keyword, error);
        }
    }
    // ":is" is the default match type: a negated test without one is "not is".
    if (!hasMatchType && notCondition) {
        widgets.matchType->setCode(ScriptTextUtil::negatableTag(QStringLiteral("is"), true), keyword, error);
    }
    // Without a comment in the test, setComment is not called, so one set earlier is not
    // overwritten with an empty text.
    if (!commentStr.isEmpty()) {
        setComment(commentStr);
    }
}
}
