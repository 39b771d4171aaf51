#include "zwindowstatesaver.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QSettings>
#include <QWidget>

namespace
{
const char kSizeKey[] = "Size";
}

ZWindowStateSaver::ZWindowStateSaver(QWidget *window, const QString &groupName, const QSize &defaultSize)
    : QObject(window)
    , mWindow(window)
    , mGroupName(groupName)
{
    QSettings state(stateConfigFile(), QSettings::IniFormat);
    state.beginGroup(mGroupName);
    const QSize saved = state.value(QLatin1String(kSizeKey)).toSize();
    if (saved.isValid() && !saved.isEmpty()) {
        mWindow->resize(saved);
    } else if (defaultSize.isValid() && !defaultSize.isEmpty()) {
        mWindow->resize(defaultSize);
    }
    mWindow->installEventFilter(this);
}

QString ZWindowStateSaver::stateConfigFile()
{
    QString folder = qEnvironmentVariable("XDG_STATE_HOME");
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder)) {
        folder = QDir::homePath() + QStringLiteral("/.local/state");
    }
    const QString application = QCoreApplication::applicationName().isEmpty() ? QStringLiteral("zsieve") : QCoreApplication::applicationName();
    return folder + QLatin1Char('/') + application + QStringLiteral("staterc");
}

bool ZWindowStateSaver::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == mWindow && (event->type() == QEvent::Hide || event->type() == QEvent::Close)) {
        save();
    }
    return QObject::eventFilter(watched, event);
}

void ZWindowStateSaver::save()
{
    QSettings state(stateConfigFile(), QSettings::IniFormat);
    state.beginGroup(mGroupName);
    state.setValue(QLatin1String(kSizeKey), mWindow->size());
}
