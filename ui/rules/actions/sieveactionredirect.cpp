/*
 * Edits the redirect action: an address field with optional check boxes for :copy and :list. Two
 * flags taken from the server capabilities in the constructor decide which boxes
 * createParamWidget() makes, and generateCode() and requiredExtensions() test the same flags.
 * Command and extension list are two readings of one widget, so they agree as long as it is not
 * changed between the calls. setParamWidgetValue() restores the address and the boxes from parsed
 * XML.
 */
#include "sieveactionredirect.h"

#include "actionoptions_p.h"
#include "scripttextutil.h"
#include "sievehelp.h"
#include "sievestring.h"
#include "widgets/abstractselectemaillineedit.h"
#include "zlocalizedstring.h"
#include "zsieveui_debug.h"

#include <QHBoxLayout>
#include <QXmlStreamReader>

namespace ZSieveUi
{
namespace
{
const QLatin1String kCopyName("copy");
// Equals the tag word in the script and not the capability name, since setParamWidgetValue()
// passes the tag text on as the name of the box.
const QLatin1String kListName("list");
const QLatin1String kAddressName("RedirectEdit");
}

SieveActionRedirect::SieveActionRedirect(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, QObject *parent)
    : SieveAction(sieveGraphicalModeWidget, QStringLiteral("redirect"), i18n("Redirect"), parent)
{
    const QStringList capabilities = sieveCapabilities();
    mHasCopySupport = capabilities.contains(QLatin1String("copy"));
    mHasListSupport = capabilities.contains(QLatin1String("extlists"));
}

SieveActionRedirect::~SieveActionRedirect() = default;

QString SieveActionRedirect::generateCode(QWidget *paramWidget) const
{
    auto *address = paramWidget ? paramWidget->findChild<AbstractSelectEmailLineEdit *>(kAddressName) : nullptr;
    if (!address) {
        // Without the address field there is no command at all, rather than a redirect to an empty
        // address.
        qCWarning(ZSIEVEUI_LOG) << "SieveActionRedirect::generateCode: the parameter widget lacks its address";
        return {};
    }
    // The options come in a fixed order, each with its own trailing space; with both ticked the
    // command begins "redirect :copy :list ".
    QString result = QStringLiteral("redirect ");
    if (mHasCopySupport && ActionOptions::isChecked(paramWidget, kCopyName)) {
        result += QStringLiteral(":copy ");
    }
    if (mHasListSupport && ActionOptions::isChecked(paramWidget, kListName)) {
        result += QStringLiteral(":list ");
    }
    return result + ZSieveCore::SieveString::quoted(address->text()) + QLatin1Char(';');
}

QStringList SieveActionRedirect::requiredExtensions(QWidget *paramWidget) const
{
    // Starts empty, as redirect itself is part of the base Sieve language; with no box ticked,
    // nothing has to be required.
    QStringList result;
    if (mHasCopySupport && ActionOptions::isChecked(paramWidget, kCopyName)) {
        result << QStringLiteral("copy");
    }
    if (mHasListSupport && ActionOptions::isChecked(paramWidget, kListName)) {
        // The :list tag comes from the extension extlists, so a ticked list box puts :list into
        // the command but extlists into this result.
        result << QStringLiteral("extlists");
    }
    return result;
}

QString SieveActionRedirect::helpText() const
{
    QString help = i18n(
        "The \"redirect\" action is used to send the message to another user at a supplied address, as a mail forwarding feature does.  The \"redirect\" action "
        "makes no changes to the message body or existing headers, but it may add new headers.");
    if (mHasCopySupport) {
        help += QLatin1Char('\n')
            + i18n("If the optional \":copy\" keyword is specified, the tagged command does not cancel the implicit \"keep\". Instead, it redirects a copy in "
                   "addition to whatever else is happening to the message.");
    }
    return help;
}

QUrl SieveActionRedirect::helpUrl() const
{
    return helpUrlForTopic(helpTopicForKeyword(name()));
}

QWidget *SieveActionRedirect::createParamWidget(QWidget *parent) const
{
    auto *w = new QWidget(parent);
    auto *layout = new QHBoxLayout(w);
    layout->setContentsMargins({});
    if (mHasCopySupport) {
        ActionOptions::addOptionBox(layout, kCopyName, i18nc("@option:check", "Keep a copy"), this);
    }
    if (mHasListSupport) {
        ActionOptions::addOptionBox(layout, kListName, i18nc("@option:check", "Use list"), this);
    }
    AbstractSelectEmailLineEdit *address = ScriptTextUtil::makeAddressEdit();
    // Lets generateCode() and setParamWidgetValue() find the field again; findChild() matches the
    // type and this name.
    address->setObjectName(kAddressName);
    // The layout makes w the parent of the field, so the field is deleted along with it.
    layout->addWidget(address);
    connect(address, &AbstractSelectEmailLineEdit::valueChanged, this, &SieveActionRedirect::valueChanged);
    return w;
}

void SieveActionRedirect::setParamWidgetValue(QXmlStreamReader &reader, QWidget *widget, QString &error)
{
    auto *address = widget ? widget->findChild<AbstractSelectEmailLineEdit *>(kAddressName) : nullptr;
    // Also taken for a null widget. The action's XML is passed over, so that reading can go on
    // with whatever follows it.
    if (!address) {
        qCWarning(ZSIEVEUI_LOG) << "SieveActionRedirect::setParamWidgetValue: the row lacks the parameter widget";
        reader.skipCurrentElement();
        return;
    }
    while (reader.readNextStartElement()) {
        const QStringView tagName = reader.name();
        if (skipCommentOrLineFeed(reader)) {
            continue;
        }
        if (tagName == QLatin1String("str")) {
            // Reads up to the end of the string element, so the next turn starts at its sibling; a
            // further string would replace this address.
            address->setText(reader.readElementText());
        } else if (tagName == QLatin1String("tag")) {
            const QString tagValue = reader.readElementText();
            if (tagValue == QLatin1String("copy") || tagValue == QLatin1String("list")) {
                // One branch serves both tags because each is also the name of its box. A false
                // result means the box is not there to tick, and the tag is reported instead of
                // being dropped silently.
                if (!ActionOptions::check(widget, tagValue)) {
                    reportUnsupportedFeature(tagValue, error);
                }
            } else {
                // Reported differently from the branch above: there the tag is known but not
                // usable with this server, here it is none that this action handles.
                reportUnknownTagValue(tagValue, error);
            }
        } else {
            skipUnknownElement(reader, error);
        }
    }
}
}
