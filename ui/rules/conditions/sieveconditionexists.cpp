/*
 * Edits a test that names one or more headers, with a box that chooses between the plain and the
 * negated form. The box's item data is the script text itself, so code generation joins it with
 * the header text and needs no separate negation flag. Loading reverses this: the negation selects
 * the box entry, and a string or list fills the header field. Both directions find the two child
 * widgets by object name.
 */
#include "sieveconditionexists.h"

#include "scripttextutil.h"
#include "sievehelp.h"
#include "widgets/selectheadertypecombobox.h"
#include "zlocalizedstring.h"
#include "zsieveui_debug.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QXmlStreamReader>

namespace ZSieveUi
{
namespace
{
// Set on the children in createParamWidget and looked up again when code is written or loaded.
const QLatin1String kExistsName("existscheck");
const QLatin1String kHeaderName("headervalue");
}

SieveConditionExists::SieveConditionExists(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, QObject *parent)
    : SieveCondition(sieveGraphicalModeWidget, QStringLiteral("exists"), i18n("Exists"), parent)
{
}

SieveConditionExists::~SieveConditionExists() = default;

QWidget *SieveConditionExists::createParamWidget(QWidget *parent) const
{
    auto *w = new QWidget(parent);
    auto *layout = new QHBoxLayout(w);
    layout->setContentsMargins({});

    auto *combo = new QComboBox(w);
    combo->setObjectName(kExistsName);
    // The visible text is translated, while the item data holds the untranslated script keyword.
    // The order matters as well: setParamWidgetValue selects the negated entry by its index, 1.
    combo->addItem(i18n("exists"), QStringLiteral("exists"));
    combo->addItem(i18n("not exists"), QStringLiteral("not exists"));
    layout->addWidget(combo);
    // activated is emitted for a choice by the user, not for setCurrentIndex, so selecting the
    // entry during a load does not signal a change through this connection.
    connect(combo, &QComboBox::activated, this, &SieveConditionExists::valueChanged);

    layout->addWidget(new QLabel(i18nc("@label:textbox", "headers:"), w));
    auto *value = new SelectHeaderTypeComboBox(false, w);
    value->setObjectName(kHeaderName);
    layout->addWidget(value);
    connect(value, &SelectHeaderTypeComboBox::valueChanged, this, &SieveConditionExists::valueChanged);
    return w;
}

QString SieveConditionExists::generateCode(QWidget *paramWidget) const
{
    auto *combo = paramWidget ? paramWidget->findChild<QComboBox *>(kExistsName) : nullptr;
    auto *value = paramWidget ? paramWidget->findChild<SelectHeaderTypeComboBox *>(kHeaderName) : nullptr;
    if (!combo || !value) {
        qCWarning(ZSIEVEUI_LOG) << "SieveConditionExists::generateCode: the parameter widget lacks its children";
        return {};
    }
    QString headers = value->code();
    // The header names are required: an empty choice is the empty string.
    if (headers.isEmpty()) {
        // With nothing chosen the result is exists "", which keeps the argument in place instead
        // of ending the test after its keyword.
        headers = QStringLiteral("\"\"");
    }
    // The data is "exists" or "not exists", so the negation is already part of the first
    // placeholder.
    return QStringLiteral("%1 %2").arg(combo->currentData().toString(), headers) + ScriptTextUtil::commentLines(comment());
}

QString SieveConditionExists::helpText() const
{
    return i18n("The \"exists\" test is true if the headers listed in the header-names argument exist within the message.  All of the headers must exist or the test is false.");
}

QUrl SieveConditionExists::helpUrl() const
{
    return helpUrlForTopic(helpTopicForKeyword(name()));
}

void SieveConditionExists::setParamWidgetValue(QXmlStreamReader &reader, QWidget *widget, bool notCondition, QString &error)
{
    auto *combo = widget ? widget->findChild<QComboBox *>(kExistsName) : nullptr;
    auto *value = widget ? widget->findChild<SelectHeaderTypeComboBox *>(kHeaderName) : nullptr;
    // Without the widgets the element is still consumed, so that the caller can go on with the
    // next one.
    if (!combo || !value) {
        qCWarning(ZSIEVEUI_LOG) << "SieveConditionExists::setParamWidgetValue: the row lacks the parameter widget";
        reader.skipCurrentElement();
        return;
    }
    // The negation shows in the box even for a test without children.
    if (notCondition) {
        // Only the negated case moves the box; otherwise it keeps its entry, which is the first
        // one in a new widget.
        combo->setCurrentIndex(1);
    }
    QString commentStr;
    while (reader.readNextStartElement()) {
        const QStringView tagName = reader.name();
        if (tagName == QLatin1String("str")) {
            value->setCode(reader.readElementText());
        } else if (tagName == QLatin1String("list")) {
            // A list reaches the header field as one text, in the same way as a single string.
            value->setCode(ScriptTextUtil::readStrListAsText(reader));
        } else if (!readCommentOrLineFeed(reader, commentStr)) {
            skipUnknownElement(reader, error);
        }
    }
    if (!commentStr.isEmpty()) {
        setComment(commentStr);
    }
}
}
