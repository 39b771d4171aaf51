#pragma once

#include "scriba_export.h"

class QToolButton;
class QWidget;

namespace ScribaWidgets
{
// The small close button at the left of a find or go-to-line bar ("close").
SCRIBA_EXPORT QToolButton *createBarCloseButton(QWidget *parent);
}
