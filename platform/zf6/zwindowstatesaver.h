#pragma once

#include "zf6_export.h"

#include <QObject>
#include <QSize>
#include <QString>

#include <memory>

class QWidget;

class ZWindowStateSaverPrivate;

// Keeps a window's size in the user's state configuration (the file "<application>staterc"
// in the XDG state folder), under a group of its own: restored when the saver is made, saved
// whenever the window is hidden or closed. The saver is a child of the window.
class ZF6_EXPORT ZWindowStateSaver : public QObject
{
    Q_OBJECT
public:
    // defaultSize applies while nothing is saved; an empty size keeps the window's own.
    ZWindowStateSaver(QWidget *window, const QString &groupName, const QSize &defaultSize = QSize());
    ~ZWindowStateSaver() override;

    // The state configuration file this process uses.
    static QString stateConfigFile();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void save();

    std::unique_ptr<ZWindowStateSaverPrivate> const d;
};
