/*
 * Puts single rule elements through loading and code generation without the real editor page.
 * load() parses a script to XML, moves a reader to the wanted element and lets the rule element
 * fill its widgets from there; loadCondition, loadAction and loadControl only choose the XML
 * element name and the setter. roundTrip() builds on them: it loads, generates, then loads the
 * generated text into a second element and generates again. Failures come back as text in the
 * result, so a test can print them.
 */
#include "ruletestsupport.h"

#include "parsingutil.h"
#include "sieveaction.h"
#include "sievecondition.h"

#include <QXmlStreamReader>

namespace ZSieveTest
{
TestGraphicalModeWidget::TestGraphicalModeWidget(const QStringList &capabilities, QWidget *parent)
    : ZSieveUi::SieveEditorGraphicalModeWidgetAbstract(parent)
    , mCapabilities(capabilities)
{
}

QString TestGraphicalModeWidget::scriptWithRequires(QStringList &requireModules) const
{
    // No script is built here, so the caller's list stays as it was.
    Q_UNUSED(requireModules)
    return {};
}

void TestGraphicalModeWidget::setSieveCapabilities(const QStringList &capabilities)
{
    mCapabilities = capabilities;
}

QStringList TestGraphicalModeWidget::sieveCapabilities()
{
    return mCapabilities;
}

void TestGraphicalModeWidget::loadScript(const QString &doc, QString &error)
{
    Q_UNUSED(doc)
    Q_UNUSED(error)
}

void TestGraphicalModeWidget::setListOfIncludeFile(const QStringList &listOfIncludeFile)
{
    mIncludeFiles = listOfIncludeFile;
}

QStringList TestGraphicalModeWidget::listOfIncludeFile() const
{
    return mIncludeFiles;
}

namespace
{
// Moves the reader to the first start element called name, anywhere below where it stands.
bool findElement(QXmlStreamReader &reader, QLatin1String name)
{
    // The reader only moves forward: after a miss it stands at the end of the document and cannot
    // be searched again.
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == name) {
            return true;
        }
    }
    return false;
}

template<typename Element, typename Load>
Loaded load(Element &element, const QString &script, QLatin1String kind, Load loadInto)
{
    Loaded loaded;
    bool parsed = false;
    const QString xml = ZSieveCore::ParsingUtil::parseScript(script, parsed);
    if (!parsed) {
        loaded.error = QStringLiteral("the parser refused the script:\n") + script;
        return loaded;
    }
    // paramWidget is a bare pointer to a widget made under row, so it may be used only while the
    // Loaded that holds row is alive.
    loaded.row = std::make_unique<QWidget>();
    loaded.paramWidget = element.createParamWidget(loaded.row.get());
    QXmlStreamReader reader(xml);
    if (!findElement(reader, kind)) {
        loaded.error = QStringLiteral("no %1 in:\n%2").arg(kind, xml);
        return loaded;
    }
    bool negated = false;
    // A negation is a test element of its own around the real one: "not address ..." gives name
    // "not" outside and "address" inside. One level is peeled off; with a doubled "not" the reader
    // stands on the inner "not" and the name check below refuses it.
    if (kind == QLatin1String("test") && reader.attributes().value(QLatin1String("name")) == QLatin1String("not")) {
        negated = true;
        findElement(reader, kind);
    }
    // The element's setter takes the name for granted, so a script that holds some other test or
    // action must stop here.
    if (reader.attributes().value(QLatin1String("name")) != element.name()) {
        loaded.error = QStringLiteral("the script's %1 is no %2:\n%3").arg(kind, element.name(), xml);
        return loaded;
    }
    // Reports the element writes into error do not make the load fail: an unknown tag leaves ok
    // true and error filled.
    loadInto(reader, loaded.row.get(), negated, loaded.error);
    // The element must have read exactly up to the end of its own XML element.
    if (!reader.isEndElement() || reader.name() != kind) {
        // Appended, so that the element's own reports stay in front.
        loaded.error += QStringLiteral("the reader did not stop at the end of the %1 (at %2)\n").arg(kind, reader.name().toString());
        return loaded;
    }
    loaded.ok = true;
    return loaded;
}
}

Loaded loadCondition(ZSieveUi::SieveCondition &condition, const QString &script)
{
    return load(condition, script, QLatin1String("test"), [&condition](QXmlStreamReader &reader, QWidget *row, bool negated, QString &error) {
        condition.setParamWidgetValue(reader, row, negated, error);
    });
}

Loaded loadAction(ZSieveUi::SieveAction &action, const QString &script)
{
    // Only tests can be negated, so the flag is dropped for actions.
    return load(action, script, QLatin1String("action"), [&action](QXmlStreamReader &reader, QWidget *row, bool, QString &error) {
        action.setParamWidgetValue(reader, row, error);
    });
}

Loaded loadControl(ZSieveUi::SieveAction &action, const QString &script)
{
    return load(action, script, QLatin1String("control"), [&action](QXmlStreamReader &reader, QWidget *row, bool, QString &error) {
        action.setParamWidgetValue(reader, row, error);
    });
}

namespace
{
template<typename Element, typename Wrap, typename Load>
RoundTrip roundTrip(const std::function<std::unique_ptr<Element>()> &makeElement, const QString &text, Wrap wrap, Load load)
{
    RoundTrip trip;
    std::unique_ptr<Element> first = makeElement();
    Loaded loaded = load(*first, wrap(text));
    // Copied before the check, so that a failed first load still tells its reason.
    trip.error = loaded.error;
    if (!loaded.ok) {
        return trip;
    }
    trip.generated = first->generateCode(loaded.paramWidget);
    trip.requirements = first->requiredExtensions(loaded.paramWidget);

    // A fresh element and fresh widgets, so that nothing left from the first pass can make the
    // second one agree.
    std::unique_ptr<Element> second = makeElement();
    Loaded again = load(*second, wrap(trip.generated));
    // Reports of a second load that succeeds are not passed on; a difference shows in regenerated
    // instead.
    if (!again.ok) {
        trip.error += again.error;
        return trip;
    }
    trip.regenerated = second->generateCode(again.paramWidget);
    trip.ok = true;
    return trip;
}
}

RoundTrip roundTripCondition(const std::function<std::unique_ptr<ZSieveUi::SieveCondition>()> &makeElement, const QString &testText)
{
    // A test cannot stand alone in Sieve, so "true" is loaded as "if true { stop; }". The line
    // break after %1 also ends a comment that closes the generated test.
    const auto wrap = [](const QString &text) {
        return QStringLiteral("if %1\n{\n    stop;\n}\n").arg(text);
    };
    return roundTrip(makeElement, testText, wrap, loadCondition);
}

RoundTrip roundTripAction(const std::function<std::unique_ptr<ZSieveUi::SieveAction>()> &makeElement, const QString &statement, const QString &frame)
{
    // With the default frame "%1" the statement is the whole script.
    const auto wrap = [&frame](const QString &text) {
        return frame.arg(text);
    };
    return roundTrip(makeElement, statement, wrap, loadAction);
}
}
