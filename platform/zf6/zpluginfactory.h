#pragma once

#include "zf6_export.h"
#include "zpluginmetadata.h"

#include <QObject>
#include <QString>
#include <QVariantList>

// The root object of a plug-in library: it creates the plug-in's objects by interface name
// (the class name with its namespace, "ZSieveUi::AbstractMoveImapFolderWidget"). A plug-in
// derives from it, declares Q_PLUGIN_METADATA(IID ZPluginFactory_iid) and implements create().
class ZF6_EXPORT ZPluginFactory : public QObject
{
    Q_OBJECT
public:
    enum ResultErrorReason {
        NoError = 0,
        InvalidPlugin, // no plug-in file for the identifier
        InvalidFactory, // the file does not load or holds no plug-in factory
        InvalidType, // the factory created nothing, or an object of another type
    };

    template<typename T>
    struct Result {
        T *plugin = nullptr;
        QString errorString;
        ResultErrorReason errorReason = NoError;
        explicit operator bool() const
        {
            return plugin != nullptr;
        }
    };

    explicit ZPluginFactory(QObject *parent = nullptr);
    ~ZPluginFactory() override;

    // Loads the plug-in anew and asks it for an object of type T; an object of another type is
    // deleted and the failure logged.
    template<typename T>
    static Result<T> instantiatePlugin(const ZPluginMetaData &data, QObject *parent = nullptr, const QVariantList &args = {})
    {
        Result<T> result;
        QObject *object = createObject(data, T::staticMetaObject.className(), parent, args, result.errorString, result.errorReason);
        if (!object) {
            return result;
        }
        result.plugin = qobject_cast<T *>(object);
        if (!result.plugin) {
            result.errorReason = InvalidType;
            result.errorString = wrongType(data, T::staticMetaObject.className());
            delete object;
        }
        return result;
    }

protected:
    // The plug-in's part: a new object for the interface, or nullptr.
    virtual QObject *create(const char *iface, QObject *parent, const QVariantList &args) = 0;

private:
    static QObject *createObject(const ZPluginMetaData &data, const char *iface, QObject *parent, const QVariantList &args, QString &error, ResultErrorReason &reason);
    static QString wrongType(const ZPluginMetaData &data, const char *iface);
};

#define ZPluginFactory_iid "org.zsieve.ZPluginFactory"
