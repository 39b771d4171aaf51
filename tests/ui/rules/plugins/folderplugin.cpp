// A folder chooser plug-in of the right type, as the mail suite would install one.
#include "abstractmoveimapfolderwidget.h"
#include "zpluginfactory.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace
{
class TestFolderWidget : public ZSieveUi::AbstractMoveImapFolderWidget
{
    Q_OBJECT
public:
    TestFolderWidget()
    {
        // The name lets findChild tell this widget from others of its base class.
        setObjectName(QStringLiteral("pluginfolderwidget"));
    }
    void setText(const QString &str) override
    {
        mText = str;
    }
    QString text() const override
    {
        return mText;
    }
    // The settings are ignored, so text() depends on setText() alone.
    void setSieveImapAccountSettings(const ZSieveCore::SieveImapAccountSettings &) override
    {
    }

private:
    QString mText;
};
}

class FolderPluginFactory : public ZPluginFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ZPluginFactory_iid)
protected:
    QObject *create(const char *iface, QObject *parent, const QVariantList &) override
    {
        // Only this interface is served; a request for another gets null and makes no widget.
        if (qstrcmp(iface, "ZSieveUi::AbstractMoveImapFolderWidget") != 0) {
            return nullptr;
        }
        auto *widget = new TestFolderWidget;
        // A parent that is no QWidget casts to null, which leaves the new widget parentless and
        // its deletion to whoever asked for it.
        if (parent) {
            widget->setParent(qobject_cast<QWidget *>(parent));
        }
        return widget;
    }
};

#include "folderplugin.moc"
