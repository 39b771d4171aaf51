/*
 * Turns the replace action into Sieve text and back through a row of three fields: subject, sender
 * and body. createParamWidget builds the fields and gives them object names; generateCode and
 * setParamWidgetValue find them again by those names, so the values live in the widgets and not in
 * the action. Subject and sender are optional tagged arguments, the body is the positional one.
 * Loading walks the child elements of the action once, in script order.
 */
#include "sieveactionreplace.h"

#include "rulewidgets_p.h"
#include "scripttextutil.h"
#include "sievehelp.h"
#include "widgets/abstractselectemaillineedit.h"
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
const QLatin1String kSubjectName("subject");
const QLatin1String kFromName("from");
const QLatin1String kTextName("text");
}

SieveActionReplace::SieveActionReplace(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, QObject *parent)
    : SieveAction(sieveGraphicalModeWidget, QStringLiteral("replace"), i18n("Replace"), parent)
{
}

SieveActionReplace::~SieveActionReplace() = default;

// The tagged arguments come first and the body last. With the subject "Hi" and no sender, the text
// begins with: replace :subject "Hi" and the body follows directly.
QString SieveActionReplace::generateCode(QWidget *paramWidget) const
{
    QString text = QStringLiteral("replace ");
    const QString subject = RuleWidgets::text(paramWidget, kSubjectName);
    if (!subject.isEmpty()) {
        text += QStringLiteral(":subject \"%1\" ").arg(ScriptTextUtil::quoteString(subject, true));
    }
    const auto *from = RuleWidgets::child<AbstractSelectEmailLineEdit>(paramWidget, kFromName);
    // A blank sender drops the whole tag; otherwise an empty address would be written into the
    // script as the sender.
    if (from && !from->text().isEmpty()) {
        text += QStringLiteral(":from \"%1\" ").arg(ScriptTextUtil::quoteString(from->text(), true));
    }
    const QString body = RuleWidgets::message(paramWidget, kTextName);
    // The replacement is required: an empty one is still written.
    return text + RuleWidgets::requiredMessage(body);
}

QStringList SieveActionReplace::requiredExtensions(QWidget *) const
{
    return {QStringLiteral("replace")};
}

bool SieveActionReplace::checksServerCapability() const
{
    return true;
}

QString SieveActionReplace::serverCapability() const
{
    return QStringLiteral("replace");
}

QString SieveActionReplace::helpText() const
{
    return i18n("The \"replace\" command is defined to allow a MIME part to be replaced with the text supplied in the command.");
}

QUrl SieveActionReplace::helpUrl() const
{
    return helpUrlForTopic(helpTopicForKeyword(name()));
}

QWidget *SieveActionReplace::createParamWidget(QWidget *parent) const
{
    auto *w = new QWidget(parent);
    QGridLayout *grid = RuleWidgets::grid(w);
    RuleWidgets::addRow(grid, 0, i18nc("@label:textbox", "Subject:"), RuleWidgets::lineEdit(w, kSubjectName, this));
    AbstractSelectEmailLineEdit *from = ScriptTextUtil::makeAddressEdit();
    // makeAddressEdit takes no parent, so the field is tied to the row here. The row then owns it,
    // and the search by object name below the row can reach it.
    from->setParent(w);
    from->setObjectName(kFromName);
    connect(from, &AbstractSelectEmailLineEdit::valueChanged, this, &SieveActionReplace::valueChanged);
    RuleWidgets::addRow(grid, 1, i18nc("@label:textbox", "from:"), from);
    RuleWidgets::addRow(grid, 2, i18nc("@label:textbox", "text:"), RuleWidgets::argument<MultiLineEdit>(w, kTextName, this));
    return w;
}

void SieveActionReplace::setParamWidgetValue(QXmlStreamReader &reader, QWidget *widget, QString &error)
{
    auto *subject = RuleWidgets::child<QLineEdit>(widget, kSubjectName);
    auto *from = RuleWidgets::child<AbstractSelectEmailLineEdit>(widget, kFromName);
    auto *text = RuleWidgets::child<MultiLineEdit>(widget, kTextName);
    if (!subject || !from || !text) {
        qCWarning(ZSIEVEUI_LOG) << "SieveActionReplace::setParamWidgetValue: the row lacks the parameter widget";
        // Consuming the whole action leaves the reader on its end element, so the caller can go on
        // with what follows.
        reader.skipCurrentElement();
        return;
    }
    // The tag (":subject", ":from") whose argument is the next string: taken in the walk, not
    // read ahead, so a missing one never sends the reader past the end of the action.
    QString pendingTag;
    // For :subject "Hi" "Body" the tag sets pendingTag, "Hi" goes to the subject and clears it,
    // and "Body" then finds nothing pending and becomes the text.
    while (reader.readNextStartElement()) {
        const QStringView tagName = reader.name();
        if (!pendingTag.isEmpty() && tagName == QLatin1String("str")) {
            if (pendingTag == QLatin1String("subject")) {
                subject->setText(reader.readElementText());
            } else {
                // pendingTag holds either "subject" or "from" when it is not empty, so this branch
                // means the sender.
                from->setText(reader.readElementText());
            }
            pendingTag.clear();
        } else if (tagName == QLatin1String("tag")) {
            const QString tagValue = reader.readElementText();
            // A new tag cancels one that still waits for its string: in :subject :from "a" the
            // address goes to the sender and the subject field is left alone.
            pendingTag.clear();
            if (tagValue == QLatin1String("subject") || tagValue == QLatin1String("from")) {
                pendingTag = tagValue;
            } else {
                qCDebug(ZSIEVEUI_LOG) << "unknown tag value" << tagValue;
                reportUnknownTagValue(tagValue, error);
            }
        } else if (tagName == QLatin1String("str")) {
            text->setPlainText(reader.readElementText());
        } else if (!skipCommentOrLineFeed(reader)) {
            skipUnknownElement(reader, error);
        }
    }
}
}
