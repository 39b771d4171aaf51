/*
 * Turns a single text field into the text of a Sieve "ihave" test and back. The field holds the
 * capabilities separated by ",": generateCode splits the text at the commas to write a list, and
 * setParamWidgetValue joins a list with the same separator, so the two must agree on it. The row
 * has no place for a negation, which is therefore reported when a script is read.
 */
#include "sieveconditionihave.h"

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

SieveConditionIhave::SieveConditionIhave(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, QObject *parent)
    : SieveCondition(sieveGraphicalModeWidget, QStringLiteral("ihave"), i18n("IHave"), parent)
{
}

SieveConditionIhave::~SieveConditionIhave() = default;

QWidget *SieveConditionIhave::createParamWidget(QWidget *parent) const
{
    QWidget *w = RuleWidgets::singleLineEdit(parent, kEditName, this);
    // Relies on singleLineEdit giving its line edit the name passed in; the pointer is used right
    // away.
    auto *edit = w->findChild<QLineEdit *>(kEditName);
    edit->setPlaceholderText(i18nc("@info:placeholder", "Use \",\" to separate capabilities"));
    edit->setClearButtonEnabled(true);
    return w;
}

QString SieveConditionIhave::generateCode(QWidget *paramWidget) const
{
    return QStringLiteral("ihave ") + ScriptTextUtil::listFromSeparated(RuleWidgets::text(paramWidget, kEditName), QLatin1Char(','), false)
        + ScriptTextUtil::commentLines(comment());
}

QStringList SieveConditionIhave::requiredExtensions(QWidget *) const
{
    // Does not depend on what is typed: the test itself needs the extension, while the
    // capabilities in the field are just names to look up.
    return {QStringLiteral("ihave")};
}

bool SieveConditionIhave::checksServerCapability() const
{
    return true;
}

QString SieveConditionIhave::serverCapability() const
{
    return QStringLiteral("ihave");
}

QString SieveConditionIhave::helpText() const
{
    return i18n("The \"ihave\" test provides a means for Sieve scripts to test for the existence of a given extension prior to actually using it.");
}

QUrl SieveConditionIhave::helpUrl() const
{
    return helpUrlForTopic(helpTopicForKeyword(name()));
}

void SieveConditionIhave::setParamWidgetValue(QXmlStreamReader &reader, QWidget *widget, bool notCondition, QString &error)
{
    auto *edit = RuleWidgets::child<QLineEdit>(widget, kEditName);
    if (!edit) {
        // Without the field there is nothing to fill, so the test is skipped as a whole and the
        // reader stays in step for the caller.
        qCWarning(ZSIEVEUI_LOG) << "SieveConditionIhave::setParamWidgetValue: the row lacks the parameter widget";
        reader.skipCurrentElement();
        return;
    }
    RuleWidgets::reportDroppedNegation(*this, notCondition, error);
    QString commentStr;
    while (reader.readNextStartElement()) {
        const QStringView tagName = reader.name();
        if (tagName == QLatin1String("str")) {
            edit->setText(reader.readElementText());
        } else if (tagName == QLatin1String("list")) {
            // Several extensions are shown as the field holds them: separated by ",".
            edit->setText(ScriptTextUtil::readStrList(reader).join(QLatin1Char(',')));
        } else if (!readCommentOrLineFeed(reader, commentStr)) {
            skipUnknownElement(reader, error);
        }
    }
    // An empty text is not stored, so a test without a comment leaves the one the condition
    // already has.
    if (!commentStr.isEmpty()) {
        setComment(commentStr);
    }
}
}
