// An address plug-in that makes an object of the wrong type: the factory must delete it.
#include "zpluginfactory.h"

#include <QDebug>

namespace
{
class NotAnAddressEdit : public QObject
{
    Q_OBJECT
public:
    ~NotAnAddressEdit() override
    {
        qWarning("wrong-type plug-in object deleted");
    }
};
}

class WrongTypePluginFactory : public ZPluginFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ZPluginFactory_iid)
protected:
    QObject *create(const char *, QObject *parent, const QVariantList &) override
    {
        Q_UNUSED(parent)
        return new NotAnAddressEdit;
    }
};

#include "wrongtypeplugin.moc"
