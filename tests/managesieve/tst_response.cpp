#include "commandline.h"
#include "response.h"
#include "responsereader.h"
#include "ztestmain.h"

using ZManageSieve::Response;
using ZManageSieve::ResponseReader;
namespace CommandLine = ZManageSieve::CommandLine;

Q_DECLARE_METATYPE(Response::ResponseKind)
Q_DECLARE_METATYPE(Response::StatusResult)

namespace
{
QList<QByteArray> pieces(const QByteArray &bytes, qsizetype size)
{
    QList<QByteArray> list;
    for (qsizetype i = 0; i < bytes.size(); i += size) {
        list << bytes.mid(i, size);
    }
    return list;
}

QByteArray describe(const QList<ResponseReader::Event> &events)
{
    QByteArray text;
    for (const ResponseReader::Event &event : events) {
        switch (event.type) {
        case ResponseReader::Event::ResponseEvent:
            text += "R(" + event.response.key() + '|' + event.data + ')';
            break;
        case ResponseReader::Event::ByeEvent:
            text += "BYE";
            break;
        case ResponseReader::Event::ProtocolError:
            text += "ERROR";
            break;
        }
    }
    return text;
}
}

// The wire format: one server line into a Response, the stream into lines and literals, and
// the bytes of the commands.
class ResponseTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parse_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("parsed");
        QTest::addColumn<Response::ResponseKind>("kind");
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QByteArray>("remainder");
        QTest::addColumn<uint>("literalSize");
        QTest::addColumn<Response::StatusResult>("status");

        QTest::newRow("capability pair") << QByteArray("\"SASL\" \"PLAIN LOGIN\"") << true << Response::QuotedPair << QByteArray("SASL") << QByteArray("PLAIN LOGIN")
                                         << QByteArray() << 0u << Response::Other;
        QTest::newRow("key only") << QByteArray("\"STARTTLS\"") << true << Response::QuotedPair << QByteArray("STARTTLS") << QByteArray() << QByteArray() << 0u
                                  << Response::Other;
        QTest::newRow("active listing entry") << QByteArray("\"my script\" ACTIVE") << true << Response::QuotedPair << QByteArray("my script") << QByteArray()
                                              << QByteArray("ACTIVE") << 0u << Response::Other;
        QTest::newRow("escaped quote and backslash") << QByteArray("\"a\\\"b\\\\c\"") << true << Response::QuotedPair << QByteArray("a\"b\\c") << QByteArray()
                                                     << QByteArray() << 0u << Response::Other;
        QTest::newRow("escape in the value") << QByteArray("\"K\" \"say \\\"x\\\"\"") << true << Response::QuotedPair << QByteArray("K") << QByteArray("say \"x\"")
                                             << QByteArray() << 0u << Response::Other;
        QTest::newRow("one double quote") << QByteArray("\"") << true << Response::QuotedPair << QByteArray("\"") << QByteArray() << QByteArray() << 0u
                                          << Response::Other;
        QTest::newRow("unterminated value") << QByteArray("\"K\" \"open") << true << Response::QuotedPair << QByteArray("K") << QByteArray("\"open") << QByteArray()
                                            << 0u << Response::Other;
        QTest::newRow("literal") << QByteArray("{123}") << true << Response::Literal << QByteArray() << QByteArray() << QByteArray() << 123u << Response::Other;
        QTest::newRow("non-synchronising literal") << QByteArray("{123+}") << true << Response::Literal << QByteArray() << QByteArray() << QByteArray() << 123u
                                                   << Response::Other;
        QTest::newRow("empty literal") << QByteArray("{0}") << true << Response::Literal << QByteArray() << QByteArray() << QByteArray() << 0u << Response::Other;
        QTest::newRow("letters in a literal") << QByteArray("{abc}") << false << Response::Literal << QByteArray() << QByteArray() << QByteArray() << 0u
                                              << Response::Other;
        QTest::newRow("literal over 32 bits") << QByteArray("{4294967296}") << false << Response::Literal << QByteArray() << QByteArray() << QByteArray() << 0u
                                              << Response::Other;
        QTest::newRow("largest literal") << QByteArray("{4294967295}") << true << Response::Literal << QByteArray() << QByteArray() << QByteArray() << 4294967295u
                                         << Response::Other;
        QTest::newRow("NO with a literal") << QByteArray("NO {15}") << true << Response::StatusLine << QByteArray("NO {15}") << QByteArray() << QByteArray() << 15u
                                           << Response::No;
        QTest::newRow("OK with text") << QByteArray("OK \"Logged in.\"") << true << Response::StatusLine << QByteArray("OK \"Logged in.\"") << QByteArray()
                                      << QByteArray() << 0u << Response::Ok;
        QTest::newRow("bare OK") << QByteArray("OK") << true << Response::StatusLine << QByteArray("OK") << QByteArray() << QByteArray() << 0u << Response::Ok;
        QTest::newRow("OKAY counts as OK") << QByteArray("OKAY") << true << Response::StatusLine << QByteArray("OKAY") << QByteArray() << QByteArray() << 0u
                                           << Response::Ok;
        QTest::newRow("single letter") << QByteArray("O") << true << Response::StatusLine << QByteArray("O") << QByteArray() << QByteArray() << 0u
                                       << Response::Other;
        QTest::newRow("BYE") << QByteArray("BYE \"Server shutting down.\"") << true << Response::StatusLine << QByteArray("BYE \"Server shutting down.\"")
                             << QByteArray() << QByteArray() << 0u << Response::Bye;
        // Only a brace group that ends the line announces a literal.
        QTest::newRow("braces inside quoted text") << QByteArray("NO (NONEXISTENT) \"Sieve script `a{5}' not found\"") << true << Response::StatusLine
                                                   << QByteArray("NO (NONEXISTENT) \"Sieve script `a{5}' not found\"") << QByteArray() << QByteArray() << 0u
                                                   << Response::No;
        QTest::newRow("announcement after quoted braces") << QByteArray("NO \"{3}\" {7}") << true << Response::StatusLine << QByteArray("NO \"{3}\" {7}")
                                                          << QByteArray() << QByteArray() << 7u << Response::No;
        // Read as no literal, its bytes would be taken for responses.
        QTest::newRow("status with a literal over 32 bits") << QByteArray("OK {4294967296}") << false << Response::StatusLine << QByteArray("OK {4294967296}")
                                                            << QByteArray() << QByteArray() << 0u << Response::Ok;
        QTest::newRow("status with unreadable size") << QByteArray("NO {12x}") << true << Response::StatusLine << QByteArray("NO {12x}") << QByteArray()
                                                     << QByteArray() << 0u << Response::No;
    }

    void parse()
    {
        QFETCH(QByteArray, line);
        QFETCH(bool, parsed);
        QFETCH(Response::ResponseKind, kind);
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, value);
        QFETCH(QByteArray, remainder);
        QFETCH(uint, literalSize);
        QFETCH(Response::StatusResult, status);
        Response response;
        // Whatever came before is reset.
        response.parse("\"OLD\" \"VALUE\" ");
        QCOMPARE(response.parse(line), parsed);
        QCOMPARE(response.kind(), kind);
        QCOMPARE(response.key(), key);
        QCOMPARE(response.value(), value);
        QCOMPARE(response.remainder(), remainder);
        QCOMPARE(response.literalSize(), literalSize);
        QCOMPARE(response.status(), status);
        QCOMPARE(response.isOk(), status == Response::Ok);
    }

    void defaultResponse()
    {
        const Response response;
        QCOMPARE(response.kind(), Response::Empty);
        QCOMPARE(response.literalSize(), 0u);
        QVERIFY(response.key().isEmpty() && response.value().isEmpty() && response.remainder().isEmpty());
        QCOMPARE(response.status(), Response::Other);
    }

    void parseLiteralSize_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("brace");
        QTest::addColumn<uint>("size");
        QTest::addColumn<bool>("ok");
        QTest::newRow("synchronising") << QByteArray("x {42}") << 2 << 42u << true;
        QTest::newRow("non-synchronising") << QByteArray("x {42+}") << 2 << 42u << true;
        QTest::newRow("to the end of the line") << QByteArray("{42") << 0 << 42u << true;
        QTest::newRow("empty") << QByteArray("{}") << 0 << 0u << false;
        QTest::newRow("sign") << QByteArray("{-1}") << 0 << 0u << false;
        QTest::newRow("blank") << QByteArray("{ 1}") << 0 << 0u << false;
        QTest::newRow("brace out of range") << QByteArray("{1}") << 7 << 0u << false;
    }

    void parseLiteralSize()
    {
        QFETCH(QByteArray, line);
        QFETCH(int, brace);
        QFETCH(uint, size);
        QFETCH(bool, ok);
        bool valid = !ok;
        QCOMPARE(Response::parseLiteralSize(line, brace, &valid), size);
        QCOMPARE(valid, ok);
    }

    void convertToCrLf_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("output");
        QTest::newRow("bare LF") << QByteArray("a\nb") << QByteArray("a\r\nb");
        QTest::newRow("CRLF stays") << QByteArray("a\r\nb") << QByteArray("a\r\nb");
        QTest::newRow("lone CR stays") << QByteArray("a\rb") << QByteArray("a\rb");
        QTest::newRow("trailing LF") << QByteArray("keep;\n") << QByteArray("keep;\r\n");
        QTest::newRow("leading LF") << QByteArray("\n\n") << QByteArray("\r\n\r\n");
        QTest::newRow("empty") << QByteArray() << QByteArray();
    }

    void convertToCrLf()
    {
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, output);
        QByteArray result("prefix");
        Response::convertToCrLf(input, result);
        QCOMPARE(result, QByteArray("prefix") + output);
    }

    void commandBytes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("quoted");
        QTest::newRow("plain") << QStringLiteral("vacation") << QByteArray("\"vacation\"");
        QTest::newRow("quote and backslash") << QStringLiteral("a\"b\\c") << QByteArray("\"a\\\"b\\\\c\"");
        QTest::newRow("printable ASCII with blanks") << QStringLiteral("my rules ~") << QByteArray("\"my rules ~\"");
        // Sent as literals: a server that refused such a quoted name would read the literal
        // behind it as commands.
        QTest::newRow("UTF-8") << QStringLiteral("für") << QByteArray("{4+}\r\nf\xc3\xbcr");
        QTest::newRow("emoji") << QString::fromUtf8("\xf0\x9f\x93\xac") << QByteArray("{4+}\r\n\xf0\x9f\x93\xac");
        QTest::newRow("tab") << QStringLiteral("a\tb") << QByteArray("{3+}\r\na\tb");
        QTest::newRow("DEL") << QStringLiteral("a\x7f") << QByteArray("{2+}\r\na\x7f");
        QTest::newRow("empty") << QString() << QByteArray("\"\"");
        QTest::newRow("line break goes as a literal") << QStringLiteral("a\nb") << QByteArray("{3+}\r\na\nb");
        QTest::newRow("NUL goes as a literal") << QString::fromLatin1("a\0b", 3) << QByteArray("{3+}\r\na\0b", 9);
    }

    void commandBytes()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, quoted);
        QCOMPARE(CommandLine::quoted(name), quoted);
    }

    void scriptText()
    {
        // Three bytes with one bare LF are announced as four.
        const QByteArray text = CommandLine::scriptText(QStringLiteral("a\nb"));
        QCOMPARE(text, QByteArray("a\r\nb"));
        QCOMPARE(CommandLine::literalAnnouncement(text.size()), QByteArray("{4+}"));
        QCOMPARE(CommandLine::scriptText(QStringLiteral("ä")), QByteArray("\xc3\xa4"));
    }

    void loggableUrlHasNoPassword()
    {
        const QUrl url(QStringLiteral("sieve://alice:s3cret@example.org:4190/script?x-mech=PLAIN"));
        const QString text = ZManageSieve::loggableUrl(url);
        QVERIFY(!text.contains(QStringLiteral("s3cret")));
        QVERIFY(text.contains(QStringLiteral("alice@example.org:4190/script")));
    }

    void reader_data()
    {
        QTest::addColumn<QList<QByteArray>>("chunks");
        QTest::addColumn<QByteArray>("events");
        QTest::newRow("lines") << QList<QByteArray>{"\"SIEVE\" \"fileinto\"\r\nOK\r\n"} << QByteArray("R(SIEVE|)R(OK|)");
        QTest::newRow("line split over reads") << QList<QByteArray>{"\"SIE", "VE\" \"x\"\r", "\nOK\r\n"} << QByteArray("R(SIEVE|)R(OK|)");
        QTest::newRow("empty lines skipped") << QList<QByteArray>{"\r\n\r\nOK\r\n"} << QByteArray("R(OK|)");
        QTest::newRow("literal then status") << QList<QByteArray>{"{5}\r\nkeep;\r\nOK \"Getscript completed.\"\r\n"}
                                             << QByteArray("R(|keep;)R(OK \"Getscript completed.\"|)");
        QTest::newRow("literal in single bytes") << QList<QByteArray>{"{5}\r\n", "k", "e", "e", "p", ";", "\r\nOK\r\n"} << QByteArray("R(|keep;)R(OK|)");
        QTest::newRow("literal holding line breaks") << QList<QByteArray>{"{6}\r\na\r\nb\r\n\r\nOK\r\n"} << QByteArray("R(|a\r\nb\r\n)R(OK|)");
        QTest::newRow("NO with a literal") << QList<QByteArray>{"NO {15}\r\nline 1: error\r\n\r\n"} << QByteArray("R(NO {15}|line 1: error\r\n)");
        QTest::newRow("braces in quoted text") << QList<QByteArray>{"NO \"no script a{5}\"\r\nOK\r\n"} << QByteArray("R(NO \"no script a{5}\"|)R(OK|)");
        QTest::newRow("BYE ends reading") << QList<QByteArray>{"BYE \"bye\"\r\nOK\r\n"} << QByteArray("BYE");
        QTest::newRow("unreadable literal size") << QList<QByteArray>{"{x}\r\nOK\r\n"} << QByteArray("R(|)ERROR");
        QTest::newRow("huge literal announcement") << QList<QByteArray>{"{4294967295}\r\n"} << QByteArray("ERROR");
        QTest::newRow("literal just over the bound") << QList<QByteArray>{"NO {33554433}\r\n"} << QByteArray("ERROR");
        QTest::newRow("endless line") << QList<QByteArray>{QByteArray(40000, 'a'), QByteArray(40000, 'b')} << QByteArray("ERROR");
        QTest::newRow("line at the bound") << QList<QByteArray>{QByteArray(ResponseReader::MaximumLineLength, 'O') + "\r\n"}
                                           << QByteArray("R(" + QByteArray(ResponseReader::MaximumLineLength, 'O') + "|)");
        QTest::newRow("status line announcing 2^32 bytes") << QList<QByteArray>{"NO {4294967296}\r\nOK\r\n"} << QByteArray("ERROR");
        QTest::newRow("OK announcing a 20-digit literal") << QList<QByteArray>{"OK {18446744073709551616+}\r\n", "OK\r\n"} << QByteArray("ERROR");
        QTest::newRow("line at the bound in small pieces") << pieces(QByteArray(ResponseReader::MaximumLineLength, 'O') + "\r\nOK\r\n", 7)
                                                           << QByteArray("R(" + QByteArray(ResponseReader::MaximumLineLength, 'O') + "|)R(OK|)");
        QTest::newRow("line over the bound in small pieces") << pieces(QByteArray(ResponseReader::MaximumLineLength + 2, 'O') + "\r\nOK\r\n", 7)
                                                             << QByteArray("ERROR");
        QTest::newRow("bare LF keeps its LF") << QList<QByteArray>{"OK\n"} << QByteArray("R(OK\n|)");
    }

    void reader()
    {
        QFETCH(QList<QByteArray>, chunks);
        QFETCH(QByteArray, events);
        ResponseReader reader;
        QList<ResponseReader::Event> all;
        for (const QByteArray &chunk : chunks) {
            all += reader.feed(chunk);
        }
        QCOMPARE(describe(all), events);
        QCOMPARE(reader.isStopped(), events.endsWith("ERROR") || events.endsWith("BYE"));
    }

    void readerStartsAfreshPerConnection()
    {
        ResponseReader reader;
        // The connection drops in the middle of a literal.
        QCOMPARE(describe(reader.feed("{100}\r\nabc")), QByteArray());
        reader.reset();
        QCOMPARE(describe(reader.feed("\"IMPLEMENTATION\" \"x\"\r\nOK\r\n")), QByteArray("R(IMPLEMENTATION|)R(OK|)"));
        // And after a stop.
        reader.feed("BYE\r\n");
        QVERIFY(reader.isStopped());
        QCOMPARE(describe(reader.feed("OK\r\n")), QByteArray());
        reader.reset();
        QCOMPARE(describe(reader.feed("OK\r\n")), QByteArray("R(OK|)"));
    }

    // A long line fed in small reads is searched for its end once, not again from its start on
    // every read.
    void readerScansEachByteOnce_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("pieceSize");
        const QByteArray longLine = QByteArray(ResponseReader::MaximumLineLength, 'O') + "\r\n";
        QTest::newRow("long line in bytes") << longLine << 1;
        QTest::newRow("long lines in small reads") << longLine + "\"SIEVE\" \"x\"\r\n" + longLine << 13;
        QTest::newRow("literal between lines") << "{8}\r\nkeep;\r\n\r\n" + longLine << 5;
    }

    void readerScansEachByteOnce()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, pieceSize);
        ResponseReader reader;
        for (const QByteArray &piece : pieces(bytes, pieceSize)) {
            reader.feed(piece);
        }
        QVERIFY(!reader.isStopped());
        QVERIFY2(reader.scannedBytes() <= bytes.size(), QByteArray::number(reader.scannedBytes()));
    }

    // The reader says what went wrong and leaves the wording to its caller.
    void readerNamesTheProblem_data()
    {
        QTest::addColumn<QList<QByteArray>>("chunks");
        QTest::addColumn<int>("problem");
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<qint64>("announcedSize");
        QTest::newRow("endless line") << QList<QByteArray>{QByteArray(40000, 'a'), QByteArray(40000, 'b')} << int(ResponseReader::Event::LineTooLong) << QByteArray()
                                      << qint64(0);
        QTest::newRow("line over the bound") << QList<QByteArray>{QByteArray(ResponseReader::MaximumLineLength + 2, 'a') + "\r\n"}
                                             << int(ResponseReader::Event::LineTooLong) << QByteArray() << qint64(0);
        QTest::newRow("literal over the bound") << QList<QByteArray>{"OK\r\n", "NO {33554433}\r\n"} << int(ResponseReader::Event::LiteralTooLarge)
                                                << QByteArray("NO {33554433}") << qint64(33554433);
        QTest::newRow("unreadable literal size") << QList<QByteArray>{"{x}\r\n"} << int(ResponseReader::Event::NotManageSieve) << QByteArray("{x}") << qint64(0);
        QTest::newRow("status line over 32 bits") << QList<QByteArray>{"NO {4294967296}\r\n"} << int(ResponseReader::Event::NotManageSieve)
                                                  << QByteArray("NO {4294967296}") << qint64(0);
    }

    void readerNamesTheProblem()
    {
        QFETCH(QList<QByteArray>, chunks);
        QFETCH(int, problem);
        QFETCH(QByteArray, line);
        QFETCH(qint64, announcedSize);
        ResponseReader reader;
        QList<ResponseReader::Event> events;
        for (const QByteArray &chunk : chunks) {
            events += reader.feed(chunk);
        }
        QVERIFY(!events.isEmpty());
        const ResponseReader::Event &last = events.constLast();
        QCOMPARE(last.type, ResponseReader::Event::ProtocolError);
        QCOMPARE(int(last.problem), problem);
        QCOMPARE(last.data, line);
        QCOMPARE(last.announcedSize, announcedSize);
        QVERIFY(reader.isStopped());
    }

    void readerKeepsTheAnnouncingLine()
    {
        ResponseReader reader;
        const QList<ResponseReader::Event> events = reader.feed("NO {3}\r\nbad\r\n");
        QCOMPARE(events.size(), 1);
        QCOMPARE(events.constFirst().response.status(), Response::No);
        QCOMPARE(events.constFirst().response.literalSize(), 3u);
        QCOMPARE(events.constFirst().data, QByteArray("bad"));
    }
};

ZSIEVE_TEST_MAIN(ResponseTest)

#include "tst_response.moc"
