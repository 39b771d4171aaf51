#pragma once

#include "zf6_export.h"

#include <QBrush>

class QPalette;

// The desktop colour roles the widgets name, derived from the widget's own palette so that
// they follow light and dark themes.
namespace ZColorScheme
{
enum ColorSet { View };
enum BackgroundRole { NormalBackground, NegativeBackground, PositiveBackground };
}

class ZF6_EXPORT ZStatefulBrush
{
public:
    ZStatefulBrush(ZColorScheme::ColorSet set, ZColorScheme::BackgroundRole role);

    // The brush for a widget drawn with palette.
    QBrush brush(const QPalette &palette) const;

private:
    ZColorScheme::ColorSet mSet;
    ZColorScheme::BackgroundRole mRole;
};
