/*
 * Turns one editor row into an "addheader" command and loads such a command back into the row.
 * createParamWidget() builds the fields under fixed object names; generateCode() and
 * setParamWidgetValue() find them again by those names, so the action itself keeps no pointers to
 * them. Loading walks the child elements of the action and tells the header from the value by
 * their order alone.
 */
#include "sieveactionaddheader.h"

#include "rulewidgets_p.h"
#include "scripttextutil.h"
#include "widgets/selectargumentcombobox.h"
#include "zlocalizedstring.h"
#include "zsieveui_debug.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QXmlStreamReader>

namespace ZSieveUi
{
namespace
{
// The names must differ within one row, or a lookup could return the wrong field.
const QLatin1String kPositionName("selectposition");
const QLatin1String kHeaderName("headeredit");
const QLatin1String kValueName("valueedit");
}

SieveActionAddHeader::SieveActionAddHeader(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, QObject *parent)
    : SieveActionAbstractEditHeader(sieveGraphicalModeWidget, QStringLiteral("addheader"), i18n("Add header"), parent)
{
}

SieveActionAddHeader::~SieveActionAddHeader() = default;

QString SieveActionAddHeader::generateCode(QWidget *paramWidget) const
{
    QString text = QStringLiteral("addheader ");
    const QString position = RuleWidgets::code<SelectAddHeaderPositionCombobox>(paramWidget, kPositionName);
    // The position is optional: an empty code adds neither a word nor a second space. With header
    // X-A and value 1 the result is then: addheader "X-A" "1";
    if (!position.isEmpty()) {
        text += position + QLatin1Char(' ');
    }
    // Both texts go in through one arg() call, which fills the markers in a single pass. A header
    // text that itself holds "%2" stays as typed; with chained calls the value would be put into
    // it.
    return text
        + QStringLiteral("\"%1\" \"%2\";")
              .arg(ScriptTextUtil::quoteString(RuleWidgets::text(paramWidget, kHeaderName), true),
                   ScriptTextUtil::quoteString(RuleWidgets::text(paramWidget, kValueName), true));
}

QString SieveActionAddHeader::helpText() const
{
    return i18n("The addheader action adds a header field to the existing message header.");
}

QUrl SieveActionAddHeader::helpUrl() const
{
    return QUrl(QStringLiteral("https://datatracker.ietf.org/doc/html/rfc5293"));
}

QWidget *SieveActionAddHeader::createParamWidget(QWidget *parent) const
{
    auto *w = new QWidget(parent);
    QGridLayout *grid = RuleWidgets::grid(w);
    grid->addWidget(RuleWidgets::argument<SelectAddHeaderPositionCombobox>(w, kPositionName, this), 0, 0);
    grid->addWidget(new QLabel(i18nc("@label:textbox", "header:"), w), 0, 1);
    grid->addWidget(RuleWidgets::lineEdit(w, kHeaderName, this), 0, 2);
    grid->addWidget(new QLabel(i18nc("@label:textbox", "value:"), w), 1, 1);
    grid->addWidget(RuleWidgets::lineEdit(w, kValueName, this), 1, 2);
    return w;
}

void SieveActionAddHeader::setParamWidgetValue(QXmlStreamReader &reader, QWidget *widget, QString &error)
{
    auto *header = RuleWidgets::child<QLineEdit>(widget, kHeaderName);
    auto *value = RuleWidgets::child<QLineEdit>(widget, kValueName);
    auto *position = RuleWidgets::child<SelectAddHeaderPositionCombobox>(widget, kPositionName);
    // Skipping the element leaves the reader at its end, where a normal load leaves it too, so the
    // caller can go on with the next one.
    if (!header || !value || !position) {
        qCWarning(ZSIEVEUI_LOG) << "SieveActionAddHeader::setParamWidgetValue: the row lacks the parameter widget";
        reader.skipCurrentElement();
        return;
    }
    int index = 0;
    while (reader.readNextStartElement()) {
        const QStringView tagName = reader.name();
        if (tagName == QLatin1String("tag")) {
            // A tag does not advance the index, so the position may stand before, between or after
            // the two strings.
            position->setCode(ScriptTextUtil::tagText(reader.readElementText()), name(), error);
        } else if (tagName == QLatin1String("str")) {
            const QString text = reader.readElementText();
            // The first string is the header and the second the value. A third is reported and
            // changes neither field.
            if (index == 0) {
                header->setText(text);
            } else if (index == 1) {
                value->setText(text);
            } else {
                qCDebug(ZSIEVEUI_LOG) << "too many arguments" << index;
                reportTooManyArguments(tagName, index, 2, error);
            }
            ++index;
        } else if (!skipCommentOrLineFeed(reader)) {
            skipUnknownElement(reader, error);
        }
    }
}
}
