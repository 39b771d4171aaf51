/*
 * Edits a size as a number in a spin box and a unit in a combo box, and writes them joined as a
 * Sieve number such as 200M. Loading goes the other way from a byte count and the unit the script
 * used: the count is divided by that unit, moved to a larger unit if it exceeds the spin box, and
 * limited as a last resort.
 */
#include "selectsizewidget.h"

#include "scripttextutil.h"
#include "zlocalizedstring.h"

#include <QHBoxLayout>
#include <QSpinBox>

#include <algorithm>
#include <array>
#include <utility>

namespace ZSieveUi
{
namespace
{
constexpr int kMaximum = 99999;
// The units in order of size, each with the bytes it stands for.
const std::array<std::pair<QLatin1String, qint64>, 4> kUnits{{{QLatin1String(""), 1},
                                                              {QLatin1String("K"), 1024},
                                                              {QLatin1String("M"), 1024 * 1024},
                                                              {QLatin1String("G"), 1024 * 1024 * 1024}}};
}

SelectSizeTypeComboBox::SelectSizeTypeComboBox(QWidget *parent)
    : QComboBox(parent)
{
    addItem(i18n("Bytes"), QString());
    addItem(i18n("KiB"), QStringLiteral("K"));
    addItem(i18n("MiB"), QStringLiteral("M"));
    addItem(i18n("GiB"), QStringLiteral("G"));
    connect(this, &QComboBox::activated, this, &SelectSizeTypeComboBox::valueChanged);
}

SelectSizeTypeComboBox::~SelectSizeTypeComboBox() = default;

QString SelectSizeTypeComboBox::code() const
{
    return currentData().toString();
}

void SelectSizeTypeComboBox::setCode(const QString &code, const QString &name, QString &error)
{
    const int index = findData(code);
    if (index >= 0) {
        setCurrentIndex(index);
    } else {
        ScriptTextUtil::reportItemNotFound(code, name, error);
        setCurrentIndex(0);
    }
}

SelectSizeWidget::SelectSizeWidget(QWidget *parent)
    : QWidget(parent)
    , mMax(new QSpinBox(this))
    , mSelectSizeType(new SelectSizeTypeComboBox(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins({});
    mMax->setRange(1, kMaximum);
    layout->addWidget(mMax);
    layout->addWidget(mSelectSizeType);
    // setValue() triggers this too, whereas the unit box below signals only choices made by the
    // user.
    connect(mMax, &QSpinBox::valueChanged, this, &SelectSizeWidget::valueChanged);
    connect(mSelectSizeType, &SelectSizeTypeComboBox::valueChanged, this, &SelectSizeWidget::valueChanged);
}

SelectSizeWidget::~SelectSizeWidget() = default;

QString SelectSizeWidget::code() const
{
    return QString::number(mMax->value()) + mSelectSizeType->code();
}

void SelectSizeWidget::setCode(qint64 number, const QString &unit, const QString &name, QString &error)
{
    int unitIndex = -1;
    for (std::size_t i = 0; i < kUnits.size(); ++i) {
        if (kUnits[i].first == unit) {
            unitIndex = int(i);
        }
    }
    if (unitIndex < 0) {
        // An unknown quantifier: the number stays as it came, in bytes.
        ScriptTextUtil::reportItemNotFound(unit, name, error);
        unitIndex = 0;
    } else {
        // number arrives in bytes even when a unit is given, so 209715200 with "K" becomes 204800
        // here.
        number /= kUnits[unitIndex].second;
    }
    const qint64 bytes = number * kUnits[unitIndex].second;
    // Moves to a larger unit only when no byte is lost. 204800K exceeds 99999 and is exactly 200M,
    // so it is shown as 200M; 100000K is no whole number of M or G, so it stays in K and is
    // limited below.
    for (std::size_t i = unitIndex; number > kMaximum && i + 1 < kUnits.size(); ++i) {
        if (bytes % kUnits[i + 1].second == 0) {
            unitIndex = int(i + 1);
            number = bytes / kUnits[unitIndex].second;
        }
    }
    if (number > kMaximum) {
        error += i18n("The size %1%2 in \"%3\" is larger than the widget can show; it was limited to %4%2",
                      number,
                      QString(kUnits[unitIndex].first),
                      name,
                      kMaximum)
            + QLatin1Char('\n');
    }
    // The unit is set before the number because setValue() can emit valueChanged, and a slot that
    // then reads code() must find the new unit.
    mSelectSizeType->setCode(kUnits[unitIndex].first, name, error);
    // The clamp runs on the 64-bit value, so the cast to int cannot overflow; a size of 0 becomes
    // 1, the lowest the spin box takes.
    mMax->setValue(int(std::clamp<qint64>(number, 1, kMaximum)));
}
}
