/*
 * Writes and loads the "break" command, whose one parameter is an optional loop name. The field is
 * created under a fixed object name and looked up by it for both directions. Loading is a small
 * state machine: a "name" tag makes the next string the loop name, while strings without such a
 * tag are ignored.
 */
#include "sieveactionbreak.h"

#include "rulewidgets_p.h"
#include "scripttextutil.h"
#include "sievehelp.h"
#include "zlocalizedstring.h"
#include "zsieveui_debug.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QXmlStreamReader>

namespace ZSieveUi
{
namespace
{
const QLatin1String kNameName("name");
}

SieveActionBreak::SieveActionBreak(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, QObject *parent)
    : SieveAction(sieveGraphicalModeWidget, QStringLiteral("break"), i18n("Break"), parent)
{
}

SieveActionBreak::~SieveActionBreak() = default;

QString SieveActionBreak::generateCode(QWidget *paramWidget) const
{
    // The tag is written just when there is a name: an empty field gives "break;", the text outer
    // gives: break :name "outer";
    const QString loopName = RuleWidgets::text(paramWidget, kNameName);
    return loopName.isEmpty() ? QStringLiteral("break;") : QStringLiteral("break :name \"%1\";").arg(ScriptTextUtil::quoteString(loopName, true));
}

QStringList SieveActionBreak::requiredExtensions(QWidget *) const
{
    // Needed with or without a loop name, so the widget is not looked at. serverCapability()
    // returns the same name; change the two together.
    return {QStringLiteral("foreverypart")};
}

bool SieveActionBreak::checksServerCapability() const
{
    return true;
}

QString SieveActionBreak::serverCapability() const
{
    return QStringLiteral("foreverypart");
}

QString SieveActionBreak::helpText() const
{
    return i18n("The break command terminates the closest enclosing loop.");
}

QUrl SieveActionBreak::helpUrl() const
{
    // The topic is looked up by the action's name, so renaming the action also changes which help
    // is found.
    return helpUrlForTopic(helpTopicForKeyword(name()));
}

QWidget *SieveActionBreak::createParamWidget(QWidget *parent) const
{
    auto *w = new QWidget(parent);
    auto *layout = new QHBoxLayout(w);
    layout->setContentsMargins({});
    layout->addWidget(new QLabel(i18nc("@label:textbox", "Name (optional):"), w));
    layout->addWidget(RuleWidgets::lineEdit(w, kNameName, this));
    return w;
}

void SieveActionBreak::setParamWidgetValue(QXmlStreamReader &reader, QWidget *widget, QString &error)
{
    auto *loopName = RuleWidgets::child<QLineEdit>(widget, kNameName);
    // The element is still consumed, so that the caller does not run into its children.
    if (!loopName) {
        qCWarning(ZSIEVEUI_LOG) << "SieveActionBreak::setParamWidgetValue: the row lacks the parameter widget";
        reader.skipCurrentElement();
        return;
    }
    // Set by ":name": its argument is the next string, taken in the walk (not read ahead) so a
    // missing one never sends the reader past the end of the action.
    bool namePending = false;
    while (reader.readNextStartElement()) {
        const QStringView tagName = reader.name();
        // This test has to come before the general "str" branch below, which would drop the name.
        // Comments and line feeds do not reset the flag, so they may stand between the tag and its
        // string.
        if (namePending && tagName == QLatin1String("str")) {
            namePending = false;
            loopName->setText(reader.readElementText());
        } else if (tagName == QLatin1String("tag")) {
            const QString tagValue = reader.readElementText();
            // The tag text is compared without its colon. A different tag clears a pending name,
            // so a string after it is not taken for the loop name.
            namePending = tagValue == QLatin1String("name");
            if (!namePending) {
                qCDebug(ZSIEVEUI_LOG) << "unknown tag value" << tagValue;
                reportUnknownTagValue(tagValue, error);
            }
        } else if (tagName == QLatin1String("str") || tagName == QLatin1String("comment") || tagName == QLatin1String("crlf")) {
            // A string gets here just when no "name" tag is waiting for it, and is passed over
            // without an error.
            reader.skipCurrentElement();
        } else {
            qCDebug(ZSIEVEUI_LOG) << "unknown element" << tagName;
            reportUnknownTag(tagName, error);
            reader.skipCurrentElement();
        }
    }
}
}
