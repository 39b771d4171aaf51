/*
 * Edits one date part and the value it is compared with, and turns both into two quoted Sieve
 * strings. The chosen part picks one of four stacked editors: a spin box for numbers, a date box,
 * a time box, or a line edit for free text. The visible editor is part of the state, as
 * dateValue() reads the line edit whenever it is on top, whatever the part. setCode() therefore
 * selects the part, shows its usual editor and only then decides whether the value fits or needs
 * the line edit.
 */
#include "selectdatewidget.h"

#include "scripttextutil.h"
#include "zdatecombobox.h"
#include "zlineediteventhandler.h"
#include "zlocalizedstring.h"
#include "zsieveui_debug.h"

#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>

namespace ZSieveUi
{
namespace
{
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");
const QString kTimeFormat = QStringLiteral("hh:mm:ss");

// A row's index serves as the DateType value, the combo box index and the subscript in code(), so
// rows can't be reordered on their own.
struct DatePart {
    const char *label;
    QLatin1String name;
};
// In the order of DateType.
const DatePart kParts[] = {{"Year", QLatin1String("year")},
                           {"Month", QLatin1String("month")},
                           {"Day", QLatin1String("day")},
                           {"Date", QLatin1String("date")},
                           {"Julian", QLatin1String("julian")},
                           {"Hour", QLatin1String("hour")},
                           {"Minute", QLatin1String("minute")},
                           {"Second", QLatin1String("second")},
                           {"Time", QLatin1String("time")},
                           {"iso8601", QLatin1String("iso8601")},
                           {"std11", QLatin1String("std11")},
                           {"Zone", QLatin1String("zone")},
                           {"Weekday", QLatin1String("weekday")}};

// Parts edited as free text. Together with Date and Time these are the parts for which digitsOf()
// gives 0; a part in neither group needs a range in setDateType().
bool isTextPart(SelectDateWidget::DateType type)
{
    return type == SelectDateWidget::Julian || type == SelectDateWidget::Iso8601 || type == SelectDateWidget::Std11 || type == SelectDateWidget::Zone;
}

// Digits of the numeric parts' value texts; 0 for the parts without a spin box.
int digitsOf(SelectDateWidget::DateType type)
{
    switch (type) {
    case SelectDateWidget::Year:
        return 4;
    case SelectDateWidget::Month:
    case SelectDateWidget::Day:
    case SelectDateWidget::Hour:
    case SelectDateWidget::Minute:
    case SelectDateWidget::Second:
        return 2;
    case SelectDateWidget::Weekday:
        return 1;
    default:
        return 0;
    }
}
}

SieveDateSpinBox::SieveDateSpinBox(QWidget *parent)
    : QSpinBox(parent)
{
    // QSpinBox shows this text in place of the minimum, so the lowest value of each range below
    // stands for the wildcard.
    setSpecialValueText(QStringLiteral("*"));
}

SieveDateSpinBox::~SieveDateSpinBox() = default;

void SieveDateSpinBox::setDateType(SelectDateWidget::DateType type)
{
    mType = type;
    switch (type) {
    case SelectDateWidget::Year:
        // Year 0, hour 0 and weekday 0 are real values, so their wildcard is -1, whereas months
        // and days start at 1 and can use 0.
        setRange(-1, 9999);
        break;
    case SelectDateWidget::Month:
        setRange(0, 12);
        break;
    case SelectDateWidget::Day:
        setRange(0, 31);
        break;
    case SelectDateWidget::Hour:
        setRange(-1, 23);
        break;
    case SelectDateWidget::Minute:
    case SelectDateWidget::Second:
        setRange(-1, 59);
        break;
    case SelectDateWidget::Weekday:
        setRange(-1, 6);
        break;
    default:
        qCWarning(ZSIEVEUI_LOG) << "This type mustn't be selected " << int(type);
        break;
    }
}

QString SieveDateSpinBox::code() const
{
    const int digits = digitsOf(mType);
    if (digits == 0) {
        qCWarning(ZSIEVEUI_LOG) << "This type mustn't be selected " << int(mType);
        return {};
    }
    if (value() == minimum()) {
        return QStringLiteral("*");
    }
    // Padded with zeros to the part's width: July is "07", weekday 3 stays "3".
    return QStringLiteral("%1").arg(value(), digits, 10, QLatin1Char('0'));
}

void SieveDateSpinBox::setCode(const QString &code)
{
    if (code == QLatin1String("*")) {
        // The minimum depends on the part, so setDateType() has to run before this.
        setValue(minimum());
    } else {
        setValue(code.toInt());
    }
}

SelectDateWidget::SelectDateWidget(QWidget *parent)
    : QWidget(parent)
    , mDateType(new QComboBox(this))
    , mDateLineEdit(new QLineEdit(this))
    , mDateValue(new SieveDateSpinBox(this))
    , mDateEdit(new ZDateComboBox(this))
    , mTimeEdit(new ZTimeComboBox(this))
    , mStackWidget(new QStackedWidget(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins({});
    for (int i = 0; i < int(std::size(kParts)); ++i) {
        mDateType->addItem(i18n(kParts[i].label), QVariant::fromValue(DateType(i)));
    }
    layout->addWidget(mDateType);
    connect(mDateType, &QComboBox::activated, this, &SelectDateWidget::slotDateTypeActivated);

    layout->addWidget(new QLabel(i18nc("@label:textbox", "value:"), this));

    ZLineEditEventHandler::catchReturnKey(mDateLineEdit);
    mStackWidget->addWidget(mDateLineEdit);
    mStackWidget->addWidget(mDateValue);
    mStackWidget->addWidget(mDateEdit);
    mStackWidget->addWidget(mTimeEdit);
    mStackWidget->setCurrentWidget(mDateValue);
    layout->addWidget(mStackWidget);
    // A new widget names a year the user can see, this one, rather than the wildcard: under
    // ":is" a "*" would only match a literal star.
    mDateValue->setDateType(Year);
    // Needs the range set just above, since the default maximum of 99 would cut the year.
    mDateValue->setValue(QDate::currentDate().year());

    // Connected after the initial values are set, so construction emits no valueChanged.
    connect(mDateLineEdit, &QLineEdit::textChanged, this, &SelectDateWidget::valueChanged);
    connect(mDateValue, &QSpinBox::valueChanged, this, &SelectDateWidget::valueChanged);
    connect(mDateEdit, &ZDateComboBox::dateChanged, this, &SelectDateWidget::valueChanged);
    connect(mTimeEdit, &ZTimeComboBox::timeChanged, this, &SelectDateWidget::valueChanged);
}

SelectDateWidget::~SelectDateWidget() = default;

void SelectDateWidget::showEditorFor(DateType type)
{
    if (type == Date) {
        mStackWidget->setCurrentWidget(mDateEdit);
    } else if (type == Time) {
        mStackWidget->setCurrentWidget(mTimeEdit);
    } else if (isTextPart(type)) {
        mStackWidget->setCurrentWidget(mDateLineEdit);
    } else {
        // The new range may clamp the old number and emit valueChanged: going from Year 2026 to
        // Month leaves 12.
        mDateValue->setDateType(type);
        mStackWidget->setCurrentWidget(mDateValue);
    }
}

// activated fires even when the same part is picked again, which replaces a key held as text with
// the part's usual editor.
void SelectDateWidget::slotDateTypeActivated(int index)
{
    showEditorFor(mDateType->itemData(index).value<DateType>());
    Q_EMIT valueChanged();
}

QString SelectDateWidget::dateValue(DateType type) const
{
    // The line edit also holds a loaded key that no other editor can show.
    if (mStackWidget->currentWidget() == mDateLineEdit) {
        return mDateLineEdit->text();
    }
    if (type == Date) {
        return mDateEdit->date().toString(kDateFormat);
    }
    if (type == Time) {
        return mTimeEdit->time().toString(kTimeFormat);
    }
    return mDateValue->code();
}

QString SelectDateWidget::code() const
{
    const auto type = mDateType->currentData().value<DateType>();
    // Month with 7 in the spin box gives "month" "07". Both arguments go in with one arg() call,
    // so a "%1" or "%2" within the value isn't replaced.
    return QStringLiteral("\"%1\" \"%2\"").arg(kParts[type].name, ScriptTextUtil::quoteString(dateValue(type), true));
}

SelectDateWidget::DateType SelectDateWidget::dateTypeFromString(const QString &str)
{
    for (int i = 0; i < int(std::size(kParts)); ++i) {
        if (kParts[i].name == str) {
            return DateType(i);
        }
    }
    qCDebug(ZSIEVEUI_LOG) << " date type unknown :" << str;
    return Year;
}

void SelectDateWidget::setCode(const QString &type, const QString &value)
{
    const DateType dateType = dateTypeFromString(type);
    mDateType->setCurrentIndex(int(dateType));
    // Has to come before the checks below: a previous key may have left the line edit on top, and
    // the test for mDateValue would then fail.
    showEditorFor(dateType);
    const QDate date = dateType == Date ? QDate::fromString(value, kDateFormat) : QDate();
    const QTime time = dateType == Time ? QTime::fromString(value, kTimeFormat) : QTime();
    bool isNumber = false;
    value.toInt(&isNumber);
    if (date.isValid()) {
        mDateEdit->setDate(date);
    } else if (time.isValid()) {
        mTimeEdit->setTime(time);
    } else if (mStackWidget->currentWidget() == mDateValue && (isNumber || value == QLatin1String("*"))) {
        // "07" for Month arrives here as 7, and "*" as the minimum. For Julian a number isn't
        // enough: its editor is the line edit, so it takes the last branch.
        mDateValue->setCode(value);
    } else {
        // A key that no editor of its part can show ("2026-12-*" or "2*" under :matches) stays
        // as text, so it is written back as it was.
        mStackWidget->setCurrentWidget(mDateLineEdit);
        mDateLineEdit->setText(value);
    }
}
}
