/*
 * Turns plug-in metadata into an object in three steps, each with its own failure reason: find the
 * file, load its root object as a factory, have that factory create the object. The template in
 * the header calls createObject() first and wrongType() only if the cast to its type fails.
 */
#include "zpluginfactory.h"
#include "zf6_debug.h"

#include <QPluginLoader>

ZPluginFactory::ZPluginFactory(QObject *parent)
    : QObject(parent)
{
}

ZPluginFactory::~ZPluginFactory() = default;

QObject *ZPluginFactory::createObject(const ZPluginMetaData &data, const char *iface, QObject *parent, const QVariantList &args, QString &error, ResultErrorReason &reason)
{
    if (!data.isValid()) {
        reason = InvalidPlugin;
        error = QStringLiteral("no plug-in %1 in the plug-in folders").arg(data.pluginId());
        return nullptr;
    }
    // Destroying the loader does not unload the library, so the factory and its objects outlive
    // this function.
    QPluginLoader loader(data.fileName());
    auto *factory = qobject_cast<ZPluginFactory *>(loader.instance());
    if (!factory) {
        reason = InvalidFactory;
        error = loader.errorString().isEmpty() || loader.isLoaded() ? QStringLiteral("%1 holds no plug-in factory").arg(data.fileName()) : loader.errorString();
        return nullptr;
    }
    // On success error and reason stay untouched, so the caller's NoError stands.
    QObject *object = factory->create(iface, parent, args);
    if (!object) {
        reason = InvalidType;
        error = QStringLiteral("%1 creates no %2").arg(data.pluginId(), QLatin1String(iface));
        qCWarning(ZF6_LOG) << "could not instantiate plug-in:" << error;
    }
    return object;
}

QString ZPluginFactory::wrongType(const ZPluginMetaData &data, const char *iface)
{
    const QString error = QStringLiteral("%1 created an object that is no %2").arg(data.pluginId(), QLatin1String(iface));
    qCWarning(ZF6_LOG) << "could not instantiate plug-in:" << error;
    return error;
}
