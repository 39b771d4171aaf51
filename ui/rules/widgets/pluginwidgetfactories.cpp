/*
 * Hands out the editors for folders, addresses and regular expressions as abstract widgets. For
 * the first two a plug-in is tried by its identifier and a built-in line edit takes over when it
 * fails, so callers handle no load error.
 */
#include "fallbackwidgets_p.h"
#include "scripttextutil.h"

#include "zpluginfactory.h"
#include "zsieveui_debug.h"

namespace ZSieveUi::ScriptTextUtil
{
namespace
{
// Loads anew on every call: nothing is cached, so an installed plug-in is seen at once.
template<typename Interface, typename Fallback>
Interface *pluginOrFallback(const QString &pluginId)
{
    const auto result = ZPluginFactory::instantiatePlugin<Interface>(ZPluginMetaData(pluginId));
    if (result) {
        return result.plugin;
    }
    qCDebug(ZSIEVEUI_LOG) << "using the built-in widget in place of" << pluginId << ":" << result.errorString;
    // Created without a parent, so the caller has to give it an owner.
    return new Fallback;
}
}

AbstractMoveImapFolderWidget *makeFolderSelector()
{
    return pluginOrFallback<AbstractMoveImapFolderWidget, MoveImapFolderWidget>(QStringLiteral("mosk6/libzsieve/imapfoldercompletionplugin"));
}

AbstractSelectEmailLineEdit *makeAddressEdit()
{
    return pluginOrFallback<AbstractSelectEmailLineEdit, AddressLineEdit>(QStringLiteral("mosk6/libzsieve/emaillineeditplugin"));
}

AbstractRegexpEditorLineEdit *makeRegexpEdit(QWidget *parent)
{
    return new RegexpEditorLineEdit(parent);
}
}
