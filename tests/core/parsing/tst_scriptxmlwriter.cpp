/*
 * Plays identical lists of write operations on Qt's QXmlStreamWriter and on ScriptXmlWriter and
 * compares the two texts. play() is a template, so both writers get the same calls in the same
 * order; byQt() and byOurs() differ in how they set the indent and in the final flush. The test
 * runs one fixed list that puts all UTF-16 code units through an attribute and through character
 * data, then lists drawn from seeds, and repeats this for four indents.
 */
#include "scriptxmlwriter_p.h"
#include "ztestmain.h"

#include <QRandomGenerator>
#include <QTest>
#include <QXmlStreamWriter>

using ZSieveCore::ScriptXmlWriter;

namespace
{
// The script XML form must read exactly as if Qt's own writer had written it; these
// operations are played on both writers and the texts compared.
struct Operation {
    // The order counts: randomOperations() casts a drawn number straight to Kind, so 1 means Empty
    // and 3 means Characters.
    enum Kind { Start, Empty, Attribute, Characters, TextElement, End } kind;
    // A view that owns nothing; the names used here are string literals, which outlive the lists.
    QStringView name;
    QString text;
};

// Qt 6.4's writer takes names as QString.
template<typename Writer>
auto asName(QStringView name)
{
    // The discarded branch has no say in the deduced return type, which is QString for Qt's writer
    // and QStringView for the other.
    if constexpr (std::is_same_v<Writer, QXmlStreamWriter>) {
        return name.toString();
    } else {
        return name;
    }
}

template<typename Writer>
void play(Writer &writer, const QList<Operation> &operations)
{
    for (const Operation &operation : operations) {
        switch (operation.kind) {
        case Operation::Start:
            writer.writeStartElement(asName<Writer>(operation.name));
            break;
        case Operation::Empty:
            writer.writeEmptyElement(asName<Writer>(operation.name));
            break;
        case Operation::Attribute:
            writer.writeAttribute(asName<Writer>(operation.name), operation.text);
            break;
        case Operation::Characters:
            writer.writeCharacters(operation.text);
            break;
        case Operation::TextElement:
            writer.writeTextElement(asName<Writer>(operation.name), operation.text);
            break;
        case Operation::End:
            writer.writeEndElement();
            break;
        }
    }
}

QString byQt(int indent, const QList<Operation> &operations)
{
    QString result;
    QXmlStreamWriter writer(&result);
    // With indent 0 formatting stays off altogether, so no line breaks are written between
    // elements.
    if (indent != 0) {
        writer.setAutoFormatting(true);
        writer.setAutoFormattingIndent(indent);
    }
    writer.writeStartDocument();
    play(writer, operations);
    return result;
}

QString byOurs(int indent, const QList<Operation> &operations)
{
    QString result;
    ScriptXmlWriter writer(&result);
    writer.setIndent(indent);
    writer.writeStartDocument();
    play(writer, operations);
    // Flushed by hand because the return value is made before the writer's destructor runs.
    writer.flush();
    return result;
}

QString everyCodeUnit()
{
    QString text;
    // The counter is an int because a char16_t would wrap from 0xffff to 0 and never end the loop.
    // Counting upwards leaves the surrogates unpaired, except for 0xdbff and 0xdc00, which meet
    // and form one valid pair.
    for (int c = 0; c <= 0xffff; ++c) {
        text += QChar(char16_t(c));
    }
    return text;
}

// A random but well-formed sequence: attributes only right after a start tag, ends only for
// open elements, and sometimes elements left open at the end.
QList<Operation> randomOperations(quint32 seed)
{
    static const QStringView names[] = {u"script", u"action", u"str", u"crlf"};
    static const QString texts[] = {QString(),
                                    QStringLiteral("plain"),
                                    QStringLiteral("<&>\"'"),
                                    QStringLiteral("tab\there"),
                                    QStringLiteral("line\nbreak\r\nend\r"),
                                    QStringLiteral("\u00e9\u20ac\U0001d11e\ufffd"),
                                    QString(QChar(char16_t(0x01))) + QChar(char16_t(0xfffe)) + QStringLiteral("x") + QChar(char16_t(0xffff))};
    // The same seed gives the same list, so a failing list can be produced again.
    QRandomGenerator random(seed);
    QList<Operation> operations;
    int depth = 0;
    bool inStartTag = false;
    const int count = random.bounded(1, 40);
    for (int i = 0; i < count; ++i) {
        const QStringView name = names[random.bounded(4)];
        const QString &text = texts[random.bounded(7)];
        // The sixth choice exists only inside a start tag and means Attribute, as 2 does, so
        // attributes have two chances in six there.
        const int choice = random.bounded(inStartTag ? 6 : 5);
        Operation::Kind kind = choice == 5 ? Operation::Attribute : Operation::Kind(choice == 4 && depth == 0 ? Operation::Start : choice);
        if (kind == Operation::End && depth == 0) {
            kind = Operation::Start;
        }
        // A 2 drawn outside a start tag would be a misplaced attribute; it becomes character data
        // instead.
        if (kind == Operation::Attribute && !inStartTag) {
            kind = Operation::Characters;
        }
        operations.append({kind, name, text});
        // Empty elements take attributes too, so a tag counts as open after Start or Empty and
        // through a run of attributes.
        inStartTag = kind == Operation::Start || kind == Operation::Empty || (kind == Operation::Attribute && inStartTag);
        // Empty and TextElement close themselves and leave the depth as it is.
        depth += kind == Operation::Start ? 1 : kind == Operation::End ? -1 : 0;
    }
    // About half of the lists close what is open. In the others the text just stops, as neither
    // writer is told to end the document.
    if (random.bounded(2) == 0) {
        for (; depth > 0; --depth) {
            operations.append({Operation::End, {}, {}});
        }
    }
    return operations;
}
}

class ScriptXmlWriterTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sameAsQt_data()
    {
        QTest::addColumn<int>("indent");
        QTest::newRow("no formatting") << 0;
        QTest::newRow("two spaces") << 2;
        QTest::newRow("four spaces") << 4;
        // Qt's writer takes a negative indent as a number of tabs.
        QTest::newRow("one tab") << -1;
    }

    void sameAsQt()
    {
        QFETCH(int, indent);
        const QString all = everyCodeUnit();
        const QList<Operation> escaping{{Operation::Start, u"str", {}},
                                        {Operation::Attribute, u"type", all},
                                        {Operation::Characters, {}, all},
                                        {Operation::End, {}, {}}};
        QCOMPARE(byOurs(indent, escaping), byQt(indent, escaping));

        for (quint32 seed = 0; seed < 2000; ++seed) {
            const QList<Operation> operations = randomOperations(seed);
            const QString expected = byQt(indent, operations);
            const QString actual = byOurs(indent, operations);
            // QCOMPARE returns on failure, so the first seed that differs ends the row.
            if (actual != expected) {
                QCOMPARE(actual, expected);
            }
        }
    }
};

ZSIEVE_TEST_MAIN(ScriptXmlWriterTest)

#include "tst_scriptxmlwriter.moc"
