#include "zstatefulbrush.h"

#include <QPalette>

namespace
{
// A state colour mixed into the set's normal background: strong enough to see, soft enough
// to keep the text readable on light and dark palettes.
QColor mixed(const QColor &base, const QColor &tint)
{
    constexpr double kTint = 0.3;
    return QColor::fromRgbF(float(base.redF() * (1 - kTint) + tint.redF() * kTint),
                            float(base.greenF() * (1 - kTint) + tint.greenF() * kTint),
                            float(base.blueF() * (1 - kTint) + tint.blueF() * kTint));
}
}

ZStatefulBrush::ZStatefulBrush(ZColorScheme::ColorSet set, ZColorScheme::BackgroundRole role)
    : mSet(set)
    , mRole(role)
{
}

QBrush ZStatefulBrush::brush(const QPalette &palette) const
{
    Q_ASSERT(mSet == ZColorScheme::View);
    const QColor base = palette.color(QPalette::Base);
    switch (mRole) {
    case ZColorScheme::NegativeBackground:
        return mixed(base, QColor(218, 68, 83));
    case ZColorScheme::PositiveBackground:
        return mixed(base, QColor(39, 174, 96));
    case ZColorScheme::NormalBackground:
        break;
    }
    return base;
}
