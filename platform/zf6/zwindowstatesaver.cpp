/*
 * Restores a window's size on construction and stores it again from an event filter. Both
 * directions open the file named by stateConfigFile() and use the same group and size key. The
 * window is also the QObject parent, so the saver is deleted with it.
 */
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

class ZWindowStateSaverPrivate
{
public:
    QWidget *mWindow = nullptr;
    QString mGroupName;
};

ZWindowStateSaver::ZWindowStateSaver(QWidget *window, const QString &groupName, const QSize &defaultSize)
    : QObject(window)
    , d(std::make_unique<ZWindowStateSaverPrivate>())
{
    d->mWindow = window;
    d->mGroupName = groupName;
    QSettings state(stateConfigFile(), QSettings::IniFormat);
    state.beginGroup(d->mGroupName);
    const QSize saved = state.value(QLatin1String(kSizeKey)).toSize();
    // A missing or unreadable entry gives an invalid QSize, and a zero width or height counts as
    // empty; both fall through to defaultSize.
    if (saved.isValid() && !saved.isEmpty()) {
        d->mWindow->resize(saved);
    } else if (defaultSize.isValid() && !defaultSize.isEmpty()) {
        d->mWindow->resize(defaultSize);
    }
    d->mWindow->installEventFilter(this);
}

ZWindowStateSaver::~ZWindowStateSaver() = default;

QString ZWindowStateSaver::stateConfigFile()
{
    QString folder = qEnvironmentVariable("XDG_STATE_HOME");
    // A relative XDG_STATE_HOME is ignored, as the XDG base directory specification demands.
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder)) {
        folder = QDir::homePath() + QStringLiteral("/.local/state");
    }
    const QString application = QCoreApplication::applicationName().isEmpty() ? QStringLiteral("zsieve") : QCoreApplication::applicationName();
    return folder + QLatin1Char('/') + application + QStringLiteral("staterc");
}

bool ZWindowStateSaver::eventFilter(QObject *watched, QEvent *event)
{
    // The filter sees Close before the window does, so the size is saved even if the window then
    // refuses to close.
    if (watched == d->mWindow && (event->type() == QEvent::Hide || event->type() == QEvent::Close)) {
        save();
    }
    return QObject::eventFilter(watched, event);
}

void ZWindowStateSaver::save()
{
    QSettings state(stateConfigFile(), QSettings::IniFormat);
    state.beginGroup(d->mGroupName);
    state.setValue(QLatin1String(kSizeKey), d->mWindow->size());
}
