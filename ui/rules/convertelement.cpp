/*
 * Builds, writes and reads back the form for a conversion: a source type, a target type and a list
 * of parameters. createParamWidget gives the three fields their object names, and arguments and
 * load find them again by those names through ConvertWidgets. Nothing is stored between calls, so
 * the widgets themselves hold the values.
 */
#include "convertelement_p.h"

#include "rulewidgets_p.h"
#include "scripttextutil.h"
#include "sievecommonactioncondition.h"
#include "widgets/selectconvertparameterwidget.h"
#include "widgets/selectmimetypecombobox.h"
#include "zlocalizedstring.h"
#include "zsieveui_debug.h"

#include <QGridLayout>
#include <QLabel>
#include <QXmlStreamReader>

namespace ZSieveUi
{
namespace ConvertElement
{
namespace
{
const QLatin1String kFromName("from");
const QLatin1String kToName("to");
const QLatin1String kParamsName("params");

// Looks up the three fields below a parameter widget or below a row that contains one; findChild
// searches recursively, so both work. A null parent leaves all three pointers null.
struct ConvertWidgets {
    SelectMimeTypeComboBox *from = nullptr;
    SelectMimeTypeComboBox *to = nullptr;
    SelectConvertParameterWidget *params = nullptr;

    explicit ConvertWidgets(const QWidget *parent)
        : from(RuleWidgets::child<SelectMimeTypeComboBox>(parent, kFromName))
        , to(RuleWidgets::child<SelectMimeTypeComboBox>(parent, kToName))
        , params(RuleWidgets::child<SelectConvertParameterWidget>(parent, kParamsName))
    {
    }
    // Must be checked before a pointer is used, since a field that is not found stays null.
    bool complete() const
    {
        return from && to && params;
    }
};
}

QString helpText()
{
    return i18n(
        "The \"convert\" action specifies that all body parts with a media type equal to \"media-type\" be converted to the media type in \"media-type\" using conversion parameters.");
}

// Each field's valueChanged is connected to that of element, so an edit in any of the three is
// passed on. The new widget belongs to parent.
QWidget *createParamWidget(QWidget *parent, const SieveCommonActionCondition *element)
{
    auto *w = new QWidget(parent);
    QGridLayout *grid = RuleWidgets::grid(w);
    auto *from = new SelectMimeTypeComboBox(w);
    from->setObjectName(kFromName);
    QObject::connect(from, &SelectMimeTypeComboBox::valueChanged, element, &SieveCommonActionCondition::valueChanged);
    RuleWidgets::addRow(grid, 0, i18nc("@label:textbox", "From:"), from);
    grid->addWidget(new QLabel(i18nc("@label:textbox", "To:"), w), 0, 2);
    auto *to = new SelectMimeTypeComboBox(w);
    to->setObjectName(kToName);
    QObject::connect(to, &SelectMimeTypeComboBox::valueChanged, element, &SieveCommonActionCondition::valueChanged);
    grid->addWidget(to, 0, 3);
    grid->addWidget(new QLabel(i18nc("@label:textbox", "Parameters:"), w), 1, 0);
    auto *params = new SelectConvertParameterWidget(w);
    params->setObjectName(kParamsName);
    QObject::connect(params, &SelectConvertParameterWidget::valueChanged, element, &SieveCommonActionCondition::valueChanged);
    // Starts beside its label and spans two rows and three columns, so it reaches under the "To"
    // field.
    grid->addWidget(params, 1, 1, 2, 3);
    return w;
}

QString arguments(const QWidget *paramWidget)
{
    const ConvertWidgets widgets(paramWidget);
    if (!widgets.complete()) {
        qCWarning(ZSIEVEUI_LOG) << "convert: the parameter widget lacks its children";
        return {};
    }
    // One arg() call with three strings fills the markers in a single pass, so a "%2" inside a
    // value is not replaced in turn.
    return QStringLiteral("%1 %2 %3").arg(widgets.from->code(), widgets.to->code(), widgets.params->code());
}

void load(QXmlStreamReader &reader, const QWidget *widget, const SieveCommonActionCondition &element, QString *comment, QString &error)
{
    const ConvertWidgets widgets(widget);
    if (!widgets.complete()) {
        qCWarning(ZSIEVEUI_LOG) << "convert: the row lacks the parameter widget";
        // The element is consumed even without a form; otherwise the caller's walk would go on
        // inside it.
        reader.skipCurrentElement();
        return;
    }
    // Counts str children only: 0 is the source type, 1 the target type. A list does not advance
    // it, so the parameters may stand before, between or after the two strings.
    int index = 0;
    while (reader.readNextStartElement()) {
        const QStringView tagName = reader.name();
        if (tagName == QLatin1String("comment") && comment) {
            *comment = ScriptTextUtil::appendLine(*comment, reader.readElementText());
        } else if (tagName == QLatin1String("comment") || tagName == QLatin1String("crlf")) {
            // A comment also ends up here when the caller passed no place to store it.
            reader.skipCurrentElement();
        } else if (tagName == QLatin1String("list")) {
            widgets.params->setCode(ScriptTextUtil::readStrList(reader), error);
        } else if (tagName == QLatin1String("str")) {
            if (index == 0) {
                widgets.from->setCode(reader.readElementText(), element.name(), error);
            } else if (index == 1) {
                widgets.to->setCode(reader.readElementText(), element.name(), error);
            } else {
                qCDebug(ZSIEVEUI_LOG) << "too many arguments" << index;
                // A third string arrives with index 2 and is reported against the limit of 2; the
                // two types already loaded stay as they are.
                element.reportTooManyArguments(tagName, index, 2, error);
                reader.skipCurrentElement();
            }
            ++index;
        } else {
            qCDebug(ZSIEVEUI_LOG) << "unknown element" << tagName;
            element.reportUnknownTag(tagName, error);
            reader.skipCurrentElement();
        }
    }
}
}
}
