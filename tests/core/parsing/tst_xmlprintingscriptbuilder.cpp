/*
 * Runs Sieve scripts through the parser into an XMLPrintingScriptBuilder and compares the XML text
 * that comes out with expected strings, character by character. The golden rows hold a script and
 * just the inner XML; golden() prints the script and wraps the expectation in the declaration and
 * root element before comparing. Other tests call the builder's methods directly, and there
 * finished() has to come before result() for the root element to be closed. The last tests go
 * through ParsingUtil::parseScript(), which returns the XML and reports success through a
 * reference argument.
 */
#include "parsingutil.h"
#include "xmlprintingscriptbuilder.h"
#include "ztestmain.h"

#include <zsieveerror.h>
#include <zsieveparser.h>

#include <QLoggingCategory>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using ZSieveCore::XMLPrintingScriptBuilder;

namespace
{
// Without indentation nothing separates the declaration from the root element. The indentation
// rows spell out their own declaration because a line feed follows it there.
const QString declaration = QStringLiteral("<?xml version=\"1.0\"?>");

// Fits finished documents with content only: an empty script gives a self-closed root element, and
// a document broken off by an error has no closing root tag.
QString document(const QString &content)
{
    return declaration + QStringLiteral("<script>") + content + QStringLiteral("</script>");
}

// Success of the parse is not checked here. A script with a syntax error still fails its row,
// because the builder writes the error text into the result.
QString printed(const QByteArray &script, int indent = 0)
{
    XMLPrintingScriptBuilder builder(indent);
    ZSieveCore::ParsingUtil::parseInto(script, &builder);
    return builder.result();
}

// Counts the calls and then forwards them, so the XML stays the same as the base class would
// write.
class CountingStrings : public XMLPrintingScriptBuilder
{
public:
    int strings = 0;
    void stringArgument(const QString &string, bool multiLine, const QString &comment) override
    {
        ++strings;
        XMLPrintingScriptBuilder::stringArgument(string, multiLine, comment);
    }
};
}

class XMLPrintingScriptBuilderTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void golden_data()
    {
        // The column types must be exactly those that golden() fetches. This is why scripts carry
        // the _ba suffix: QTest would store a plain literal as a QString, which does not match a
        // QByteArray column.
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<QString>("xml");

        // One row per kind of element.
        QTest::newRow("require with one string") << "require \"fileinto\";"_ba
                                                 << QStringLiteral("<control name=\"require\"><str type=\"quoted\">fileinto</str></control>");
        QTest::newRow("control commands")
            << "if true {} elsif true {} else {} foreverypart { break; }"_ba
            << QStringLiteral("<control name=\"if\"><test name=\"true\"/><block/></control><control name=\"elsif\"><test name=\"true\"/><block/></control>"
               "<control name=\"else\"><block/></control><control name=\"foreverypart\"><block><control name=\"break\"/></block></control>");
        // Names are compared exactly, so "If" falls through to an action, yet it still gets its
        // test and block, since those come from the syntax and not from the name.
        QTest::newRow("control names are case-sensitive")
            << "If true {} REQUIRE \"x\"; Break;"_ba
            << QStringLiteral("<action name=\"If\"><test name=\"true\"/><block/></action><action name=\"REQUIRE\"><str type=\"quoted\">x</str></action><action name=\"Break\"/>");
        QTest::newRow("other commands are actions") << "fileinto :copy \"INBOX\";"_ba
                                                    << QStringLiteral("<action name=\"fileinto\"><tag>copy</tag><str type=\"quoted\">INBOX</str></action>");
        // The number is written multiplied out, 100 * 1024 = 102400, and the quantifier is only a
        // note of how the script spelled it. A reader must not multiply again.
        QTest::newRow("number with kilo") << "if size :over 100K {}"_ba
                                          << QStringLiteral("<control name=\"if\"><test name=\"size\"><tag>over</tag><num quantifier=\"K\">102400</num></test><block/></control>");
        QTest::newRow("number without quantifier") << "if size :over 100 {}"_ba
                                                   << QStringLiteral("<control name=\"if\"><test name=\"size\"><tag>over</tag><num>100</num></test><block/></control>");
        // The letters are accepted in lower case but written in upper case: 1m gives 1024 * 1024 =
        // 1048576 with M, 2k gives 2048 with K.
        QTest::newRow("quantifier letters in upper case") << "x 1m 1G 2k;"_ba
                                                          << QStringLiteral("<action name=\"x\"><num quantifier=\"M\">1048576</num><num quantifier=\"G\">1073741824</num>"
                                                             "<num quantifier=\"K\">2048</num></action>");
        // An empty string loses its type, so a quoted and a multi-line one look alike in the XML.
        QTest::newRow("empty strings") << "x \"\" text:\n.\n;"_ba << QStringLiteral("<action name=\"x\"><str/><str/></action>");
        // Dot-stuffing is undone, so the line ".." arrives as "."; the line break before the
        // terminating dot does not belong to the text.
        QTest::newRow("multi-line string, its comment not written")
            << "x text: # hidden\nHello\n..\n.\n;"_ba << QStringLiteral("<action name=\"x\"><str type=\"multiline\">Hello\n.</str></action>");
        QTest::newRow("string list") << "x [\"a\", text:\nb\n.\n];"_ba
                                     << QStringLiteral("<action name=\"x\"><list><str type=\"quoted\">a</str><str type=\"multiline\">b</str></list></action>");
        // The name stop gives an action, unlike break, which the row for control commands expects
        // as a control.
        QTest::newRow("test list")
            << "if allof(header :contains \"subject\" \"x\", true) { stop; }"_ba
            << QStringLiteral("<control name=\"if\"><test name=\"allof\"><testlist><test name=\"header\"><tag>contains</tag><str type=\"quoted\">subject</str>"
               "<str type=\"quoted\">x</str></test><test name=\"true\"/></testlist></test><block><action name=\"stop\"/></block></control>");
        // A hash comment takes its line feed with it, a bracket comment does not. Of the three
        // line feeds here, only the one after the bracket comment therefore becomes an element.
        QTest::newRow("comments, empty ones without type")
            << "# h\n/* b */\n#\n/**/"_ba
            << QStringLiteral("<comment type=\"hash\"> h</comment><comment type=\"bracket\"> b </comment><crlf/><comment/><comment/>");
        // Two escapings meet here: the parser removes the script's backslash before the quote,
        // then the writer turns the bare quote into an entity.
        QTest::newRow("text escaped by the writer") << "x \"<&>\\\"\";"_ba << QStringLiteral("<action name=\"x\"><str type=\"quoted\">&lt;&amp;&gt;&quot;</str></action>");

        // Where comments and line feeds fall.
        QTest::newRow("after a command's semicolon: a sibling")
            << "keep; # why\nstop;\n"_ba << QStringLiteral("<action name=\"keep\"/><comment type=\"hash\"> why</comment><action name=\"stop\"/><crlf/>");
        QTest::newRow("after a semicolon in a block: a sibling in the block")
            << "if true {\n  keep; # why\n}\n"_ba
            << QStringLiteral("<control name=\"if\"><test name=\"true\"/><block><crlf/><action name=\"keep\"/><comment type=\"hash\"> why</comment></block></control><crlf/>");
        QTest::newRow("after a block: a sibling of the command")
            << "if true { stop; } # end\n"_ba
            << QStringLiteral("<control name=\"if\"><test name=\"true\"/><block><action name=\"stop\"/></block></control><comment type=\"hash\"> end</comment>");
        // The builder gives rule names and descriptions no meaning of their own; they come out as
        // ordinary comments in script order.
        QTest::newRow("rule name and description before a rule")
            << "# rule:[Spam]\n#first line\n#second\nif true {\n}\n"_ba
            << QStringLiteral("<comment type=\"hash\"> rule:[Spam]</comment><comment type=\"hash\">first line</comment><comment type=\"hash\">second</comment>"
               "<control name=\"if\"><test name=\"true\"/><block><crlf/></block></control><crlf/>");
        // "keep;" and the empty line after it give two line feed elements, but "#three" and its
        // empty line give one, because the first line feed ends the comment.
        QTest::newRow("comment lines before actions, empty lines as line feeds")
            << "if true {\n    #one\n    #two\n    keep;\n\n    #three\n\n    #four\n    stop;\n}"_ba
            << QStringLiteral("<control name=\"if\"><test name=\"true\"/><block><crlf/><comment type=\"hash\">one</comment><comment type=\"hash\">two</comment>"
               "<action name=\"keep\"/><crlf/><crlf/><comment type=\"hash\">three</comment><crlf/><comment type=\"hash\">four</comment>"
               "<action name=\"stop\"/><crlf/></block></control>");
        // The test element stays open until the block begins, so a comment between the last
        // argument and the brace lands inside it.
        QTest::newRow("comment behind a test's arguments: inside the test")
            << "if header :is \"Subject\" \"x\" #why\n{\n}"_ba
            << QStringLiteral("<control name=\"if\"><test name=\"header\"><tag>is</tag><str type=\"quoted\">Subject</str><str type=\"quoted\">x</str>"
               "<comment type=\"hash\">why</comment></test><block><crlf/></block></control>");
        QTest::newRow("switched-off block: comment after the false test")
            << "if false # Out of office\n{\n  vacation \"away\";\n}"_ba
            << QStringLiteral("<control name=\"if\"><test name=\"false\"><comment type=\"hash\"> Out of office</comment></test><block><crlf/>"
               "<action name=\"vacation\"><str type=\"quoted\">away</str></action><crlf/></block></control>");
        // The comments close with their own conditions. The line feed after the closing
        // parenthesis comes when the test list has ended but anyof has not, hence its place
        // between the two end tags.
        QTest::newRow("each condition of a list keeps its comment")
            << "if anyof (header :is \"a\" \"b\" #first\n, size :over 1K #second\n)\n{\n}"_ba
            << QStringLiteral("<control name=\"if\"><test name=\"anyof\"><testlist><test name=\"header\"><tag>is</tag><str type=\"quoted\">a</str>"
               "<str type=\"quoted\">b</str><comment type=\"hash\">first</comment></test><test name=\"size\"><tag>over</tag>"
               "<num quantifier=\"K\">1024</num><comment type=\"hash\">second</comment></test></testlist><crlf/></test><block><crlf/></block></control>");
        QTest::newRow("CRLF: comment without CR, one line feed")
            << "# a\r\nkeep;\r\n"_ba << QStringLiteral("<comment type=\"hash\"> a</comment><action name=\"keep\"/><crlf/>");
        // Line breaks inside a token are part of its text, with CRLF reduced to LF. Only the line
        // feed after the bracket comment stands between tokens and becomes an element.
        QTest::newRow("no line feeds from inside strings and bracket comments")
            << "x \"a\r\nb\" text:\nc\nd\n.\n; /* e\r\nf */\n"_ba
            << QStringLiteral("<action name=\"x\"><str type=\"quoted\">a\nb</str><str type=\"multiline\">c\nd</str></action><comment type=\"bracket\"> e\nf </comment><crlf/>");
        // The text "..a", an empty line and the terminator become ".a" and one line feed: the
        // stuffed dot goes, and so does the last line break before the terminator.
        QTest::newRow("multi-line string with CRLF, unstuffed, no final line break")
            << "x text:\r\n..a\r\n\r\n.\r\n;"_ba << QStringLiteral("<action name=\"x\"><str type=\"multiline\">.a\n</str></action>");
        QTest::newRow("no final line break") << "keep; # end"_ba << QStringLiteral("<action name=\"keep\"/><comment type=\"hash\"> end</comment>");
    }

    void golden()
    {
        QFETCH(QByteArray, script);
        QFETCH(QString, xml);
        QCOMPARE(printed(script), document(xml));
    }

    void emptyScript()
    {
        QCOMPARE(printed(QByteArray()), declaration + QStringLiteral("<script/>"));
        // The constant has just been compared with real output, so this check holds for the
        // builder's declaration too.
        QVERIFY(!declaration.contains(QStringLiteral("encoding")));
    }

    void elementsTheParserNeverAsksFor()
    {
        // With no parser in between, the test can pass an empty tag name, which must give a
        // self-closed element.
        XMLPrintingScriptBuilder builder;
        builder.taggedArgument(QString());
        builder.finished();
        QCOMPARE(builder.result(), document(QStringLiteral("<tag/>")));
    }

    void listEntriesGoThroughStringArgument()
    {
        // Both entries must reach the virtual stringArgument(), so that a subclass overriding only
        // that method sees list entries too. The second entry's comment "c" is passed along but
        // must not show up in the XML.
        CountingStrings builder;
        builder.stringListArgumentStart();
        builder.stringListEntry(QStringLiteral("a"), false, QString());
        builder.stringListEntry(QStringLiteral("b"), true, QStringLiteral("c"));
        builder.stringListArgumentEnd();
        builder.finished();
        QCOMPARE(builder.strings, 2);
        QCOMPARE(builder.result(), document(QStringLiteral("<list><str type=\"quoted\">a</str><str type=\"multiline\">b</str></list>")));
    }

    void indentation_data()
    {
        // A positive indent is the number of spaces for each level, -1 stands for one tab for each
        // level, and no line feed follows the root's end tag.
        QTest::addColumn<int>("indent");
        QTest::addColumn<QString>("xml");
        QTest::newRow("two spaces") << 2 << QStringLiteral("<?xml version=\"1.0\"?>\n<script>\n  <action name=\"keep\">\n    <tag>copy</tag>\n  </action>\n</script>");
        QTest::newRow("one tab") << -1 << QStringLiteral("<?xml version=\"1.0\"?>\n<script>\n\t<action name=\"keep\">\n\t\t<tag>copy</tag>\n\t</action>\n</script>");
    }

    void indentation()
    {
        QFETCH(int, indent);
        QFETCH(QString, xml);
        QCOMPARE(printed("keep :copy;"_ba, indent), xml);
    }

    void syntaxError()
    {
        // The missing semicolon is noticed only at the end of the input, when the builder has
        // already been told that keep started.
        const QByteArray script = "require \"x\";\nkeep"_ba;
        XMLPrintingScriptBuilder builder;
        ZSieve::Parser parser(script.constBegin(), script.constEnd());
        parser.setScriptBuilder(&builder);
        QVERIFY(!parser.parse());
        QVERIFY(builder.hasError());
        QCOMPARE(builder.error(), QStringLiteral("Error: ") + parser.error().asString());
        // The partial document, the open element left open, then the error.
        QCOMPARE(builder.result(), declaration + QStringLiteral("<script><control name=\"require\"><str type=\"quoted\">x</str></control><crlf/><action name=\"keep\">") + builder.error());
    }

    // error() holds just the latest error, while result() gathers both texts one after the other
    // without a separator.
    void laterErrorReplacesEarlier()
    {
        XMLPrintingScriptBuilder builder;
        const ZSieve::Error first(ZSieve::Error::ExpectedCommand, QStringLiteral("first"), 0, 0);
        const ZSieve::Error second(ZSieve::Error::ExpectedCommand, QStringLiteral("second"), 1, 0);
        builder.error(first);
        builder.error(second);
        QCOMPARE(builder.error(), QStringLiteral("Error: ") + second.asString());
        QCOMPARE(builder.result(), declaration + QStringLiteral("<script>Error: ") + first.asString() + QStringLiteral("Error: ") + second.asString());
    }

    // After clear() the builder goes on writing, but the declaration and root element are not
    // written again, so the result is a bare fragment.
    void clearKeepsWriting()
    {
        XMLPrintingScriptBuilder builder;
        builder.error(ZSieve::Error(ZSieve::Error::ExpectedCommand, QStringLiteral("x"), 0, 0));
        builder.clear();
        QVERIFY(builder.result().isEmpty());
        QVERIFY(builder.error().isEmpty());
        QVERIFY(!builder.hasError());
        builder.commandStart(QStringLiteral("keep"), 0);
        builder.commandEnd(0);
        QCOMPARE(builder.result(), QStringLiteral("<action name=\"keep\"/>"));
    }

    void parseScript()
    {
        // Starts as the opposite of the expected outcome, so the check proves that parseScript()
        // sets it. The umlaut checks that non-ASCII text survives the way from QString through the
        // parser and back.
        bool result = false;
        const QString script = QStringLiteral("\n keep; # ü\n");
        QCOMPARE(ZSieveCore::ParsingUtil::parseScript(script, result), document(QStringLiteral("<crlf/><action name=\"keep\"/><comment type=\"hash\"> ü</comment>")));
        QVERIFY(result);
    }

    void parseScriptFails()
    {
        // ignoreMessage() fails the test when the announced message never comes, so debug output
        // of this category has to be on before the parse.
        QLoggingCategory::setFilterRules(QStringLiteral("zsieve.core.debug=true"));
        QTest::ignoreMessage(QtDebugMsg, "Impossible to parse file");
        bool result = true;
        // Unlike the builder, which keeps its partial document, parseScript() returns an empty
        // string on failure.
        QCOMPARE(ZSieveCore::ParsingUtil::parseScript(QStringLiteral("if true {"), result), QString());
        QVERIFY(!result);
        // Filter rules apply to the whole process; an empty set takes the rule back for whatever
        // runs later.
        QLoggingCategory::setFilterRules(QString());
    }
};

ZSIEVE_TEST_MAIN(XMLPrintingScriptBuilderTest)

#include "tst_xmlprintingscriptbuilder.moc"
