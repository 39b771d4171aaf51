// The graphical editor's pages, rows and dialogs.
#include "screenshots.h"

#include "parsingutil.h"
#include "sieveforeverypartwidget.h"
#include "sieveglobalvariablewidget.h"
#include "sieveincludewidget.h"
#include "sievescriptdescriptiondialog.h"

#include <QXmlStreamReader>

namespace
{
// Hands each top-level command of script, parsed into its XML form, to load.
template<typename Load>
void loadCommands(const QString &script, Load load)
{
    bool parsed = false;
    QXmlStreamReader reader(ZSieveCore::ParsingUtil::parseScript(script, parsed));
    if (!parsed || !reader.readNextStartElement()) {
        return;
    }
    while (reader.readNextStartElement()) {
        const QString name = reader.attributes().value(QLatin1String("name")).toString();
        load(reader, name);
        // The loaders stop on the command's end; the foreverypart one on the loop's block.
        if (!reader.isEndElement()) {
            reader.skipCurrentElement();
        }
    }
}

template<typename Page>
std::unique_ptr<QWidget> sized(std::unique_ptr<Page> page)
{
    page->resize(760, 220);
    return page;
}
}

ZSIEVE_PICTURE(editor_include_page)
{
    auto page = std::make_unique<ZSieveUi::SieveIncludeWidget>();
    page->setListOfIncludeFile({QStringLiteral("spam"), QStringLiteral("vacation")});
    QString error;
    loadCommands(QStringLiteral("require \"include\";\ninclude :personal \"spam\";\ninclude :global :optional :once \"company-rules\";\n"),
                 [&](QXmlStreamReader &reader, const QString &name) {
                     if (name == QLatin1String("include")) {
                         page->loadScript(reader, error);
                     }
                 });
    return sized(std::move(page));
}

ZSIEVE_PICTURE(editor_foreverypart_page)
{
    auto page = std::make_unique<ZSieveUi::SieveForEveryPartWidget>();
    QString error;
    loadCommands(QStringLiteral("require \"foreverypart\";\nforeverypart :name \"parts\" { keep; }\n"), [&](QXmlStreamReader &reader, const QString &name) {
        if (name == QLatin1String("foreverypart")) {
            page->loadScript(reader, error);
        }
    });
    return sized(std::move(page));
}

ZSIEVE_PICTURE(editor_global_variable_page)
{
    auto page = std::make_unique<ZSieveUi::SieveGlobalVariableWidget>();
    QString error;
    loadCommands(QStringLiteral("require [\"include\", \"variables\"];\nglobal \"folder\";\nset \"folder\" \"INBOX.lists\";\nglobal \"sender\";\n"),
                 [&](QXmlStreamReader &reader, const QString &name) {
                     if (name == QLatin1String("global")) {
                         page->loadScript(reader, error);
                     } else if (name == QLatin1String("set")) {
                         page->loadSetVariable(reader, error);
                     }
                 });
    return sized(std::move(page));
}

ZSIEVE_PICTURE(editor_description_dialog)
{
    auto dialog = std::make_unique<ZSieveUi::SieveScriptDescriptionDialog>();
    dialog->setDescription(QStringLiteral("Sorts the mailing lists into their folders.\nKept up to date by the list owners."));
    dialog->resize(480, 260);
    return dialog;
}
