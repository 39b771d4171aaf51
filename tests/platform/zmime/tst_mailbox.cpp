/*
 * Checks the reading of a mail address from Unicode text into a Mailbox and the writing of an
 * AddrSpec back to text. The reading rows give a text and the name, local part and domain it must
 * yield; text that is no address must yield three empty strings. The writing rows go the other way
 * and settle when a local part needs quotes. The second test joins both directions by reading its
 * own output back.
 */
#include "ztestmain.h"

#include <mailaddress.h>
#include <mailbox.h>

using ZMime::Types::AddrSpec;
using ZMime::Types::Mailbox;

class MailboxTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fromUnicodeString_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("localPart");
        QTest::addColumn<QString>("domain");

        QTest::newRow("bare address") << QStringLiteral("alice@example.com") << QString() << QStringLiteral("alice") << QStringLiteral("example.com");
        QTest::newRow("blanks around") << QStringLiteral("  alice@example.com \t") << QString() << QStringLiteral("alice") << QStringLiteral("example.com");
        QTest::newRow("display name") << QStringLiteral("Alice Liddell <alice@example.com>") << QStringLiteral("Alice Liddell") << QStringLiteral("alice") << QStringLiteral("example.com");
        // The quotes keep the comma from ending the address as it does in a list; they are not
        // part of the name.
        QTest::newRow("quoted display name with a comma") << QStringLiteral("\"Doe, John\" <john@example.com>") << QStringLiteral("Doe, John") << QStringLiteral("john") << QStringLiteral("example.com");
        QTest::newRow("angle brackets only") << QStringLiteral("<bob@example.org>") << QString() << QStringLiteral("bob") << QStringLiteral("example.org");
        // With no display name, the comment behind the address serves as the name. The next two
        // rows show that a comment inside or before the address is dropped instead.
        QTest::newRow("comment as name") << QStringLiteral("john@example.com (John Doe)") << QStringLiteral("John Doe") << QStringLiteral("john") << QStringLiteral("example.com");
        QTest::newRow("comment inside the address") << QStringLiteral("john.(middle)doe@example.com") << QString() << QStringLiteral("john.doe") << QStringLiteral("example.com");
        QTest::newRow("comment before the address") << QStringLiteral("(work) bob@example.org") << QString() << QStringLiteral("bob") << QStringLiteral("example.org");
        QTest::newRow("quoted local part with a blank") << QStringLiteral("\"john doe\"@example.com") << QString() << QStringLiteral("john doe") << QStringLiteral("example.com");
        // Without the C++ escapes the text is "a\"b\\c"@example.com; each backslash pair gives one
        // character, so the local part is a"b\c, five characters long.
        QTest::newRow("quoted local part with escapes") << QStringLiteral("\"a\\\"b\\\\c\"@example.com") << QString() << QStringLiteral("a\"b\\c") << QStringLiteral("example.com");
        // The split into local part and domain is at the "@" outside the quotes.
        QTest::newRow("quoted local part with @") << QStringLiteral("Odd <\"a@b\"@example.com>") << QStringLiteral("Odd") << QStringLiteral("a@b") << QStringLiteral("example.com");
        QTest::newRow("needless quotes") << QStringLiteral("\"john\"@example.com") << QString() << QStringLiteral("john") << QStringLiteral("example.com");
        QTest::newRow("non-ASCII name and domain") << QStringLiteral("Zoë <zoe@exämple.org>") << QStringLiteral("Zoë") << QStringLiteral("zoe") << QStringLiteral("exämple.org");
        // The encoded word is decoded although the input is already Unicode text: =C3=B6 are the
        // two UTF-8 bytes of "ö".
        QTest::newRow("encoded word in the name") << QStringLiteral("=?utf-8?q?Z=C3=B6e?= <z@example.org>") << QStringLiteral("Zöe") << QStringLiteral("z") << QStringLiteral("example.org");
        QTest::newRow("domain literal") << QStringLiteral("a@[127.0.0.1]") << QString() << QStringLiteral("a") << QStringLiteral("[127.0.0.1]");
        // A lone word is taken as a local part, so the mailbox has an address although its domain
        // is empty.
        QTest::newRow("no domain") << QStringLiteral("postmaster") << QString() << QStringLiteral("postmaster") << QString();
        // Reading stops after one address; what follows the comma is ignored rather than refused.
        // The next row expects the same inside a group, whose name does not become the mailbox's
        // name.
        QTest::newRow("first of a list") << QStringLiteral("a@example.org, b@example.org") << QString() << QStringLiteral("a") << QStringLiteral("example.org");
        QTest::newRow("first member of a group") << QStringLiteral("Team: a@example.org, b@example.org;") << QString() << QStringLiteral("a") << QStringLiteral("example.org");
        // From here on nothing may be set: an empty text and a malformed one both leave an empty
        // mailbox, with no half-read parts.
        QTest::newRow("empty") << QString() << QString() << QString() << QString();
        QTest::newRow("blank in an unquoted local part") << QStringLiteral("a b@example.org") << QString() << QString() << QString();
        QTest::newRow("nothing before @") << QStringLiteral("@example.org") << QString() << QString() << QString();
        QTest::newRow("double dot") << QStringLiteral("a..b@example.org") << QString() << QString() << QString();
        // The address itself is complete here, yet the open comment behind it makes the whole text
        // fail.
        QTest::newRow("unclosed comment") << QStringLiteral("a@example.org (x") << QString() << QString() << QString();
    }

    void fromUnicodeString()
    {
        QFETCH(QString, text);
        QFETCH(QString, name);
        QFETCH(QString, localPart);
        QFETCH(QString, domain);
        Mailbox mailbox;
        // Fills the mailbox first, so that a part left over from an earlier call shows up, above
        // all in the rows that expect empty strings.
        mailbox.fromUnicodeString(QStringLiteral("Earlier <earlier@example.net>"));
        mailbox.fromUnicodeString(text);
        QCOMPARE(mailbox.name(), name);
        QCOMPARE(mailbox.addrSpec().localPart, localPart);
        QCOMPARE(mailbox.addrSpec().domain, domain);
        // One part is enough for an address: "postmaster" counts, and the rows with three empty
        // strings do not.
        QCOMPARE(mailbox.hasAddress(), !localPart.isEmpty() || !domain.isEmpty());
    }

    void asString_data()
    {
        QTest::addColumn<QString>("localPart");
        QTest::addColumn<QString>("domain");
        QTest::addColumn<QString>("text");

        QTest::newRow("dot-atom") << QStringLiteral("john.doe") << QStringLiteral("example.com") << QStringLiteral("john.doe@example.com");
        // These characters are all allowed in an unquoted local part, so no quotes may be added.
        QTest::newRow("atext specials") << QStringLiteral("a+b!#$%&'*/=?^_`{|}~-c") << QStringLiteral("example.com") << QStringLiteral("a+b!#$%&'*/=?^_`{|}~-c@example.com");
        QTest::newRow("non-ASCII local part") << QStringLiteral("zoë") << QStringLiteral("example.org") << QStringLiteral("zoë@example.org");
        QTest::newRow("blank") << QStringLiteral("john doe") << QStringLiteral("example.com") << QStringLiteral("\"john doe\"@example.com");
        // A dot may stand unquoted only between other characters; two in a row, or one at the
        // start as in the next row, force quotes.
        QTest::newRow("double dot") << QStringLiteral("a..b") << QStringLiteral("example.com") << QStringLiteral("\"a..b\"@example.com");
        QTest::newRow("leading dot") << QStringLiteral(".a") << QStringLiteral("example.com") << QStringLiteral("\".a\"@example.com");
        QTest::newRow("at sign") << QStringLiteral("a@b") << QStringLiteral("example.com") << QStringLiteral("\"a@b\"@example.com");
        // Quote and backslash each get a backslash in front: a"b\c is written as "a\"b\\c".
        QTest::newRow("quote and backslash escaped") << QStringLiteral("a\"b\\c") << QStringLiteral("example.com") << QStringLiteral("\"a\\\"b\\\\c\"@example.com");
        // An empty local part beside a domain is written as a pair of quotes, since "@example.com"
        // alone would not read back as an address.
        QTest::newRow("empty local part") << QString() << QStringLiteral("example.com") << QStringLiteral("\"\"@example.com");
        QTest::newRow("no domain") << QStringLiteral("postmaster") << QString() << QStringLiteral("postmaster");
        QTest::newRow("empty") << QString() << QString() << QString();
    }

    void asString()
    {
        QFETCH(QString, localPart);
        QFETCH(QString, domain);
        QFETCH(QString, text);
        const AddrSpec spec{localPart, domain};
        QCOMPARE(spec.asString(), text);
        // Holds for the empty local part too: its domain makes the spec non-empty, and so is its
        // text.
        QCOMPARE(spec.isEmpty(), text.isEmpty());
        // What is written reads back as the same address.
        if (!spec.isEmpty()) {
            Mailbox mailbox;
            mailbox.fromUnicodeString(text);
            // Compares the parts, not the text, so the quotes and escapes added by asString() must
            // be gone again after reading.
            QCOMPARE(mailbox.addrSpec(), spec);
        }
    }
};

ZSIEVE_TEST_MAIN(MailboxTest)

#include "tst_mailbox.moc"
