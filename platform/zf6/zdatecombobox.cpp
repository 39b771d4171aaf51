/*
 * Two editable combo boxes that keep a typed date or time in step with a stored value. User edits
 * arrive through takeText, program changes through setDate or setTime, and both paths emit the
 * change signal only when the stored value differs. An invalid value stands for "none" and shows
 * as empty text.
 */
#include "zdatecombobox.h"

#include <QLineEdit>

namespace
{
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");
const QString kTimeFormat = QStringLiteral("hh:mm:ss");

template<typename Box>
void setUpEditable(Box *box, const QString &format)
{
    box->setEditable(true);
    // Return in an editable combo box would otherwise add the typed text to its list.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->lineEdit()->setClearButtonEnabled(true);
    // Wide enough for a whole value beside the clear button, also while the box is empty.
    box->setMinimumContentsLength(int(format.size()) + 3);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
}
}

class ZDateComboBoxPrivate
{
public:
    QDate mDate;
};

ZDateComboBox::ZDateComboBox(QWidget *parent)
    : QComboBox(parent)
    , d(std::make_unique<ZDateComboBoxPrivate>())
{
    d->mDate = QDate::currentDate();
    setUpEditable(this, kDateFormat);
    lineEdit()->setText(d->mDate.toString(kDateFormat));
    // textEdited fires for user edits only, so the setText in setDate does not come back through
    // takeText.
    connect(lineEdit(), &QLineEdit::textEdited, this, &ZDateComboBox::takeText);
}

ZDateComboBox::~ZDateComboBox() = default;

QDate ZDateComboBox::date() const
{
    return d->mDate;
}

void ZDateComboBox::setDate(const QDate &date)
{
    const QDate value = date.isValid() ? date : QDate();
    // The text is rewritten even when the date stays the same, which replaces a half-typed entry.
    lineEdit()->setText(value.isValid() ? value.toString(kDateFormat) : QString());
    if (value != d->mDate) {
        d->mDate = value;
        Q_EMIT dateChanged(d->mDate);
    }
}

void ZDateComboBox::takeText(const QString &text)
{
    // A half-typed date is none until it reads as one.
    const QDate value = QDate::fromString(text.trimmed(), kDateFormat);
    // Cutting a valid date down to "2024-05" emits an invalid date; further unreadable text emits
    // nothing, as the stored date is already null.
    if (value != d->mDate) {
        d->mDate = value;
        Q_EMIT dateChanged(d->mDate);
    }
}

class ZTimeComboBoxPrivate
{
public:
    QTime mTime;
};

ZTimeComboBox::ZTimeComboBox(QWidget *parent)
    : QComboBox(parent)
    , d(std::make_unique<ZTimeComboBoxPrivate>())
{
    const QTime now = QTime::currentTime();
    // Seconds are dropped: 14:37:52 starts the box at 14:37:00.
    d->mTime = QTime(now.hour(), now.minute());
    setUpEditable(this, kTimeFormat);
    lineEdit()->setText(d->mTime.toString(kTimeFormat));
    connect(lineEdit(), &QLineEdit::textEdited, this, &ZTimeComboBox::takeText);
}

ZTimeComboBox::~ZTimeComboBox() = default;

QTime ZTimeComboBox::time() const
{
    return d->mTime;
}

void ZTimeComboBox::setTime(const QTime &time)
{
    const QTime value = time.isValid() ? time : QTime();
    lineEdit()->setText(value.isValid() ? value.toString(kTimeFormat) : QString());
    if (value != d->mTime) {
        d->mTime = value;
        Q_EMIT timeChanged(d->mTime);
    }
}

void ZTimeComboBox::takeText(const QString &text)
{
    // All three parts are needed: "14:37" does not match the format and gives an invalid time.
    const QTime value = QTime::fromString(text.trimmed(), kTimeFormat);
    if (value != d->mTime) {
        d->mTime = value;
        Q_EMIT timeChanged(d->mTime);
    }
}
