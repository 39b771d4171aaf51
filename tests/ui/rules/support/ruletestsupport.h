#pragma once

#include "sieveeditorgraphicalmodewidgetabstract.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace ZSieveUi
{
class SieveAction;
class SieveCondition;
}

namespace ZSieveTest
{
// The graphical page as the rule elements see it: it only keeps what it is given.
class TestGraphicalModeWidget : public ZSieveUi::SieveEditorGraphicalModeWidgetAbstract
{
    Q_OBJECT
public:
    explicit TestGraphicalModeWidget(const QStringList &capabilities = {}, QWidget *parent = nullptr);

    QString scriptWithRequires(QStringList &requireModules) const override;
    void setSieveCapabilities(const QStringList &capabilities) override;
    QStringList sieveCapabilities() override;
    void loadScript(const QString &doc, QString &error) override;
    void setListOfIncludeFile(const QStringList &listOfIncludeFile) override;
    QStringList listOfIncludeFile() const override;

private:
    QStringList mCapabilities;
    QStringList mIncludeFiles;
};

// What a row does with one element while a script loads: the script goes through the real
// parser into its XML form, the reader is put on the test of the script's first "if" (on the
// inner test when it stands in a "not") or on its first action, and the element loads it into
// a parameter widget it made under a fresh row.
struct Loaded {
    std::unique_ptr<QWidget> row;
    QWidget *paramWidget = nullptr;
    QString error; // the element's reports, or why the script could not be loaded
    bool ok = false; // the script parsed and held a test or action of the element's name
};

Loaded loadCondition(ZSieveUi::SieveCondition &condition, const QString &script);
Loaded loadAction(ZSieveUi::SieveAction &action, const QString &script);
// The same for an action the parser writes as a control ("break"): on the script's first one.
Loaded loadControl(ZSieveUi::SieveAction &action, const QString &script);

// The round trip of one test text: load "if <text> { stop; }", generate, load what was
// generated into a fresh widget and generate again. Both texts and the reports of the first
// load come back, for the table tests of every condition.
struct RoundTrip {
    QString error;
    QString generated;
    QString regenerated;
    QStringList requirements;
    bool ok = false;
};
RoundTrip roundTripCondition(const std::function<std::unique_ptr<ZSieveUi::SieveCondition>()> &makeElement, const QString &testText);
// The same for one action: scriptText holds the action's statement (inside a loop where the
// action needs one); the statement the element writes is loaded again in the same frame,
// where frame's "%1" stands for the statement.
RoundTrip roundTripAction(const std::function<std::unique_ptr<ZSieveUi::SieveAction>()> &makeElement, const QString &statement, const QString &frame = QStringLiteral("%1"));
}

namespace ZSieveTest::Literals
{
// Sieve text as it stands in a raw string: R"(header :is "a" "b")"_q. (The moc reads raw
// strings only without a \" inside.)
inline QString operator""_q(const char *text, std::size_t size)
{
    return QString::fromUtf8(text, qsizetype(size));
}
}

// The checks of one round-trip row: both passes wrote generated, the first load reported
// error, and sievec accepts the text (element is ZSieveTest::SieveTools::Element).
#define ZSIEVE_VERIFY_ROUND_TRIP(trip, generated, error, element)                                                                                             \
    do {                                                                                                                                                       \
        QVERIFY2((trip).ok, qPrintable((trip).error));                                                                                                         \
        QCOMPARE((trip).generated, generated);                                                                                                                 \
        QCOMPARE((trip).regenerated, generated);                                                                                                               \
        QCOMPARE((trip).error, error);                                                                                                                         \
        ZSIEVE_VERIFY_ELEMENT_COMPILES((trip).generated, (trip).requirements, element);                                                                       \
    } while (false)
