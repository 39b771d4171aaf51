#pragma once

#include "zf6_export.h"

class QAction;
class QMenu;
class QPoint;

// Runs a context menu. It asks ZModalAnswerer first (kind Dialog, details "type" "menu" and
// "entries", the texts of the menu's actions without separators) and opens the real menu only
// when no answerer is installed. An answer is the chosen entry's text or its index among
// "entries"; anything else chooses nothing.
namespace ZPopupMenu
{
// The action chosen, already triggered; null when the menu was closed without a choice.
ZF6_EXPORT QAction *exec(QMenu *menu, const QPoint &globalPosition);
}
