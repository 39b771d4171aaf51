#pragma once

#include "zf6_export.h"

class QAction;
class QObject;

// The desktop's standard actions with their usual texts, theme icons and shortcuts. Each is a
// new action owned by parent; the caller connects its triggered signal.
namespace ZStandardActions
{
enum StandardAction {
    Find,
    Replace,
    Undo,
    Redo,
    Copy,
    Paste,
    Cut,
    SelectAll,
    ZoomIn,
    ZoomOut,
    ActualSize,
    Print,
    PrintPreview,
    SaveAs,
};

ZF6_EXPORT QAction *create(StandardAction id, QObject *parent);

inline QAction *find(QObject *parent)
{
    return create(Find, parent);
}
inline QAction *replace(QObject *parent)
{
    return create(Replace, parent);
}
inline QAction *saveAs(QObject *parent)
{
    return create(SaveAs, parent);
}
}
