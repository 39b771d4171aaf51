/*
 * Shows a server's capability list as a bulleted rich-text page in a dialog with a Close button.
 * The dialog hands the list to its inner widget, which renders the whole page again on each call,
 * so the list set last is the one shown.
 */
#include "sieveinfodialog.h"
#include "zwindowstatesaver.h"

#include <zlocalizedstring.h>

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QTextEdit>
#include <QVBoxLayout>

namespace ZSieveUi
{
SieveInfoWidget::SieveInfoWidget(QWidget *parent)
    : QWidget(parent)
    , mInfo(new QTextEdit(this))
{
    auto layout = new QHBoxLayout(this);
    layout->setContentsMargins({});
    mInfo->setReadOnly(true);
    mInfo->setAcceptRichText(true);
    layout->addWidget(mInfo);
}

SieveInfoWidget::~SieveInfoWidget() = default;

// Builds one HTML string and sets it in a single call, which replaces the earlier page. An empty
// list leaves just the heading.
void SieveInfoWidget::setServerCapabilities(const QStringList &serverCapabilities)
{
    // The names come from the server: shown as text, never read as markup.
    QString result = QStringLiteral("<qt><b>") + i18n("Sieve server supports:").toHtmlEscaped() + QStringLiteral("</b><ul>");
    for (const QString &capability : serverCapabilities) {
        // HTML lets a list item end where the next one starts, so no closing tag is needed.
        result += QStringLiteral("<li>") + capability.toHtmlEscaped();
    }
    result += QStringLiteral("</ul></qt>");
    mInfo->setHtml(result);
}

SieveInfoDialog::SieveInfoDialog(QWidget *parent)
    : QDialog(parent)
    , mSieveInfoWidget(new SieveInfoWidget(this))
{
    setWindowTitle(i18nc("@title:window", "Sieve Server Support"));
    auto mainLayout = new QVBoxLayout(this);
    mainLayout->setObjectName(QStringLiteral("mainLayout"));
    mSieveInfoWidget->setObjectName(QStringLiteral("mSieveInfoWidget"));
    mainLayout->addWidget(mSieveInfoWidget);
    auto buttonBox = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttonBox->setObjectName(QStringLiteral("button"));
    // Close has the reject role, so the button box reports it through rejected() and not through
    // accepted().
    connect(buttonBox, &QDialogButtonBox::rejected, this, &SieveInfoDialog::reject);
    mainLayout->addWidget(buttonBox);
    new ZWindowStateSaver(this, QStringLiteral("SieveInfoDialog"), QSize(400, 300));
}

SieveInfoDialog::~SieveInfoDialog() = default;

void SieveInfoDialog::setServerCapabilities(const QStringList &serverCapabilities)
{
    mSieveInfoWidget->setServerCapabilities(serverCapabilities);
}
}
