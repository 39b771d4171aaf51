// The graphical editor's pages, rows and dialogs.
#include "screenshots.h"

#include "parsingutil.h"
#include "sieveactionwidgetlister.h"
#include "sieveconditionwidgetlister.h"
#include "sieveeditorgraphicalmodewidgetabstract.h"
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
    // Set by parseScript and checked before anything is read from the result.
    bool parsed = false;
    QXmlStreamReader reader(ZSieveCore::ParsingUtil::parseScript(script, parsed));
    // The first read enters the root element, whose children are the commands. After a failed
    // parse, load is never called and the page stays as it was made.
    if (!parsed || !reader.readNextStartElement()) {
        return;
    }
    // Returns false at the root's end, which ends the walk. For one require and two include
    // commands, load is called for all three; the callers pick theirs by name.
    while (reader.readNextStartElement()) {
        const QString name = reader.attributes().value(QLatin1String("name")).toString();
        // The reader stands on the command's start element and is passed by reference, so load can
        // read on from there.
        load(reader, name);
        // The loaders stop on the command's end; the foreverypart one on the loop's block.
        if (!reader.isEndElement()) {
            // Reached also when load ignored the command: the reader is then still on its start
            // and has to be moved past it. Skipping from an end element instead would run on to
            // the parent's end and lose the commands that follow.
            reader.skipCurrentElement();
        }
    }
}

// Gives the pages one common size and passes ownership on as a plain QWidget, the type the makers
// return.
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
    // Offers spam, which the script below includes, but not company-rules, so the picture covers a
    // name from the list and one outside it.
    page->setListOfIncludeFile({QStringLiteral("spam"), QStringLiteral("vacation")});
    QString error;
    // Both include commands go to the same page, one loadScript call after the other.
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
    // The order matters: folder is declared by global before set gives its value. The variable
    // sender has no set, so it is loaded by name alone.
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

namespace
{
// A graphical page of a server that offers what the row pictures show.
class RowsPage : public ZSieveUi::SieveEditorGraphicalModeWidgetAbstract
{
public:
    QString scriptWithRequires(QStringList &) const override
    {
        return {};
    }
    // Ignores the list, so the capabilities stay fixed for every picture that shares the page.
    void setSieveCapabilities(const QStringList &) override
    {
    }
    QStringList sieveCapabilities() override
    {
        // Includes editheader and ereject, which the statements in the action picture require.
        return {QStringLiteral("fileinto"), QStringLiteral("body"), QStringLiteral("imap4flags"), QStringLiteral("variables"), QStringLiteral("editheader"),
                QStringLiteral("ereject")};
    }
    void loadScript(const QString &, QString &) override
    {
    }
    void setListOfIncludeFile(const QStringList &) override
    {
    }
    QStringList listOfIncludeFile() const override
    {
        return {};
    }
};

// Made on the first call, which comes from a maker and therefore after main has created the
// QApplication. Being static, the page outlives the listers that are given its address.
RowsPage &rowsPage()
{
    static RowsPage shared;
    return shared;
}

// Moves a command's reader to its first child called kind.
bool moveToChild(QXmlStreamReader &reader, QLatin1String kind)
{
    // Looks at direct children only: a sibling of another kind is skipped with all it contains.
    // When nothing matches, the reader ends on the command's end element, so loadCommands does not
    // skip again.
    while (reader.readNextStartElement()) {
        if (reader.name() == kind) {
            return true;
        }
        reader.skipCurrentElement();
    }
    return false;
}
}

ZSIEVE_PICTURE(editor_condition_rows)
{
    auto lister = std::make_unique<ZSieveUi::SieveConditionWidgetLister>(&rowsPage());
    QString error;
    loadCommands(QStringLiteral("if anyof (header :contains \"subject\" \"[list]\", not header :is \"from\" \"boss@example.org\") { stop; }\n"),
                 [&](QXmlStreamReader &reader, const QString &name) {
                     // The name is tested first, so the reader is not moved for other commands.
                     // For the if command it then stands on its test element, here the anyof with
                     // two header tests, one of them negated.
                     if (name == QLatin1String("if") && moveToChild(reader, QLatin1String("test"))) {
                         lister->loadScript(reader, false, false, error);
                     }
                 });
    // The height is read after loading, when the rows for the conditions exist.
    lister->resize(900, lister->sizeHint().height());
    return lister;
}

ZSIEVE_PICTURE(editor_action_rows)
{
    auto lister = std::make_unique<ZSieveUi::SieveActionWidgetLister>(&rowsPage());
    QString error;
    // The wrapping "if true" is there to provide a block: the actions and the comment line are
    // read from inside it.
    loadCommands(QStringLiteral("require [\"editheader\", \"ereject\"];\nif true {\n# mark the list mail\naddheader \"X-List\" \"yes\";\nereject \"No lists here.\";\n}\n"),
                 [&](QXmlStreamReader &reader, const QString &name) {
                     // Passes over the test element of "if true" and stops on the block that
                     // follows.
                     if (name == QLatin1String("if") && moveToChild(reader, QLatin1String("block"))) {
                         lister->loadScript(reader, false, error);
                     }
                 });
    lister->resize(900, lister->sizeHint().height());
    return lister;
}
