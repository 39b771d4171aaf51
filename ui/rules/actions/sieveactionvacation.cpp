/*
 * Builds, writes and loads the row for a vacation reply: interval, subject, further addresses and
 * reason. The values live in child widgets that VacationWidgets looks up by object name on each
 * use. Support for seconds is read once at construction and decides whether a unit box or a plain
 * label stands before the number. A dynamic property on the number field records that a loaded
 * script named no interval; loading sets it last, a change of number or unit clears it, and
 * generateCode leaves the interval out while it is set.
 */
#include "sieveactionvacation.h"

#include "scripttextutil.h"
#include "sievehelp.h"
#include "sievestring.h"
#include "widgets/abstractselectemaillineedit.h"
#include "widgets/multilineedit.h"
#include "widgets/selectargumentcombobox.h"
#include "zlineediteventhandler.h"
#include "zlocalizedstring.h"
#include "zsieveui_debug.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QXmlStreamReader>

namespace ZSieveUi
{
namespace
{
// These object names link createParamWidget to VacationWidgets: a child that is built without its
// name is not found, and the row then counts as incomplete.
const QLatin1String kUnitName("vacationcombobox");
const QLatin1String kDayName("day");
const QLatin1String kSubjectName("subject");
const QLatin1String kAddressesName("addresses");
const QLatin1String kTextName("text");
// Set on the interval field while it shows a loaded vacation that named no interval: the
// server's default then stays in force, until the user sets one.
const char kNoIntervalProperty[] = "noInterval";

// Holds borrowed pointers for the length of one call; the widgets stay owned by their row.
struct VacationWidgets {
    SelectVacationComboBox *unit = nullptr;
    QSpinBox *day = nullptr;
    QLineEdit *subject = nullptr;
    AbstractSelectEmailLineEdit *addresses = nullptr;
    MultiLineEdit *text = nullptr;

    // A null parent leaves the pointers null, so complete() is false and callers need no check of
    // their own. findChild searches all levels below the parent, so a widget that encloses the row
    // works too.
    explicit VacationWidgets(const QWidget *parent)
    {
        if (parent) {
            unit = parent->findChild<SelectVacationComboBox *>(kUnitName);
            day = parent->findChild<QSpinBox *>(kDayName);
            subject = parent->findChild<QLineEdit *>(kSubjectName);
            addresses = parent->findChild<AbstractSelectEmailLineEdit *>(kAddressesName);
            text = parent->findChild<MultiLineEdit *>(kTextName);
        }
    }
    // The unit box exists only with seconds support.
    bool complete() const
    {
        return day && subject && addresses && text;
    }
};
}

SieveActionVacation::SieveActionVacation(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, QObject *parent)
    : SieveAction(sieveGraphicalModeWidget, QStringLiteral("vacation"), i18n("Vacation"), parent)
{
    // Capabilities are read here once; the widget, the required extensions and the help text all
    // follow this flag afterwards.
    mHasSecondsSupport = sieveCapabilities().contains(QLatin1String("vacation-seconds"));
}

SieveActionVacation::~SieveActionVacation() = default;

// The row of a new rule on a server without seconds gives: vacation :days 1 ""; because the number
// starts at 1, the subject and addresses are empty and the reason is still written.
QString SieveActionVacation::generateCode(QWidget *paramWidget) const
{
    const VacationWidgets widgets(paramWidget);
    if (!widgets.complete()) {
        qCWarning(ZSIEVEUI_LOG) << "SieveActionVacation::generateCode: the parameter widget lacks its children";
        return {};
    }
    QString result = QStringLiteral("vacation");
    // On a row that was never loaded the property does not exist; it then reads as an invalid
    // variant, which toBool turns into false, so the interval is written.
    if (!widgets.day->property(kNoIntervalProperty).toBool()) {
        // Without a unit box the number can only mean days, so the tag is fixed.
        const QString unit = mHasSecondsSupport && widgets.unit ? widgets.unit->code() : QStringLiteral(":days");
        result += QStringLiteral(" %1 %2").arg(unit, QString::number(widgets.day->value()));
    }
    if (!widgets.subject->text().isEmpty()) {
        result += QStringLiteral(" :subject ") + ZSieveCore::SieveString::quoted(widgets.subject->text());
    }
    const QString addresses = widgets.addresses->text();
    // An empty field leaves the tag out, so no empty address list is written.
    if (!addresses.isEmpty()) {
        result += QStringLiteral(" :addresses ") + ScriptTextUtil::separatedListArgument(addresses);
    }
    const QString text = widgets.text->toPlainText();
    // The reason is required: an empty one is the empty string.
    if (text.isEmpty()) {
        return result + QStringLiteral(" \"\";");
    }
    // The reason goes out in the Sieve multi-line form, which can carry line breaks as they were
    // typed.
    return result + QStringLiteral(" text:") + ScriptTextUtil::multiLineText(text);
}

QStringList SieveActionVacation::requiredExtensions(QWidget *paramWidget) const
{
    Q_UNUSED(paramWidget)
    if (mHasSecondsSupport) {
        // The seconds extension is required whenever the server offers it, even if the row is set
        // to days; the widget is not consulted.
        return {QStringLiteral("vacation-seconds"), QStringLiteral("vacation")};
    }
    return {QStringLiteral("vacation")};
}

bool SieveActionVacation::checksServerCapability() const
{
    return true;
}

QString SieveActionVacation::serverCapability() const
{
    return QStringLiteral("vacation");
}

QString SieveActionVacation::helpText() const
{
    QString help = i18n(
        "The \"vacation\" action implements a vacation autoresponder similar to the vacation command available under many versions of Unix. Its purpose is to "
        "provide correspondents with notification that the user is away for an extended period of time and that they should not expect quick responses.");
    if (mHasSecondsSupport) {
        help += QLatin1Char('\n')
            + i18n("Through the \":days\" parameter, it limits the number of auto-replies to the same sender to one per [n] days, for a specified number of "
                   "days. But there are cases when one needs more granularity, if one would like to generate \"vacation\" replies more frequently.");
        help += QLatin1Char('\n') + i18n("This extension defines a \":seconds\" parameter to provide more granularity for such situations.");
    }
    return help;
}

QUrl SieveActionVacation::helpUrl() const
{
    return helpUrlForTopic(helpTopicForKeyword(name()));
}

// The children are created without a parent. Adding them to the grid, which is installed on w,
// makes w their parent, and from then on they are deleted with it and can be found below it.
QWidget *SieveActionVacation::createParamWidget(QWidget *parent) const
{
    auto *w = new QWidget(parent);
    auto *grid = new QGridLayout(w);
    grid->setContentsMargins({});

    auto *day = new QSpinBox;
    day->setObjectName(kDayName);
    // The range is set before the value and before the signals are connected, so building the row
    // reports no change. Loading depends on these limits to notice an interval that does not fit.
    day->setRange(1, 999);
    day->setValue(1);
    if (mHasSecondsSupport) {
        auto *unit = new SelectVacationComboBox;
        unit->setObjectName(kUnitName);
        grid->addWidget(unit, 0, 0);
        connect(unit, &SelectVacationComboBox::valueChanged, this, &SieveActionVacation::valueChanged);
        // Choosing a unit counts as naming an interval, so the mark is removed and generateCode
        // writes the interval again. The number field is the context object, which ends the
        // connection when the field is destroyed.
        connect(unit, &SelectVacationComboBox::valueChanged, day, [day]() {
            day->setProperty(kNoIntervalProperty, false);
        });
    } else {
        grid->addWidget(new QLabel(i18nc("@label:textbox", "day:")), 0, 0);
    }
    grid->addWidget(day, 0, 1);
    connect(day, &QSpinBox::valueChanged, this, &SieveActionVacation::valueChanged);
    // Runs for changes by the user and by setValue alike, so it also clears the mark during
    // loading; setParamWidgetValue has to set the mark after its last change to the field.
    connect(day, &QSpinBox::valueChanged, day, [day]() {
        day->setProperty(kNoIntervalProperty, false);
    });

    grid->addWidget(new QLabel(i18nc("@label:textbox", "Message subject:")), 1, 0);
    auto *subject = new QLineEdit;
    subject->setObjectName(kSubjectName);
    ZLineEditEventHandler::catchReturnKey(subject);
    grid->addWidget(subject, 1, 1);
    connect(subject, &QLineEdit::textChanged, this, &SieveActionVacation::valueChanged);

    grid->addWidget(new QLabel(i18nc("@label:textbox", "Additional email:")), 2, 0);
    AbstractSelectEmailLineEdit *addresses = ScriptTextUtil::makeAddressEdit();
    addresses->setObjectName(kAddressesName);
    // The field takes several addresses; generateCode turns its text into a list argument.
    addresses->setMultiSelection(true);
    grid->addWidget(addresses, 2, 1);
    connect(addresses, &AbstractSelectEmailLineEdit::valueChanged, this, &SieveActionVacation::valueChanged);

    grid->addWidget(new QLabel(i18nc("@label:textbox", "Vacation reason:")), 3, 0);
    auto *text = new MultiLineEdit;
    text->setObjectName(kTextName);
    grid->addWidget(text, 3, 1);
    connect(text, &MultiLineEdit::valueChanged, this, &SieveActionVacation::valueChanged);
    return w;
}

// Walks the children of the action once. For :days 7 :subject "Away" "Back soon", the number goes
// to the interval, "Away" to the subject because its tag is pending, and "Back soon" to the reason
// because nothing is pending any more.
void SieveActionVacation::setParamWidgetValue(QXmlStreamReader &reader, QWidget *widget, QString &error)
{
    const VacationWidgets widgets(widget);
    if (!widgets.complete()) {
        qCWarning(ZSIEVEUI_LOG) << "SieveActionVacation::setParamWidgetValue: the row lacks the parameter widget";
        reader.skipCurrentElement();
        return;
    }
    bool hasInterval = false;
    // The tag whose argument is the next string or list: taken in the walk, not read ahead, so
    // a comment before it neither takes its place nor is lost.
    enum class Pending { None, Subject, Addresses, Dropped } pending = Pending::None;
    while (reader.readNextStartElement()) {
        const QStringView tagName = reader.name();
        // Comments and line feeds are passed over before the other tests, so they do not reach the
        // last branch, which would report them and drop the pending tag.
        if (skipCommentOrLineFeed(reader)) {
            continue;
        }
        if (tagName == QLatin1String("tag")) {
            const QString tagValue = reader.readElementText();
            if (tagValue == QLatin1String("seconds")) {
                hasInterval = true;
                // The unit can only be shown when its box was built; otherwise the tag is reported
                // as unsupported.
                if (mHasSecondsSupport && widgets.unit) {
                    widgets.unit->setCode(ScriptTextUtil::tagText(tagValue), name(), error);
                } else {
                    reportUnsupportedFeature(tagValue, error);
                }
            } else if (tagValue == QLatin1String("days")) {
                // Recorded apart from the number, since the tag is what tells a script with an
                // interval from one that relies on the server's default.
                hasInterval = true;
            } else if (tagValue == QLatin1String("subject")) {
                pending = Pending::Subject;
            } else if (tagValue == QLatin1String("addresses")) {
                pending = Pending::Addresses;
            } else {
                // Not kept (":from", ":handle", ":mime"): reported, and the string of ":from" or
                // ":handle" is consumed, never taken for the reason.
                qCDebug(ZSIEVEUI_LOG) << "SieveActionVacation::setParamWidgetValue unknown tag value" << tagValue;
                reportUnknownTagValue(tagValue, error);
                // Just these two are followed by a string. After another unknown tag, such as
                // ":mime", the next string can be the reason and must not be dropped.
                if (tagValue == QLatin1String("from") || tagValue == QLatin1String("handle")) {
                    pending = Pending::Dropped;
                }
            }
        } else if (tagName == QLatin1String("num")) {
            const int number = reader.readElementText().toInt();
            // QSpinBox keeps the value within its range without an error: 3600 becomes 999. Text
            // that toInt cannot read gives 0 and becomes 1. Reading the value back and comparing
            // it shows both cases.
            widgets.day->setValue(number);
            // The field holds 1 to 999: a longer interval (":seconds 3600") would change the
            // rule without a word.
            if (widgets.day->value() != number) {
                error += i18n("The interval %1 in \"%2\" is outside what the widget can show; it was limited to %3", number, name(), widgets.day->value())
                    + QLatin1Char('\n');
            }
        } else if (tagName == QLatin1String("str")) {
            const QString text = reader.readElementText();
            if (pending == Pending::Subject) {
                widgets.subject->setText(text);
            } else if (pending == Pending::Addresses) {
                widgets.addresses->setText(ScriptTextUtil::fieldTextForSeparatedString(text));
            } else if (pending == Pending::None) {
                // A string without a pending tag is the reason. One that is pending as Dropped
                // matches no branch here and is lost on purpose, after its tag was reported.
                widgets.text->setPlainText(text);
            }
            // A tag owns one string at most, so the next one is judged afresh.
            pending = Pending::None;
        } else if (tagName == QLatin1String("list") && pending == Pending::Addresses) {
            // A list is accepted for the addresses alone; in other places it falls through to the
            // unknown elements.
            widgets.addresses->setText(ScriptTextUtil::readStrListAsText(reader));
            pending = Pending::None;
        } else {
            skipUnknownElement(reader, error);
            pending = Pending::None;
        }
    }
    // This must stay after the loop, because setting the number clears the mark. It also covers
    // ":days 1" on a field that already shows 1, where setValue sends no signal and a mark from an
    // earlier load would remain.
    widgets.day->setProperty(kNoIntervalProperty, !hasInterval);
}
}
