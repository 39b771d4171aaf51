/*
 * Edits the keep action, whose one optional argument here is a set of flags. The constructor
 * decides from the server capabilities whether flags can be used; if not, createParamWidget()
 * returns null, and generateCode() and setParamWidgetValue() both accept that null widget.
 * Otherwise the selector is found by its object name, its code() completes the generated command,
 * and its setFlags() takes the flags read from a parsed script.
 */
#include "sieveactionkeep.h"

#include "scripttextutil.h"
#include "sievehelp.h"
#include "widgets/selectflagswidget.h"
#include "zlocalizedstring.h"
#include "zsieveui_debug.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QXmlStreamReader>

namespace ZSieveUi
{
namespace
{
const QLatin1String kFlagsName("flagswidget");
}

SieveActionKeep::SieveActionKeep(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, QObject *parent)
    : SieveAction(sieveGraphicalModeWidget, QStringLiteral("keep"), i18n("Keep"), parent)
{
    const QStringList capabilities = sieveCapabilities();
    mHasImap4FlagsSupport = capabilities.contains(QLatin1String("imap4flags"));
    // True for either flags extension, while mHasImap4FlagsSupport tells which one: a server with
    // just imapflags gives true here and false there.
    mHasFlagSupport = mHasImap4FlagsSupport || capabilities.contains(QLatin1String("imapflags"));
}

SieveActionKeep::~SieveActionKeep() = default;

QString SieveActionKeep::generateCode(QWidget *paramWidget) const
{
    // Without a flags extension there is no parameter widget, and keep has no arguments.
    auto *flags = paramWidget ? paramWidget->findChild<SelectFlagsWidget *>(kFlagsName) : nullptr;
    // With no flag picked the plain command is written too, since :flags without an argument would
    // not be valid Sieve.
    if (!mHasFlagSupport || !flags || flags->code().isEmpty()) {
        return QStringLiteral("keep;");
    }
    return QStringLiteral("keep :flags ") + flags->code();
}

QStringList SieveActionKeep::requiredExtensions(QWidget *paramWidget) const
{
    Q_UNUSED(paramWidget)
    if (mHasImap4FlagsSupport) {
        return {QStringLiteral("imap4flags")};
    }
    // Reached only without imap4flags, so a server that offers both extensions gets the imap4flags
    // name.
    if (mHasFlagSupport) {
        return {QStringLiteral("imapflags")};
    }
    return {};
}

QString SieveActionKeep::helpText() const
{
    return i18n(
        "The \"keep\" action is whatever action is taken in lieu of all other actions, if no filtering happens at all; generally, this simply means to file the "
        "message into the user's main mailbox.");
}

QUrl SieveActionKeep::helpUrl() const
{
    return helpUrlForTopic(helpTopicForKeyword(name()));
}

QWidget *SieveActionKeep::createParamWidget(QWidget *parent) const
{
    if (!mHasFlagSupport) {
        return nullptr;
    }
    auto *w = new QWidget(parent);
    auto *layout = new QHBoxLayout(w);
    layout->setContentsMargins({});
    layout->addWidget(new QLabel(i18nc("@label:textbox", "Add flags:")));
    auto *flags = new SelectFlagsWidget;
    flags->setObjectName(kFlagsName);
    // The label and the selector are created without a parent; the layout makes both children of
    // w.
    layout->addWidget(flags);
    connect(flags, &SelectFlagsWidget::valueChanged, this, &SieveActionKeep::valueChanged);
    return w;
}

void SieveActionKeep::setParamWidgetValue(QXmlStreamReader &reader, QWidget *widget, QString &error)
{
    // A null selector does not end the walk: the elements still have to be consumed, so that the
    // reader arrives at the end of the action.
    auto *flags = widget ? widget->findChild<SelectFlagsWidget *>(kFlagsName) : nullptr;
    while (reader.readNextStartElement()) {
        const QStringView tagName = reader.name();
        if (skipCommentOrLineFeed(reader)) {
            continue;
        }
        if (tagName == QLatin1String("tag")) {
            const QString tagValue = reader.readElementText();
            if (tagValue != QLatin1String("flags")) {
                reportUnknownTag(u"tag", error);
            } else if (!flags) {
                // The flags cannot be shown here and would be lost when the rule is written.
                reportUnsupportedFeature(tagValue, error);
            }
        } else if (tagName == QLatin1String("list")) {
            // Read before the null check, because the list must be consumed either way.
            const QStringList list = ScriptTextUtil::readStrList(reader);
            if (flags) {
                flags->setFlags(list);
            }
        } else if (tagName == QLatin1String("str")) {
            const QString flag = reader.readElementText();
            if (flags) {
                // Sieve allows a bare string where a list is expected, so a single flag is passed
                // on as a list of one.
                flags->setFlags({flag});
            }
        } else {
            skipUnknownElement(reader, error);
        }
    }
}
}
