// The whole graphical mode: a rule page with several blocks, the rule list beside the pages,
// and the warning shown when the rules cannot hold all of a script.
#include "screenshots.h"

#include "parsingutil.h"
#include "sieveeditorgraphicalmodewidget.h"
#include "sieveeditorwarning.h"
#include "sievescriptpage.h"

#include <QListWidget>
#include <QTabWidget>

namespace
{
const QStringList capabilities = {QStringLiteral("fileinto"), QStringLiteral("envelope"), QStringLiteral("imap4flags"), QStringLiteral("copy"),
                                  QStringLiteral("body"), QStringLiteral("variables")};

std::unique_ptr<ZSieveUi::SieveEditorGraphicalModeWidget> loadedWidget(const QString &script)
{
    auto widget = std::make_unique<ZSieveUi::SieveEditorGraphicalModeWidget>();
    widget->setSieveCapabilities(capabilities);
    bool parsed = false;
    QString error;
    widget->loadScript(ZSieveCore::ParsingUtil::parseScript(script, parsed), error);
    widget->resize(980, 560);
    return widget;
}
}

ZSIEVE_PICTURE(editor_rule_page_blocks)
{
    auto widget = loadedWidget(QStringLiteral(
        "require [\"fileinto\", \"imap4flags\"];\n\n"
        "# rule:[Mailing lists]\n"
        "if header :contains \"list-id\" \"dev.example.org\" {\n    fileinto \"INBOX.lists.dev\";\n    stop;\n}\n"
        "elsif address :domain :is \"from\" \"lists.example.org\" {\n    fileinto \"INBOX.lists\";\n}\n"
        "else {\n    addflag \"\\\\Seen\";\n    keep;\n}\n"));
    // The elsif block shows that a page holds more than one.
    if (auto *page = widget->findChild<ZSieveUi::SieveScriptPage *>()) {
        page->tabWidget()->setCurrentIndex(1);
    }
    return widget;
}

ZSIEVE_PICTURE(editor_graphical_mode)
{
    auto widget = loadedWidget(QStringLiteral(
        "require [\"fileinto\", \"envelope\", \"copy\"];\n\n"
        "# rule:[Spam]\n#Mail the server marked as spam.\n"
        "if header :contains \"x-spam-flag\" \"yes\" {\n    fileinto \"INBOX.Spam\";\n    stop;\n}\n\n"
        "# rule:[Invoices]\n#Copies to accounting,\n#keeps the original.\n"
        "if allof (address :domain :is \"from\" \"shop.example.com\", header :contains \"subject\" \"invoice\") {\n"
        "    redirect :copy \"accounting@example.com\";\n}\n\n"
        "# rule:[Family]\n"
        "if envelope :is \"from\" [\"anna@example.org\", \"ben@example.org\"] {\n    fileinto \"INBOX.Family\";\n}\n"));
    // The rule with two conditions, rather than the last one loaded, picked as a click picks it.
    if (auto *list = widget->findChild<QListWidget *>()) {
        list->setCurrentRow(1);
        Q_EMIT list->itemClicked(list->item(1));
    }
    return widget;
}

ZSIEVE_PICTURE(editor_parse_warning)
{
    auto warning = std::make_unique<ZSieveUi::SieveEditorParsingMissingFeatureWarning>(ZSieveUi::SieveEditorWidget::TextMode);
    warning->setErrors(QStringLiteral("vacation :days 7 \"Away\";\n"), QStringLiteral("Unknown action: vacation"));
    warning->resize(760, 70);
    return warning;
}
