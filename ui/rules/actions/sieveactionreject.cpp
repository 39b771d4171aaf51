/*
 * Edits the reject action, whose one argument is a reason of several lines. The text lives in a
 * MultiLineEdit made by createParamWidget(); generateCode() reads it from there into a "text:"
 * block, and setParamWidgetValue() puts it there from parsed XML. Both look the edit up by object
 * name and cope with a null widget or a missing edit, the first by returning an empty string, the
 * second by skipping the action.
 */
#include "sieveactionreject.h"

#include "scripttextutil.h"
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

SieveActionReject::SieveActionReject(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, QObject *parent)
    : SieveAction(sieveGraphicalModeWidget, QStringLiteral("reject"), i18n("Reject"), parent)
{
}

SieveActionReject::~SieveActionReject() = default;

QString SieveActionReject::generateCode(QWidget *paramWidget) const
{
    auto *edit = paramWidget ? paramWidget->findChild<MultiLineEdit *>(kMessageName) : nullptr;
    if (!edit) {
        qCWarning(ZSIEVEUI_LOG) << "SieveActionReject::generateCode: the parameter widget lacks its message";
        return {};
    }
    // A single arg() call leaves percent signs in the reason as they are. No semicolon follows
    // here, so the end of the block has to come from multiLineText().
    return QStringLiteral("reject text:%1").arg(ScriptTextUtil::multiLineText(edit->toPlainText()));
}

QStringList SieveActionReject::requiredExtensions(QWidget *paramWidget) const
{
    Q_UNUSED(paramWidget)
    return {QStringLiteral("reject")};
}

bool SieveActionReject::checksServerCapability() const
{
    return true;
}

QString SieveActionReject::serverCapability() const
{
    // The same word as in requiredExtensions(): a Sieve server announces an extension under the
    // name that a script requires.
    return QStringLiteral("reject");
}

QString SieveActionReject::helpText() const
{
    return i18n(" The \"reject\" action cancels the implicit keep and refuses delivery of a message.");
}

QUrl SieveActionReject::helpUrl() const
{
    return helpUrlForTopic(helpTopicForKeyword(name()));
}

QWidget *SieveActionReject::createParamWidget(QWidget *parent) const
{
    auto *w = new QWidget(parent);
    auto *layout = new QHBoxLayout(w);
    layout->setContentsMargins({});
    layout->addWidget(new QLabel(i18nc("@label:textbox", "text:")));
    auto *edit = new MultiLineEdit;
    edit->setObjectName(kMessageName);
    // The label and the edit are made without a parent; adding them to the layout hands both to w.
    layout->addWidget(edit);
    connect(edit, &MultiLineEdit::textChanged, this, &SieveActionReject::valueChanged);
    return w;
}

void SieveActionReject::setParamWidgetValue(QXmlStreamReader &reader, QWidget *widget, QString &error)
{
    auto *edit = widget ? widget->findChild<MultiLineEdit *>(kMessageName) : nullptr;
    if (!edit) {
        qCWarning(ZSIEVEUI_LOG) << "SieveActionReject::setParamWidgetValue: the row lacks the parameter widget";
        // Leaves the reader at the end of this action, where the loop below would leave it too.
        reader.skipCurrentElement();
        return;
    }
    while (reader.readNextStartElement()) {
        const QStringView tagName = reader.name();
        if (skipCommentOrLineFeed(reader)) {
            continue;
        }
        if (tagName == QLatin1String("str")) {
            // Replaces the whole content, so if several strings came in, the last one would stay.
            edit->setPlainText(reader.readElementText());
        } else {
            skipUnknownElement(reader, error);
        }
    }
}
}
