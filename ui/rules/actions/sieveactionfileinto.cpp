/*
 * Edits the fileinto action: a folder choice plus optional check boxes for :copy and :create. The
 * constructor reads the server capabilities into two flags, and the widget, the generated command,
 * the extension list and the help text follow these flags, so an option the server lacks is
 * neither offered nor written. generateCode() and requiredExtensions() have to be given the same
 * widget, since both read the boxes and the required extensions must match the command.
 * setParamWidgetValue() goes the other way, from parsed XML to the widget.
 */
#include "sieveactionfileinto.h"

#include "actionoptions_p.h"
#include "scripttextutil.h"
#include "sievehelp.h"
#include "sievestring.h"
#include "widgets/abstractmoveimapfolderwidget.h"
#include "zlocalizedstring.h"
#include "zsieveui_debug.h"

#include <QHBoxLayout>
#include <QXmlStreamReader>

namespace ZSieveUi
{
namespace
{
// The option boxes carry the bare tag word as their object name, because setParamWidgetValue()
// looks them up by the tag text read from the script. Renaming one here would make its tag count
// as unsupported.
const QLatin1String kCopyName("copy");
const QLatin1String kCreateName("create");
const QLatin1String kFolderName("fileintolineedit");
}

SieveActionFileInto::SieveActionFileInto(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, QObject *parent)
    : SieveAction(sieveGraphicalModeWidget, QStringLiteral("fileinto"), i18n("File Into"), parent)
{
    // Read at construction and not refreshed, so the widgets this object builds and the code it
    // generates agree on the options.
    const QStringList capabilities = sieveCapabilities();
    mHasCopySupport = capabilities.contains(QLatin1String("copy"));
    mHasMailboxSupport = capabilities.contains(QLatin1String("mailbox"));
}

SieveActionFileInto::~SieveActionFileInto() = default;

QString SieveActionFileInto::generateCode(QWidget *paramWidget) const
{
    auto *folder = paramWidget ? paramWidget->findChild<AbstractMoveImapFolderWidget *>(kFolderName) : nullptr;
    if (!folder) {
        qCWarning(ZSIEVEUI_LOG) << "SieveActionFileInto::generateCode: the parameter widget lacks its folder";
        return {};
    }
    // Each piece ends in a space, so the options join in any mix: with both boxes ticked the text
    // is "fileinto :copy :create ", then the quoted folder and a semicolon.
    QString result = QStringLiteral("fileinto ");
    if (mHasCopySupport && ActionOptions::isChecked(paramWidget, kCopyName)) {
        result += QStringLiteral(":copy ");
    }
    if (mHasMailboxSupport && ActionOptions::isChecked(paramWidget, kCreateName)) {
        result += QStringLiteral(":create ");
    }
    return result + ZSieveCore::SieveString::quoted(folder->text()) + QLatin1Char(';');
}

QStringList SieveActionFileInto::requiredExtensions(QWidget *paramWidget) const
{
    QStringList result{QStringLiteral("fileinto")};
    if (mHasCopySupport && ActionOptions::isChecked(paramWidget, kCopyName)) {
        result << QStringLiteral("copy");
    }
    if (mHasMailboxSupport && ActionOptions::isChecked(paramWidget, kCreateName)) {
        // The :create argument belongs to the extension named mailbox, so tag word and extension
        // name differ here, unlike for copy.
        result << QStringLiteral("mailbox");
    }
    return result;
}

bool SieveActionFileInto::checksServerCapability() const
{
    return true;
}

QString SieveActionFileInto::serverCapability() const
{
    // Stands for the action itself; copy and mailbox are separate capabilities that merely add
    // options.
    return QStringLiteral("fileinto");
}

QString SieveActionFileInto::helpText() const
{
    QString help = i18n("The \"fileinto\" action delivers the message into the specified mailbox.");
    if (mHasMailboxSupport) {
        help += QLatin1Char('\n')
            + i18n("If the optional \":create\" argument is specified, it instructs the Sieve interpreter to create the specified mailbox, if needed, before "
                   "attempting to deliver the message into the specified mailbox.");
    }
    if (mHasCopySupport) {
        help += QLatin1Char('\n')
            + i18n("If the optional \":copy\" keyword is specified, the tagged command does not cancel the implicit \"keep\". Instead, it merely files or "
                   "redirects a copy in addition to whatever else is happening to the message.");
    }
    return help;
}

QUrl SieveActionFileInto::helpUrl() const
{
    return helpUrlForTopic(helpTopicForKeyword(name()));
}

QWidget *SieveActionFileInto::createParamWidget(QWidget *parent) const
{
    auto *w = new QWidget(parent);
    auto *layout = new QHBoxLayout(w);
    layout->setContentsMargins({});
    if (mHasCopySupport) {
        ActionOptions::addOptionBox(layout, kCopyName, i18nc("@option:check", "Keep a copy"), this);
    }
    if (mHasMailboxSupport) {
        ActionOptions::addOptionBox(layout, kCreateName, i18nc("@option:check", "Create folder"), this);
    }
    AbstractMoveImapFolderWidget *folder = ScriptTextUtil::makeFolderSelector();
    // findChild() matches this name together with the type; without it generateCode() would return
    // an empty string.
    folder->setObjectName(kFolderName);
    folder->setSieveImapAccountSettings(sieveImapAccountSettings());
    // No parent was passed to the selector; adding it to the layout makes it a child of w, which
    // then owns it.
    layout->addWidget(folder);
    connect(folder, &AbstractMoveImapFolderWidget::textChanged, this, &SieveActionFileInto::valueChanged);
    return w;
}

void SieveActionFileInto::setParamWidgetValue(QXmlStreamReader &reader, QWidget *widget, QString &error)
{
    auto *folder = widget ? widget->findChild<AbstractMoveImapFolderWidget *>(kFolderName) : nullptr;
    if (!folder) {
        qCWarning(ZSIEVEUI_LOG) << "SieveActionFileInto::setParamWidgetValue: the row lacks the parameter widget";
        reader.skipCurrentElement();
        return;
    }
    while (reader.readNextStartElement()) {
        const QStringView tagName = reader.name();
        // Comments and line feeds are dealt with first, so the last branch is left with elements
        // that this action does not expect.
        if (skipCommentOrLineFeed(reader)) {
            continue;
        }
        if (tagName == QLatin1String("str")) {
            folder->setText(reader.readElementText());
        } else if (tagName == QLatin1String("tag")) {
            const QString tagValue = reader.readElementText();
            if (tagValue == QLatin1String("copy")) {
                // Fails where createParamWidget() made no box because the capability was missing.
                // The tag is then reported, as generateCode() will not write it again.
                if (!ActionOptions::check(widget, tagValue)) {
                    error += i18n("Action \"fileinto\" has \"copy\" argument but current server does not support it") + QLatin1Char('\n');
                }
            } else if (tagValue == QLatin1String("create")) {
                if (!ActionOptions::check(widget, tagValue)) {
                    reportUnsupportedFeature(tagValue, error);
                }
            } else {
                reportUnsupportedFeature(tagValue, error);
            }
        } else {
            skipUnknownElement(reader, error);
        }
    }
}
}
