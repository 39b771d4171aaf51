/*
 * Edits the extracttext action, which copies the first characters of a message part into a
 * variable. createParamWidget() lays out a number box and a name field, generateCode() turns their
 * content into one command, and setParamWidgetValue() fills them from the XML of a parsed script.
 * The object names link the three methods: a number box created under another name would make
 * generateCode() return an empty string.
 */
#include "sieveactionextracttext.h"

#include "rulewidgets_p.h"
#include "scripttextutil.h"
#include "sievehelp.h"
#include "zlocalizedstring.h"
#include "zsieveui_debug.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <QXmlStreamReader>

namespace ZSieveUi
{
namespace
{
const QLatin1String kNumberName("numberOfCharacters");
const QLatin1String kVariableName("variablename");
}

SieveActionExtractText::SieveActionExtractText(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, QObject *parent)
    : SieveAction(sieveGraphicalModeWidget, QStringLiteral("extracttext"), i18n("Extract Text"), parent)
{
}

SieveActionExtractText::~SieveActionExtractText() = default;

QString SieveActionExtractText::generateCode(QWidget *paramWidget) const
{
    const auto *number = RuleWidgets::child<QSpinBox>(paramWidget, kNumberName);
    if (!number) {
        qCWarning(ZSIEVEUI_LOG) << "SieveActionExtractText::generateCode: the parameter widget lacks its children";
        return {};
    }
    // The number goes in first and holds no percent sign, and the name goes in last, so a "%1"
    // typed as part of the name is not replaced. 100 and body give: extracttext :first 100 "body";
    return QStringLiteral("extracttext :first %1 \"%2\";").arg(number->value()).arg(ScriptTextUtil::quoteString(RuleWidgets::text(paramWidget, kVariableName), true));
}

// The action stores into a variable and reads the part of the loop it stands in.
QStringList SieveActionExtractText::requiredExtensions(QWidget *) const
{
    return {QStringLiteral("extracttext"), QStringLiteral("variables"), QStringLiteral("foreverypart")};
}

bool SieveActionExtractText::checksServerCapability() const
{
    return true;
}

QString SieveActionExtractText::serverCapability() const
{
    return QStringLiteral("extracttext");
}

QString SieveActionExtractText::helpText() const
{
    return i18n("The \"extracttext\" action may be used within the context of a \"foreverypart\" loop and is used to store text into a variable");
}

QUrl SieveActionExtractText::helpUrl() const
{
    return helpUrlForTopic(helpTopicForKeyword(name()));
}

QWidget *SieveActionExtractText::createParamWidget(QWidget *parent) const
{
    auto *w = new QWidget(parent);
    QGridLayout *grid = RuleWidgets::grid(w);
    auto *number = new QSpinBox(w);
    number->setObjectName(kNumberName);
    // setValue() clamps to this range as well, so it bounds a count read from a script and not
    // just one typed by the user.
    number->setRange(1, 99999);
    // The box is built by hand and has to be connected here, while lineEdit() below is handed the
    // action itself.
    connect(number, &QSpinBox::valueChanged, this, &SieveActionExtractText::valueChanged);
    RuleWidgets::addRow(grid, 0, i18nc("@label:textbox", "Number of characters:"), number);
    RuleWidgets::addRow(grid, 1, i18nc("@label:textbox", "Stored in variable name:"), RuleWidgets::lineEdit(w, kVariableName, this));
    return w;
}

void SieveActionExtractText::setParamWidgetValue(QXmlStreamReader &reader, QWidget *widget, QString &error)
{
    auto *number = RuleWidgets::child<QSpinBox>(widget, kNumberName);
    auto *variable = RuleWidgets::child<QLineEdit>(widget, kVariableName);
    // Neither field is filled unless both exist.
    if (!number || !variable) {
        qCWarning(ZSIEVEUI_LOG) << "SieveActionExtractText::setParamWidgetValue: the row lacks the parameter widget";
        reader.skipCurrentElement();
        return;
    }
    while (reader.readNextStartElement()) {
        const QStringView tagName = reader.name();
        if (tagName == QLatin1String("num")) {
            // toInt() gives 0 for text that is no integer, and the box then takes its minimum, 1;
            // a count of 200000 becomes 99999.
            number->setValue(reader.readElementText().toInt());
        } else if (tagName == QLatin1String("str")) {
            variable->setText(reader.readElementText());
        } else if (tagName == QLatin1String("tag") || tagName == QLatin1String("comment") || tagName == QLatin1String("crlf")) {
            // ":first" is always written; a modifier such as ":lower" is not kept.
            reader.skipCurrentElement();
        } else {
            qCDebug(ZSIEVEUI_LOG) << "unknown element" << tagName;
            // tagName is a view into the reader's data, so it is used before skipCurrentElement()
            // moves the reader on.
            reportUnknownTag(tagName, error);
            reader.skipCurrentElement();
        }
    }
}
}
