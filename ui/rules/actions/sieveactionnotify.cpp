/*
 * Edits the notify action: an importance choice, an optional message and a method.
 * createParamWidget() names the three children, generateCode() reads them into one command, and
 * setParamWidgetValue() fills them from parsed XML. In that XML a tag and its argument are
 * neighbouring elements, so the reading loop carries the last tag along in pendingTag. This is how
 * it tells an argument from the method, which is a string with no tag to claim it.
 */
#include "sieveactionnotify.h"

#include "rulewidgets_p.h"
#include "scripttextutil.h"
#include "sievehelp.h"
#include "widgets/selectargumentcombobox.h"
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
const QLatin1String kImportanceName("importancecombo");
const QLatin1String kMessageName("message");
const QLatin1String kMethodName("method");
}

SieveActionNotify::SieveActionNotify(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, QObject *parent)
    : SieveAction(sieveGraphicalModeWidget, QStringLiteral("notify"), i18n("Notify"), parent)
{
}

SieveActionNotify::~SieveActionNotify() = default;

QString SieveActionNotify::generateCode(QWidget *paramWidget) const
{
    QString text = QStringLiteral("notify");
    const QString importance = RuleWidgets::code<SelectImportanceCombobox>(paramWidget, kImportanceName);
    // An empty value leaves out the tag together with its argument; a value of 1 adds :importance
    // "1".
    if (!importance.isEmpty()) {
        text += QStringLiteral(" :importance \"%1\"").arg(importance);
    }
    const QString message = RuleWidgets::text(paramWidget, kMessageName);
    if (!message.isEmpty()) {
        // Each value is put into its own short pattern before it is appended, so a "%1" typed in
        // the message is not taken as the place for the method.
        text += QStringLiteral(" :message \"%1\"").arg(ScriptTextUtil::quoteString(message, true));
    }
    // Written without a condition, as the method is the one argument that notify requires.
    return text + QStringLiteral(" \"%1\";").arg(ScriptTextUtil::quoteString(RuleWidgets::text(paramWidget, kMethodName), true));
}

QStringList SieveActionNotify::requiredExtensions(QWidget *) const
{
    return {QStringLiteral("enotify")};
}

bool SieveActionNotify::checksServerCapability() const
{
    return true;
}

QString SieveActionNotify::serverCapability() const
{
    return QStringLiteral("enotify");
}

QString SieveActionNotify::helpText() const
{
    return i18n("The \"notify\" action specifies that a notification should be sent to a user.");
}

QUrl SieveActionNotify::helpUrl() const
{
    return helpUrlForTopic(helpTopicForKeyword(name()));
}

QWidget *SieveActionNotify::createParamWidget(QWidget *parent) const
{
    auto *w = new QWidget(parent);
    auto *layout = new QHBoxLayout(w);
    layout->setContentsMargins({});
    layout->addWidget(RuleWidgets::argument<SelectImportanceCombobox>(w, kImportanceName, this));
    layout->addWidget(new QLabel(i18nc("@label:textbox", "message:"), w));
    layout->addWidget(RuleWidgets::lineEdit(w, kMessageName, this));
    layout->addWidget(new QLabel(i18nc("@label:textbox", "method:"), w));
    layout->addWidget(RuleWidgets::lineEdit(w, kMethodName, this));
    return w;
}

void SieveActionNotify::setParamWidgetValue(QXmlStreamReader &reader, QWidget *widget, QString &error)
{
    auto *message = RuleWidgets::child<QLineEdit>(widget, kMessageName);
    auto *method = RuleWidgets::child<QLineEdit>(widget, kMethodName);
    auto *importanceBox = RuleWidgets::child<SelectImportanceCombobox>(widget, kImportanceName);
    if (!message || !method || !importanceBox) {
        qCWarning(ZSIEVEUI_LOG) << "SieveActionNotify::setParamWidgetValue: the row lacks the parameter widget";
        reader.skipCurrentElement();
        return;
    }
    // The tag whose argument is the next string or list: taken in the walk, not read ahead, so a
    // missing one never sends the reader past the end of the action.
    QString pendingTag;
    while (reader.readNextStartElement()) {
        const QStringView tagName = reader.name();
        // Traced for :importance "1" :message "Hi" "M": the first tag is held and 1 goes to the
        // combo box, the second tag is held and Hi goes to the message field, then M arrives with
        // nothing held and falls to the method branch below.
        if (!pendingTag.isEmpty() && (tagName == QLatin1String("str") || tagName == QLatin1String("list"))) {
            if (pendingTag == QLatin1String("importance") && tagName == QLatin1String("str")) {
                const QString importance = reader.readElementText();
                if (!importance.isEmpty()) {
                    importanceBox->setCode(importance, name(), error);
                }
            } else if (pendingTag == QLatin1String("message") && tagName == QLatin1String("str")) {
                message->setText(reader.readElementText());
            } else {
                // The sender and the options are not kept; their argument is no method.
                reader.skipCurrentElement();
            }
            // One tag claims one argument; if it stayed set, it would claim the method string as
            // well.
            pendingTag.clear();
        } else if (tagName == QLatin1String("tag")) {
            const QString tagValue = reader.readElementText();
            // A tag that follows another tag directly replaces it, so the earlier one simply ends
            // up without an argument.
            pendingTag.clear();
            if (tagValue == QLatin1String("importance") || tagValue == QLatin1String("message")) {
                pendingTag = tagValue;
            } else {
                qCDebug(ZSIEVEUI_LOG) << "unknown tag value" << tagValue;
                reportUnknownTagValue(tagValue, error);
                // These two take an argument, so they are held just to have it skipped. Other
                // unknown tags are treated as having none, and a string after them becomes the
                // method.
                if (tagValue == QLatin1String("from") || tagValue == QLatin1String("options")) {
                    pendingTag = tagValue;
                }
            }
        } else if (tagName == QLatin1String("str")) {
            method->setText(reader.readElementText());
        } else if (!skipCommentOrLineFeed(reader)) {
            // This branch leaves pendingTag alone, so a comment between a tag and its argument
            // does not part them.
            skipUnknownElement(reader, error);
        }
    }
}
}
