/*
 * Gives actions their common defaults: a loader that passes over the element, a capability list
 * for gating, and two helpers for the child walk of loaders in subclasses. Each helper that skips
 * consumes the whole child, so the walk can continue with the next start element.
 */
#include "sieveaction.h"

#include "sieveeditorgraphicalmodewidgetabstract.h"
#include "zsieveui_debug.h"

#include <QXmlStreamReader>

namespace ZSieveUi
{
SieveAction::SieveAction(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, const QString &name, const QString &label, QObject *parent)
    : SieveCommonActionCondition(sieveGraphicalModeWidget, name, label, parent)
{
}

SieveAction::~SieveAction() = default;

QStringList SieveAction::listOfIncludeFile() const
{
    if (!sieveGraphicalModeWidget()) {
        qCWarning(ZSIEVEUI_LOG) << "SieveAction::listOfIncludeFile Problem during initialize mSieveGraphicalModeWidget ";
        return {};
    }
    return sieveGraphicalModeWidget()->listOfIncludeFile();
}

void SieveAction::setParamWidgetValue(QXmlStreamReader &reader, QWidget *widget, QString &error)
{
    Q_UNUSED(widget)
    Q_UNUSED(error)
    reader.skipCurrentElement();
}

// A list with "imap4flags" gains "imapflags" unless it is already there; other lists are returned
// as they are.
QStringList SieveAction::gatingCapabilities() const
{
    QStringList capabilities = sieveCapabilities();
    if (capabilities.contains(QLatin1String("imap4flags")) && !capabilities.contains(QLatin1String("imapflags"))) {
        capabilities << QStringLiteral("imapflags");
    }
    return capabilities;
}

// True means the child is already consumed and must not be read again; on false the reader has not
// moved.
bool SieveAction::skipCommentOrLineFeed(QXmlStreamReader &reader)
{
    if (reader.name() == QLatin1String("comment") || reader.name() == QLatin1String("crlf")) {
        reader.skipCurrentElement();
        return true;
    }
    return false;
}

void SieveAction::skipUnknownElement(QXmlStreamReader &reader, QString &error) const
{
    qCDebug(ZSIEVEUI_LOG) << metaObject()->className() << "unknown element" << reader.name();
    reportUnknownTag(reader.name(), error);
    reader.skipCurrentElement();
}
}
