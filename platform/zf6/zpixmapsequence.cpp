#include "zpixmapsequence.h"

#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QSettings>

ZPixmapSequence::ZPixmapSequence(const QPixmap &strip, const QSize &frameSize)
    : mStrip(strip)
    , mFrameSize(frameSize)
{
}

bool ZPixmapSequence::isValid() const
{
    return !isEmpty();
}

bool ZPixmapSequence::isEmpty() const
{
    return frameCount() == 0;
}

QSize ZPixmapSequence::frameSize() const
{
    return mFrameSize;
}

int ZPixmapSequence::frameCount() const
{
    if (mStrip.isNull() || mFrameSize.isEmpty() || mStrip.width() < mFrameSize.width()) {
        return 0;
    }
    return mStrip.height() / mFrameSize.height();
}

QPixmap ZPixmapSequence::frameAt(int index) const
{
    if (index < 0 || index >= frameCount()) {
        return {};
    }
    return mStrip.copy(0, index * mFrameSize.height(), mFrameSize.width(), mFrameSize.height());
}

namespace
{
// The theme and the themes it inherits, breadth first, ending with hicolor.
QStringList themeChain(const QStringList &searchPaths)
{
    QStringList chain;
    QStringList pending = {QIcon::themeName()};
    if (!QIcon::fallbackThemeName().isEmpty()) {
        pending << QIcon::fallbackThemeName();
    }
    while (!pending.isEmpty() && chain.size() < 16) {
        const QString theme = pending.takeFirst();
        if (theme.isEmpty() || chain.contains(theme)) {
            continue;
        }
        chain << theme;
        for (const QString &path : searchPaths) {
            const QString index = path + QLatin1Char('/') + theme + QStringLiteral("/index.theme");
            if (QFileInfo::exists(index)) {
                QSettings settings(index, QSettings::IniFormat);
                pending << settings.value(QStringLiteral("Icon Theme/Inherits")).toStringList();
                break;
            }
        }
    }
    if (!chain.contains(QStringLiteral("hicolor"))) {
        chain << QStringLiteral("hicolor");
    }
    return chain;
}
}

namespace ZPixmapSequenceLoader
{
ZPixmapSequence load(const QString &iconName, int size)
{
    if (iconName.isEmpty() || iconName.contains(QLatin1Char('/')) || size <= 0) {
        return {};
    }
    const QStringList searchPaths = QIcon::themeSearchPaths();
    for (const QString &theme : themeChain(searchPaths)) {
        for (const QString &path : searchPaths) {
            for (const char *suffix : {".svg", ".png"}) {
                const QString file = QStringLiteral("%1/%2/animations/%3/%4%5").arg(path, theme).arg(size).arg(iconName, QLatin1String(suffix));
                if (!QFileInfo::exists(file)) {
                    continue;
                }
                QImageReader reader(file);
                const QSize natural = reader.size();
                if (natural.width() > 0 && natural.width() != size) {
                    // Scale the strip so that one frame is size pixels wide.
                    reader.setScaledSize(QSize(size, natural.height() * size / natural.width()));
                }
                const QImage image = reader.read();
                if (!image.isNull()) {
                    return ZPixmapSequence(QPixmap::fromImage(image), QSize(size, size));
                }
            }
        }
    }
    return {};
}
}
