/*
 * Turns a single text field into the text of a Sieve "mailboxexists" test and back. The field
 * holds one mailbox name or a whole list as text; generateCode quotes the text unless it is a
 * list, and setParamWidgetValue converts strings and lists to the matching field text. The test's
 * name differs from the extension it needs, which is "mailbox".
 */
#include "sieveconditionmailboxexists.h"

#include "rulewidgets_p.h"
#include "scripttextutil.h"
#include "sievehelp.h"
#include "zlocalizedstring.h"
#include "zsieveui_debug.h"

#include <QLineEdit>
#include <QXmlStreamReader>

namespace ZSieveUi
{
namespace
{
const QLatin1String kEditName("edit");
}

SieveConditionMailboxExists::SieveConditionMailboxExists(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, QObject *parent)
    : SieveCondition(sieveGraphicalModeWidget, QStringLiteral("mailboxexists"), i18n("Mailbox exists"), parent)
{
}

SieveConditionMailboxExists::~SieveConditionMailboxExists() = default;

QWidget *SieveConditionMailboxExists::createParamWidget(QWidget *parent) const
{
    QWidget *w = RuleWidgets::singleLineEdit(parent, kEditName, this);
    // The edit is found by the name just handed to singleLineEdit, which must therefore create a
    // QLineEdit under it.
    auto *edit = w->findChild<QLineEdit *>(kEditName);
    edit->setClearButtonEnabled(true);
    return w;
}

QString SieveConditionMailboxExists::generateCode(QWidget *paramWidget) const
{
    return QStringLiteral("mailboxexists ") + ScriptTextUtil::quoteIfNotList(RuleWidgets::text(paramWidget, kEditName)) + ScriptTextUtil::commentLines(comment());
}

QStringList SieveConditionMailboxExists::requiredExtensions(QWidget *) const
{
    // A literal and not name(), since a script has to require "mailbox" to use "mailboxexists".
    return {QStringLiteral("mailbox")};
}

bool SieveConditionMailboxExists::checksServerCapability() const
{
    return true;
}

QString SieveConditionMailboxExists::serverCapability() const
{
    // Must stay the same word as in requiredExtensions: the server announces the extension and not
    // the test.
    return QStringLiteral("mailbox");
}

QString SieveConditionMailboxExists::helpText() const
{
    return i18n(
        "The \"mailboxexists\" test is true if all mailboxes listed in the \"mailbox-names\" argument exist in the mailstore, and each allows the user in whose context the Sieve script runs to \"deliver\" messages into it.");
}

QUrl SieveConditionMailboxExists::helpUrl() const
{
    // The help topic goes by the keyword of the test, not by the extension.
    return helpUrlForTopic(helpTopicForKeyword(name()));
}

void SieveConditionMailboxExists::setParamWidgetValue(QXmlStreamReader &reader, QWidget *widget, bool notCondition, QString &error)
{
    auto *edit = RuleWidgets::child<QLineEdit>(widget, kEditName);
    if (!edit) {
        qCWarning(ZSIEVEUI_LOG) << "SieveConditionMailboxExists::setParamWidgetValue: the row lacks the parameter widget";
        reader.skipCurrentElement();
        return;
    }
    // generateCode writes no "not", so a negation read here would be lost without a word; the user
    // is told instead.
    RuleWidgets::reportDroppedNegation(*this, notCondition, error);
    QString commentStr;
    while (reader.readNextStartElement()) {
        const QStringView tagName = reader.name();
        if (tagName == QLatin1String("str")) {
            // A string is converted before it is shown because generateCode tells a list from a
            // single name by the text alone.
            edit->setText(ScriptTextUtil::fieldTextForString(reader.readElementText()));
        } else if (tagName == QLatin1String("list")) {
            edit->setText(ScriptTextUtil::readStrListAsText(reader));
        } else if (!readCommentOrLineFeed(reader, commentStr)) {
            skipUnknownElement(reader, error);
        }
    }
    if (!commentStr.isEmpty()) {
        setComment(commentStr);
    }
}
}
