/*
 * Writes and loads the "enclose" command with its optional subject, optional headers and required
 * text. The three fields are created under fixed object names and found by them again in both
 * directions. In the loaded form the subject and headers follow a tag, while the text is a bare
 * string, so loading remembers the last tag to decide where a string belongs.
 */
#include "sieveactionenclose.h"

#include "rulewidgets_p.h"
#include "scripttextutil.h"
#include "sievehelp.h"
#include "widgets/multilineedit.h"
#include "zlocalizedstring.h"
#include "zsieveui_debug.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QXmlStreamReader>

namespace ZSieveUi
{
namespace
{
// These names are shared by createParamWidget(), generateCode() and setParamWidgetValue(), and
// have to be unique within the row.
const QLatin1String kSubjectName("subject");
const QLatin1String kHeadersName("headers");
const QLatin1String kTextName("text");
}

SieveActionEnclose::SieveActionEnclose(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, QObject *parent)
    : SieveAction(sieveGraphicalModeWidget, QStringLiteral("enclose"), i18n("Enclose"), parent)
{
}

SieveActionEnclose::~SieveActionEnclose() = default;

QString SieveActionEnclose::generateCode(QWidget *paramWidget) const
{
    QString text = QStringLiteral("enclose ");
    const QString subject = RuleWidgets::text(paramWidget, kSubjectName);
    // Each optional part ends in its own space, so parts can be left out without disturbing the
    // rest. Subject Hi and no headers give: enclose :subject "Hi" and then the text.
    if (!subject.isEmpty()) {
        text += QStringLiteral(":subject \"%1\" ").arg(ScriptTextUtil::quoteString(subject, true));
    }
    const QString headers = RuleWidgets::text(paramWidget, kHeadersName);
    if (!headers.isEmpty()) {
        // No quotes around the marker: the field may hold one header or a whole list, and
        // quoteIfNotList() adds them where they are needed.
        text += QStringLiteral(":headers %1 ").arg(ScriptTextUtil::quoteIfNotList(headers));
    }
    const QString body = RuleWidgets::message(paramWidget, kTextName);
    // The text is required: an empty one is still written.
    return text + RuleWidgets::requiredMessage(body);
}

QStringList SieveActionEnclose::requiredExtensions(QWidget *) const
{
    // The command needs its extension whatever the fields hold. serverCapability() names the same
    // one, so change both together.
    return {QStringLiteral("enclose")};
}

bool SieveActionEnclose::checksServerCapability() const
{
    return true;
}

QString SieveActionEnclose::serverCapability() const
{
    return QStringLiteral("enclose");
}

QString SieveActionEnclose::helpText() const
{
    return i18n("Enclose action command is defined to allow an entire message to be enclosed as an attachment to a new message.");
}

QUrl SieveActionEnclose::helpUrl() const
{
    return helpUrlForTopic(helpTopicForKeyword(name()));
}

QWidget *SieveActionEnclose::createParamWidget(QWidget *parent) const
{
    auto *w = new QWidget(parent);
    QGridLayout *grid = RuleWidgets::grid(w);
    RuleWidgets::addRow(grid, 0, i18nc("@label:textbox", "Subject:"), RuleWidgets::lineEdit(w, kSubjectName, this));
    RuleWidgets::addRow(grid, 1, i18nc("@label:textbox", "headers:"), RuleWidgets::lineEdit(w, kHeadersName, this));
    // The text gets a multi-line field, so generateCode() reads it with message() and loading
    // looks for a MultiLineEdit; the three must agree on the type.
    RuleWidgets::addRow(grid, 2, i18nc("@label:textbox", "text:"), RuleWidgets::argument<MultiLineEdit>(w, kTextName, this));
    return w;
}

void SieveActionEnclose::setParamWidgetValue(QXmlStreamReader &reader, QWidget *widget, QString &error)
{
    auto *subject = RuleWidgets::child<QLineEdit>(widget, kSubjectName);
    auto *headers = RuleWidgets::child<QLineEdit>(widget, kHeadersName);
    auto *text = RuleWidgets::child<MultiLineEdit>(widget, kTextName);
    // All three fields are needed before the walk starts, because an element may go to any of
    // them. Skipping the action keeps the reader in step for the caller.
    if (!subject || !headers || !text) {
        qCWarning(ZSIEVEUI_LOG) << "SieveActionEnclose::setParamWidgetValue: the row lacks the parameter widget";
        reader.skipCurrentElement();
        return;
    }
    // The tag (":subject", ":headers") whose argument is the next string or list: taken in the
    // walk, not read ahead, so a missing one never sends the reader past the end of the action.
    QString pendingTag;
    while (reader.readNextStartElement()) {
        const QStringView tagName = reader.name();
        // The branches with a pending tag must stay above the plain "str" branch, or a subject
        // would land in the text. The tag "subject" followed by the strings Hi and Body sets the
        // subject to Hi, clears the tag, and then sets the text to Body.
        if (pendingTag == QLatin1String("subject") && tagName == QLatin1String("str")) {
            subject->setText(reader.readElementText());
            pendingTag.clear();
        } else if (pendingTag == QLatin1String("headers") && tagName == QLatin1String("list")) {
            // A list is turned into the text form that generateCode() can write back as a list; a
            // single header takes the next branch.
            headers->setText(ScriptTextUtil::readStrListAsText(reader));
            pendingTag.clear();
        } else if (pendingTag == QLatin1String("headers") && tagName == QLatin1String("str")) {
            headers->setText(ScriptTextUtil::fieldTextForString(reader.readElementText()));
            pendingTag.clear();
        } else if (tagName == QLatin1String("tag")) {
            const QString tagValue = reader.readElementText();
            // Cleared before the new tag is looked at, so a tag whose argument is missing does not
            // claim a string that follows a later, unknown tag.
            pendingTag.clear();
            if (tagValue == QLatin1String("subject") || tagValue == QLatin1String("headers")) {
                pendingTag = tagValue;
            } else {
                qCDebug(ZSIEVEUI_LOG) << "unknown tag value" << tagValue;
                reportUnknownTagValue(tagValue, error);
            }
        } else if (tagName == QLatin1String("str")) {
            // A string that no tag is waiting for is the text. If there are several, the last one
            // stays, since each call replaces the content.
            text->setPlainText(reader.readElementText());
        } else if (!skipCommentOrLineFeed(reader)) {
            // Reached by elements that are neither handled above nor a comment or line feed.
            // Neither of these two calls touches the pending tag, so a comment may stand between a
            // tag and its argument.
            skipUnknownElement(reader, error);
        }
    }
}
}
