#include "ztestmain.h"

#include <mailaddress.h>
#include <mailbox.h>

using namespace Qt::Literals::StringLiterals;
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

        QTest::newRow("bare address") << u"alice@example.com"_s << QString() << u"alice"_s << u"example.com"_s;
        QTest::newRow("blanks around") << u"  alice@example.com \t"_s << QString() << u"alice"_s << u"example.com"_s;
        QTest::newRow("display name") << u"Alice Liddell <alice@example.com>"_s << u"Alice Liddell"_s << u"alice"_s << u"example.com"_s;
        QTest::newRow("quoted display name with a comma") << u"\"Doe, John\" <john@example.com>"_s << u"Doe, John"_s << u"john"_s << u"example.com"_s;
        QTest::newRow("angle brackets only") << u"<bob@example.org>"_s << QString() << u"bob"_s << u"example.org"_s;
        QTest::newRow("comment as name") << u"john@example.com (John Doe)"_s << u"John Doe"_s << u"john"_s << u"example.com"_s;
        QTest::newRow("comment inside the address") << u"john.(middle)doe@example.com"_s << QString() << u"john.doe"_s << u"example.com"_s;
        QTest::newRow("comment before the address") << u"(work) bob@example.org"_s << QString() << u"bob"_s << u"example.org"_s;
        QTest::newRow("quoted local part with a blank") << u"\"john doe\"@example.com"_s << QString() << u"john doe"_s << u"example.com"_s;
        QTest::newRow("quoted local part with escapes") << u"\"a\\\"b\\\\c\"@example.com"_s << QString() << u"a\"b\\c"_s << u"example.com"_s;
        QTest::newRow("quoted local part with @") << u"Odd <\"a@b\"@example.com>"_s << u"Odd"_s << u"a@b"_s << u"example.com"_s;
        QTest::newRow("needless quotes") << u"\"john\"@example.com"_s << QString() << u"john"_s << u"example.com"_s;
        QTest::newRow("non-ASCII name and domain") << u"Zoë <zoe@exämple.org>"_s << u"Zoë"_s << u"zoe"_s << u"exämple.org"_s;
        QTest::newRow("encoded word in the name") << u"=?utf-8?q?Z=C3=B6e?= <z@example.org>"_s << u"Zöe"_s << u"z"_s << u"example.org"_s;
        QTest::newRow("domain literal") << u"a@[127.0.0.1]"_s << QString() << u"a"_s << u"[127.0.0.1]"_s;
        QTest::newRow("no domain") << u"postmaster"_s << QString() << u"postmaster"_s << QString();
        QTest::newRow("first of a list") << u"a@example.org, b@example.org"_s << QString() << u"a"_s << u"example.org"_s;
        QTest::newRow("first member of a group") << u"Team: a@example.org, b@example.org;"_s << QString() << u"a"_s << u"example.org"_s;
        QTest::newRow("empty") << QString() << QString() << QString() << QString();
        QTest::newRow("blank in an unquoted local part") << u"a b@example.org"_s << QString() << QString() << QString();
        QTest::newRow("nothing before @") << u"@example.org"_s << QString() << QString() << QString();
        QTest::newRow("double dot") << u"a..b@example.org"_s << QString() << QString() << QString();
        QTest::newRow("unclosed comment") << u"a@example.org (x"_s << QString() << QString() << QString();
    }

    void fromUnicodeString()
    {
        QFETCH(QString, text);
        QFETCH(QString, name);
        QFETCH(QString, localPart);
        QFETCH(QString, domain);
        Mailbox mailbox;
        mailbox.fromUnicodeString(u"Earlier <earlier@example.net>"_s);
        mailbox.fromUnicodeString(text);
        QCOMPARE(mailbox.name(), name);
        QCOMPARE(mailbox.addrSpec().localPart, localPart);
        QCOMPARE(mailbox.addrSpec().domain, domain);
        QCOMPARE(mailbox.hasAddress(), !localPart.isEmpty() || !domain.isEmpty());
    }

    void asString_data()
    {
        QTest::addColumn<QString>("localPart");
        QTest::addColumn<QString>("domain");
        QTest::addColumn<QString>("text");

        QTest::newRow("dot-atom") << u"john.doe"_s << u"example.com"_s << u"john.doe@example.com"_s;
        QTest::newRow("atext specials") << u"a+b!#$%&'*/=?^_`{|}~-c"_s << u"example.com"_s << u"a+b!#$%&'*/=?^_`{|}~-c@example.com"_s;
        QTest::newRow("non-ASCII local part") << u"zoë"_s << u"example.org"_s << u"zoë@example.org"_s;
        QTest::newRow("blank") << u"john doe"_s << u"example.com"_s << u"\"john doe\"@example.com"_s;
        QTest::newRow("double dot") << u"a..b"_s << u"example.com"_s << u"\"a..b\"@example.com"_s;
        QTest::newRow("leading dot") << u".a"_s << u"example.com"_s << u"\".a\"@example.com"_s;
        QTest::newRow("at sign") << u"a@b"_s << u"example.com"_s << u"\"a@b\"@example.com"_s;
        QTest::newRow("quote and backslash escaped") << u"a\"b\\c"_s << u"example.com"_s << u"\"a\\\"b\\\\c\"@example.com"_s;
        QTest::newRow("empty local part") << QString() << u"example.com"_s << u"\"\"@example.com"_s;
        QTest::newRow("no domain") << u"postmaster"_s << QString() << u"postmaster"_s;
        QTest::newRow("empty") << QString() << QString() << QString();
    }

    void asString()
    {
        QFETCH(QString, localPart);
        QFETCH(QString, domain);
        QFETCH(QString, text);
        const AddrSpec spec{localPart, domain};
        QCOMPARE(spec.asString(), text);
        QCOMPARE(spec.isEmpty(), text.isEmpty());
        // What is written reads back as the same address.
        if (!spec.isEmpty()) {
            Mailbox mailbox;
            mailbox.fromUnicodeString(text);
            QCOMPARE(mailbox.addrSpec(), spec);
        }
    }
};

ZSIEVE_TEST_MAIN(MailboxTest)

#include "tst_mailbox.moc"
