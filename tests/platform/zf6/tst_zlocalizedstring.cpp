/*
 * Checks the translation layer in three steps: filling placeholders alone, the i18n calls without
 * a catalogue, and the same calls with one. For the last, a small catalogue is written as text,
 * compiled with msgfmt and bound to the library's domain. Environment and locale are process-wide,
 * so the order of setting them, binding and looking up matters there.
 */
#include "zlocalizedstring.h"
#include "zskip.h"
#include "ztestmain.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <clocale>

class ZLocalizedStringTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void substitute_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("expected");

        QTest::newRow("in order") << QStringLiteral("%1 and %2") << QStringList{QStringLiteral("a"), QStringLiteral("b")} << QStringLiteral("a and b");
        QTest::newRow("reordered") << QStringLiteral("%2 before %1") << QStringList{QStringLiteral("a"), QStringLiteral("b")} << QStringLiteral("b before a");
        QTest::newRow("repeated") << QStringLiteral("%1%1") << QStringList{QStringLiteral("x")} << QStringLiteral("xx");
        // There are two arguments and no third, so %3 stays visible in the result and is not
        // replaced by nothing.
        QTest::newRow("missing argument stays") << QStringLiteral("%1 %3") << QStringList{QStringLiteral("a"), QStringLiteral("b")} << QStringLiteral("a %3");
        // An argument that itself holds a placeholder is never filled again.
        QTest::newRow("argument with placeholder") << QStringLiteral("%1 %2") << QStringList{QStringLiteral("%2"), QStringLiteral("b")} << QStringLiteral("%2 b");
        QTest::newRow("percent sign") << QStringLiteral("100% of %1") << QStringList{QStringLiteral("it")} << QStringLiteral("100% of it");
        QTest::newRow("trailing percent") << QStringLiteral("%1%") << QStringList{QStringLiteral("5")} << QStringLiteral("5%");
        QTest::newRow("zero is no placeholder") << QStringLiteral("%0%1") << QStringList{QStringLiteral("a")} << QStringLiteral("%0a");
        // The tenth argument is meant. Taken as %1 followed by a 0, the first part would come out
        // as "10" and not "ten".
        QTest::newRow("two digits") << QStringLiteral("%10|%1")
                                    << QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
                                                   QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("ten")}
                                    << QStringLiteral("ten|1");
        // The whole run of digits stays as it is; it is not cut down to %1 with "234" behind it.
        QTest::newRow("long digit run") << QStringLiteral("%1234") << QStringList{QStringLiteral("a")} << QStringLiteral("%1234");
        QTest::newRow("no arguments") << QStringLiteral("%1 stays") << QStringList{} << QStringLiteral("%1 stays");
    }

    void substitute()
    {
        QFETCH(QString, pattern);
        QFETCH(QStringList, arguments);
        QFETCH(QString, expected);
        QCOMPARE(ZLocalizedString::substitute(pattern, arguments), expected);
    }

    void argumentKinds()
    {
        // The char has to come out as the letter c, not as its number 99.
        QCOMPARE(i18n("%1 %2 %3 %4", QStringLiteral("s"), 42, 'c', -7), QStringLiteral("s 42 c -7"));
        QCOMPARE(i18n("%1", QChar(u'ä')), QStringLiteral("ä"));
        QCOMPARE(i18n("%1", "utf-8 ä"), QStringLiteral("utf-8 ä"));
        // quint16 also converts to QChar, so this makes sure that a port is written as digits.
        QCOMPARE(i18n("port %1", quint16(4190)), QStringLiteral("port 4190"));
        QCOMPARE(i18nc("@info", "Plain"), QStringLiteral("Plain"));
        // The zi18nc form puts off the lookup: subs() adds arguments one by one and toString()
        // gives the finished text.
        QCOMPARE(zi18nc("@title", "Later %1").subs(1).toString(), QStringLiteral("Later 1"));
        QVERIFY(ZLocalizedString().isEmpty());
    }

    // Without a catalogue the source texts come back, the plural form chosen by the count.
    void untranslatedPlurals()
    {
        QCOMPARE(i18np("one script", "%1 scripts", 1), QStringLiteral("one script"));
        QCOMPARE(i18np("one script", "%1 scripts", 3), QStringLiteral("3 scripts"));
        // The count is always %1, so further arguments begin at %2.
        QCOMPARE(i18ncp("@info", "one script on %2", "%1 scripts on %2", 2, QStringLiteral("srv")), QStringLiteral("2 scripts on srv"));
        // The singular text leaves out %1, and %2 must still get "srv" and not move up.
        QCOMPARE(i18ncp("@info", "one script on %2", "%1 scripts on %2", 1, QStringLiteral("srv")), QStringLiteral("one script on srv"));
    }

    // The texts really go through gettext in the library's domain, contexts and plural rules included.
    void translatesThroughACatalogue()
    {
        const QString msgfmt = QStandardPaths::findExecutable(QStringLiteral("msgfmt"));
        // Without msgfmt there is no way to compile the catalogue that the rest of the test needs.
        if (msgfmt.isEmpty()) {
            ZSIEVE_SKIP(QStringLiteral("msgfmt is not installed (package gettext)"));
        }
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString po = dir.filePath(QStringLiteral("test.po"));
        QFile file(po);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The entry with the empty msgid is the header, which gives the charset and the plural
        // rule: n = 1 picks msgstr[0], any other count msgstr[1]. In the raw string each \n stays
        // as two characters, as the PO format wants it.
        file.write(R"(msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\n"
"Plural-Forms: nplurals=2; plural=(n != 1);\n"

msgid "Cancel"
msgstr "Abbrechen"

msgctxt "@title:window"
msgid "Cancel"
msgstr "Abbruch-Fenster"

msgid "Server %1 on port %2"
msgstr "Port %2 auf Server %1"

msgid "one script"
msgid_plural "%1 scripts"
msgstr[0] "ein Skript"
msgstr[1] "%1 Skripte"

msgctxt "@info"
msgid "one rule"
msgid_plural "%1 rules"
msgstr[0] "eine Regel"
msgstr[1] "%1 Regeln"
)");
        // Flushes the text to disk before msgfmt, a separate process, reads it.
        file.close();
        // gettext looks for language/LC_MESSAGES/domain.mo below the bound directory, so "xx" must
        // match LANGUAGE below and the file name the domain.
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("xx/LC_MESSAGES"))));
        QCOMPARE(QProcess::execute(msgfmt, {QStringLiteral("-o"), dir.filePath(QStringLiteral("xx/LC_MESSAGES/libzsieve6.mo")), po}), 0);

        qputenv("LANGUAGE", "xx");
        // In the plain "C" locale gettext ignores LANGUAGE, as the end of this test shows, so
        // another locale has to be active.
        QVERIFY(std::setlocale(LC_ALL, "C.UTF-8"));
        ZLocalizedString::bindDomainDirectory("libzsieve6", dir.path());

        QCOMPARE(i18n("Cancel"), QStringLiteral("Abbrechen"));
        QCOMPARE(i18nc("@title:window", "Cancel"), QStringLiteral("Abbruch-Fenster"));
        // This context has no entry. The source text comes back, not the translation of "Cancel"
        // without a context.
        QCOMPARE(i18nc("@action:button", "Cancel"), QStringLiteral("Cancel"));
        // The translation swaps the placeholders, while the arguments keep the order of the call.
        QCOMPARE(i18n("Server %1 on port %2", QStringLiteral("imap"), 4190), QStringLiteral("Port 4190 auf Server imap"));
        QCOMPARE(i18np("one script", "%1 scripts", 1), QStringLiteral("ein Skript"));
        QCOMPARE(i18np("one script", "%1 scripts", 4), QStringLiteral("4 Skripte"));
        QCOMPARE(i18ncp("@info", "one rule", "%1 rules", 1), QStringLiteral("eine Regel"));
        // Zero is not 1, so the rule picks msgstr[1] and gives "0 Regeln".
        QCOMPARE(i18ncp("@info", "one rule", "%1 rules", 0), QStringLiteral("0 Regeln"));
        QCOMPARE(i18n("Not in the catalogue"), QStringLiteral("Not in the catalogue"));

        // A caller's own buffer that later holds another text gets that text's translation.
        char buffer[16];
        qstrcpy(buffer, "Cancel");
        QCOMPARE(i18n(buffer), QStringLiteral("Abbrechen"));
        // The address is the same as before, so a lookup remembered by pointer alone would still
        // answer "Abbrechen".
        qstrcpy(buffer, "Other text");
        QCOMPARE(i18n(buffer), QStringLiteral("Other text"));

        // Translations already looked up follow a change of locale, either way.
        std::setlocale(LC_ALL, "C");
        QCOMPARE(i18n("Cancel"), QStringLiteral("Cancel"));
        QCOMPARE(i18nc("@title:window", "Cancel"), QStringLiteral("Cancel"));
        QVERIFY(std::setlocale(LC_ALL, "C.UTF-8"));
        QCOMPARE(i18n("Cancel"), QStringLiteral("Abbrechen"));
        QCOMPARE(i18nc("@title:window", "Cancel"), QStringLiteral("Abbruch-Fenster"));

        // The environment outlives this test, so the variable is taken out again.
        qunsetenv("LANGUAGE");
    }
};

ZSIEVE_TEST_MAIN(ZLocalizedStringTest)

#include "tst_zlocalizedstring.moc"
