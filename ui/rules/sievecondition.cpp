/*
 * Words the problem reports for conditions and supplies the shared steps for walking a test's XML
 * children. A loader in a subclass offers a child to readCommentOrLineFeed() and passes what it
 * does not know to skipUnknownElement(). Both leave the reader on the end of a child they consume,
 * so the next readNextStartElement() finds the following sibling.
 */
#include "sievecondition.h"

#include "scripttextutil.h"
#include "zlocalizedstring.h"
#include "zsieveui_debug.h"

#include <QXmlStreamReader>

namespace ZSieveUi
{
SieveCondition::SieveCondition(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, const QString &name, const QString &label, QObject *parent)
    : SieveCommonActionCondition(sieveGraphicalModeWidget, name, label, parent)
{
}

SieveCondition::~SieveCondition() = default;

void SieveCondition::reportUnknownTagValue(const QString &tagValue, QString &error) const
{
    error += i18n("An unknown tag value \"%1\" was found during parsing condition \"%2\".", tagValue, name()) + QLatin1Char('\n');
}

void SieveCondition::reportUnknownTag(QStringView tag, QString &error) const
{
    error += i18n("Unknown tag \"%1\" during parsing condition \"%2\"", tag.toString(), name()) + QLatin1Char('\n');
}

void SieveCondition::reportTooManyArguments(QStringView tag, int index, int maximum, QString &error) const
{
    error += i18n("Too many argument found for \"%1\", max value is %2, number of value found %3 for %4", name(), maximum, index + 1, tag.toString())
        + QLatin1Char('\n');
}

void SieveCondition::reportUnsupportedFeature(const QString &feature, QString &error) const
{
    error += i18n("A feature \"%1\" in condition \"%2\" is not supported by server", feature, name()) + QLatin1Char('\n');
}

void SieveCondition::setParamWidgetValue(QXmlStreamReader &reader, QWidget *widget, bool notCondition, QString &error)
{
    // The reader is not moved, so a caller still stands on the test's start element afterwards.
    Q_UNUSED(reader)
    Q_UNUSED(widget)
    Q_UNUSED(notCondition)
    Q_UNUSED(error)
}

bool SieveCondition::readCommentOrLineFeed(QXmlStreamReader &reader, QString &comment)
{
    if (reader.name() == QLatin1String("comment")) {
        // readElementText() reads through the comment's end element, and the text is added to what
        // earlier comments left.
        comment = ScriptTextUtil::appendLine(comment, reader.readElementText());
        return true;
    }
    if (reader.name() == QLatin1String("crlf")) {
        reader.skipCurrentElement();
        return true;
    }
    // The reader has not moved, so the caller can still read this child's name and attributes.
    return false;
}

void SieveCondition::skipUnknownElement(QXmlStreamReader &reader, QString &error) const
{
    qCDebug(ZSIEVEUI_LOG) << metaObject()->className() << "unknown element" << reader.name();
    // Goes through the virtual report, so a subclass can change the wording.
    reportUnknownTag(reader.name(), error);
    // Without this the next step of the walk would enter the unknown element's children and take
    // them for parts of the test.
    reader.skipCurrentElement();
}
}
