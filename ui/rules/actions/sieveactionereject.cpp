/*
 * Offers the ereject action in the graphical Sieve editor: an edit box for the reason, the script
 * text made from it, and the way back from parsed XML. createParamWidget() builds the box under
 * the object name kMessageName, and generateCode() and setParamWidgetValue() look it up by that
 * name, so the reason is held in the widget and not in the action. The widget therefore has to
 * exist before either of these two can do its work.
 */
#include "sieveactionereject.h"

#include "scripttextutil.h"
#include "rulewidgets_p.h"
#include "sievehelp.h"
#include "widgets/multilineedit.h"
#include "zlocalizedstring.h"
#include "zsieveui_debug.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QXmlStreamReader>

namespace ZSieveUi
{
namespace
{
const QLatin1String kMessageName("rejectmessage");
}

SieveActionEReject::SieveActionEReject(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, QObject *parent)
    : SieveAction(sieveGraphicalModeWidget, QStringLiteral("ereject"), i18n("E-Reject"), parent)
{
}

SieveActionEReject::~SieveActionEReject() = default;

QString SieveActionEReject::generateCode(QWidget *paramWidget) const
{
    // Nothing is added after the reason, neither the line break that Sieve wants after "text:" nor
    // the final semicolon; both are left to multiLineText().
    return QStringLiteral("ereject text:") + ScriptTextUtil::multiLineText(RuleWidgets::message(paramWidget, kMessageName));
}

QStringList SieveActionEReject::requiredExtensions(QWidget *) const
{
    return {QStringLiteral("ereject")};
}

bool SieveActionEReject::checksServerCapability() const
{
    return true;
}

QString SieveActionEReject::serverCapability() const
{
    return QStringLiteral("ereject");
}

QString SieveActionEReject::helpText() const
{
    return i18n(" The \"ereject\" action cancels the implicit keep and refuses delivery of a message.");
}

QUrl SieveActionEReject::helpUrl() const
{
    return helpUrlForTopic(helpTopicForKeyword(name()));
}

QWidget *SieveActionEReject::createParamWidget(QWidget *parent) const
{
    auto *w = new QWidget(parent);
    auto *layout = new QHBoxLayout(w);
    layout->setContentsMargins({});
    layout->addWidget(new QLabel(i18nc("@label:textbox", "text:"), w));
    layout->addWidget(RuleWidgets::argument<MultiLineEdit>(w, kMessageName, this));
    return w;
}

void SieveActionEReject::setParamWidgetValue(QXmlStreamReader &reader, QWidget *widget, QString &error)
{
    auto *message = RuleWidgets::child<MultiLineEdit>(widget, kMessageName);
    if (!message) {
        qCWarning(ZSIEVEUI_LOG) << "SieveActionEReject::setParamWidgetValue: the row lacks the parameter widget";
        // Passes over the whole action, so the reader stands at its end just as after a normal
        // walk.
        reader.skipCurrentElement();
        return;
    }
    // Stops at the end tag of the action. Each branch has to consume its element whole, or the
    // next turn would step into a child or end the loop early.
    while (reader.readNextStartElement()) {
        const QStringView tagName = reader.name();
        if (tagName == QLatin1String("str")) {
            message->setPlainText(reader.readElementText());
        } else if (!skipCommentOrLineFeed(reader)) {
            skipUnknownElement(reader, error);
        }
    }
}
}
