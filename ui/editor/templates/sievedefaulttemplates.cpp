/*
 * Builds the list of ready-made Sieve scripts that the template list offers as its built-ins. Each
 * entry pairs a translated name with a literal script, and sample addresses are spliced in from
 * constants. The list is built afresh on every call.
 */
#include "sievedefaulttemplates.h"

#include <vacationutils.h>
#include <zlocalizedstring.h>

namespace ZSieveUi
{
namespace
{
// Addresses and list domains from the reserved example domains.
const QString listDomain1 = QStringLiteral("list1.example.org");
const QString listDomain2 = QStringLiteral("list2.example.org");
const QString senderAddress = QStringLiteral("sender@example.com");
// Used by both forwarding templates and as the second address in the vacation template.
const QString forwardAddress = QStringLiteral("forward@example.net");
const QString spammer1 = QStringLiteral("spammer1@example.com");
const QString spammer2 = QStringLiteral("spammer2@example.org");
const QString userAddress = QStringLiteral("me@example.com");
}

// A script must name the extensions it uses in require, so a changed body may need a changed first
// line: forwarding needs copy, forwarding and filing needs copy and fileinto.
QList<MoskCommon::TemplateEntry> defaultTemplates()
{
    QList<MoskCommon::TemplateEntry> templates;
    // The stop ends the script on a match, so rules added below do not see list mail.
    templates.append({i18nc("@item", "Filter on Mailing List-ID"),
                      QStringLiteral("require \"fileinto\";\nif header :contains \"List-ID\" [ \"") + listDomain1 + QStringLiteral("\", \"") + listDomain2
                          + QStringLiteral("\" ] {\n    fileinto \"list-example/examples\"; \n    stop;\n}\n")});
    templates.append({i18nc("@item", "Filter on Subject"),
                      QStringLiteral("require \"fileinto\";\nif header :contains \"Subject\" \"Foo Foo\" { \n    fileinto \"INBOX.Foo\"; \n}\n")});
    // The stars are literal, as :contains knows no wildcards: a header with more stars matches
    // too, one with fewer does not.
    templates.append({i18nc("@item", "Filter on Spamassassin"),
                      QStringLiteral("require \"fileinto\";\nif header :contains \"X-Spam-Level\" \"*********\" { \n    fileinto \"Spam\";\n}\n")});
    // Two levels of escaping: four backslashes here are two in the script, which Sieve reads as
    // the single one in \Seen.
    templates.append({i18nc("@item", "Flag messages"),
                      QStringLiteral("require \"imap4flags\";\nif address \"From\" \"") + senderAddress + QStringLiteral("\" { \n    setflag \"\\\\Seen\";\n}\n")});
    templates.append({i18nc("@item", "Forward Message"),
                      QStringLiteral("require \"copy\";\nif header :contains \"Subject\" \"foo\" { \n    redirect :copy \"") + forwardAddress
                          + QStringLiteral("\";\n}\n")});
    templates.append({i18nc("@item", "Forward Message and add copy"),
                      QStringLiteral("require [\"copy\", \"fileinto\"];\nif header :contains \"Subject\" \"foo\" { \n    redirect :copy \"") + forwardAddress
                          + QStringLiteral("\";\n    fileinto \"Forwarded Messages\"; \n}\n")});
    templates.append({i18nc("@item", "Destroy mail posted by…"),
                      QStringLiteral("if header :contains [\"from\",\"cc\"]\n[\n\"") + spammer1 + QStringLiteral("\",\n\"") + spammer2
                          + QStringLiteral("\"\n]\n{\n    discard;\n    stop;\n}\n")});
    // Mail flagged as spam is kept and ends the script before vacation, so it gets no reply. The
    // line with the single dot ends the message text put in for %1.
    templates.append({i18nc("@item", "Vacations"),
                      QString(QStringLiteral("require \"vacation\";\n\nif header :contains \"X-Spam-Flag\" \"YES\" { keep; stop; }\nvacation :addresses [ \"")
                              + userAddress + QStringLiteral("\", \"") + forwardAddress + QStringLiteral("\" ] :days 7 text: \n%1\n.\n;\n"))
                          .arg(ZSieveCore::VacationUtils::defaultMessageText())});
    return templates;
}
}
