#include "pagetestsupport.h"
#include "parsingutil.h"
#include "ruletestsupport.h"
#include "sievescriptblockwidget.h"
#include "sievescriptlistbox.h"
#include "sievescriptpage.h"
#include "zmodalanswerer.h"
#include "zmessagebox.h"
#include "ztestmain.h"

#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace ZSieveUi;

namespace
{
const QStringList kServer{u"fileinto"_s, u"body"_s, u"imap4flags"_s, u"variables"_s, u"foreverypart"_s, u"include"_s, u"mime"_s, u"envelope"_s,
                          u"subaddress"_s, u"copy"_s};

// The list box with a stand-in for the graphical page's stack: pages live under holder.
struct Rules {
    explicit Rules(const QStringList &capabilities = kServer)
        : graphical(capabilities)
        , box(u"Rules"_s)
    {
        box.setSieveEditorGraphicalModeWidget(&graphical);
        QObject::connect(&box, &SieveScriptListBox::addNewPage, &holder, [this](SieveScriptPage *page) {
            page->setParent(&holder);
        });
        QObject::connect(&box, &SieveScriptListBox::removePage, &holder, [](QWidget *page) {
            delete page;
        });
    }

    // Parses text and loads it; the loader's reports come back.
    QString load(const QString &text)
    {
        bool parsed = false;
        const QString xml = ZSieveCore::ParsingUtil::parseScript(text, parsed);
        if (!parsed) {
            return u"the parser refused the script\n"_s;
        }
        QString error;
        box.loadScript(xml, error);
        return error;
    }

    // The whole script as the graphical page writes it: require lines, then the rules.
    QString compose()
    {
        QStringList requireLines;
        const QString rules = box.composeRules(requireLines);
        return requireLines.isEmpty() ? rules : requireLines.join(u'\n') + u'\n' + rules;
    }

    QListWidget *list() const
    {
        return box.findChild<QListWidget *>(u"mSieveListScript"_s);
    }

    QStringList names() const
    {
        QStringList result;
        for (int i = 0; i < list()->count(); ++i) {
            result << list()->item(i)->text();
        }
        return result;
    }

    ZSieveTest::TestGraphicalModeWidget graphical;
    QWidget holder;
    SieveScriptListBox box;
};
}

class SieveScriptListBoxTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Text to rules and back: the composed text is pinned, compiles, and loads again into the
    // same rules and the same text.
    void goldenRoundTrip_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("names, descriptions, comments of actions")
            << u"require [\"fileinto\"];\n# rule:[Lists]\n#Mail from the lists\n#and their digests\n"
               "if anyof (header :contains \"list-id\" \"dev\", size :over 100K) {\n    # file it\n    fileinto \"Lists\";\n    stop;\n}\n"
               "if header :is \"subject\" \"x\" { discard; }\n"_s
            << u"require \"fileinto\";\n# rule:[Lists]\n#Mail from the lists\n#and their digests\n"
               "if anyof (header :contains \"list-id\" \"dev\"\n, size :over 100K\n)\n{\n    # file it\n    fileinto \"Lists\";\n    stop;\n} \n\n"
               "# rule:[Script part 0]\nif header :is \"subject\" \"x\"\n{\n    discard;\n} \n"_s
            << QStringList{u"Lists"_s, u"Script part 0"_s};
        QTest::newRow("elsif and else chain, then a rule of actions")
            << u"if size :over 100K { discard; } elsif size :under 1K { stop; } else { discard; }\n# top-level actions\ndiscard;\nstop;\n"_s
            << u"# rule:[Script part 0]\nif size :over 100K\n{\n    discard;\n} elsif size :under 1K\n{\n    stop;\n} else {\n    discard;\n} \n\n"
               "# rule:[Script part 1]\n# top-level actions\ndiscard;\nstop;\n\n"_s
            << QStringList{u"Script part 0"_s, u"Script part 1"_s};
        QTest::newRow("comments between top-level actions stay with the actions")
            << u"discard;\n/* then */\nstop;\n"_s << u"# rule:[Script part 0]\ndiscard;\n# then \nstop;\n\n"_s << QStringList{u"Script part 0"_s};
        QTest::newRow("a comment behind a top-level action stays in its rule")
            << u"discard; # gone\nif size :over 1K { stop; }\n"_s
            << u"# rule:[Script part 0]\n# gone\ndiscard;\n\n\n# rule:[Script part 1]\nif size :over 1K\n{\n    stop;\n} \n"_s
            << QStringList{u"Script part 0"_s, u"Script part 1"_s};
        QTest::newRow("includes and globals share the next if's rule")
            << u"require [\"include\", \"variables\"];\ninclude :personal \"common\";\nglobal \"folder\";\nset \"folder\" \"INBOX\";\n"
               "if header :is \"subject\" \"${folder}\" { stop; }\n"_s
            << u"require \"include\";\nrequire \"variables\";\n# rule:[Script part 0]\ninclude :personal \"common\";\nglobal \"folder\";\n"
               "set \"folder\" \"INBOX\";\nif header :is \"subject\" \"${folder}\"\n{\n    stop;\n} \n"_s
            << QStringList{u"Script part 0"_s};
        QTest::newRow("comments of conditions, an empty line in a description")
            << u"require \"fileinto\";\n# rule:[Boss]\n#first\n\n#third\nif anyof (# from the boss\n    address :is \"from\" \"boss@example.com\",\n"
               "    # or urgent\n    header :contains \"subject\" \"urgent\") {\n    fileinto \"Boss\";\n}\n"_s
            << u"require \"subaddress\";\nrequire \"fileinto\";\n# rule:[Boss]\n#first\n\n#third\nif anyof (address :all :is \"from\" \"boss@example.com\" # from the boss\n"
               ", header :contains \"subject\" \"urgent\" # or urgent\n)\n{\n    fileinto \"Boss\";\n} \n"_s
            << QStringList{u"Boss"_s};
        QTest::newRow("an elsif and else chain nested in foreverypart")
            << u"require [\"foreverypart\", \"fileinto\"];\n# rule:[Parts]\nforeverypart {\n  if size :over 1M { fileinto \"Big\"; }\n"
               "  elsif size :under 1K { fileinto \"Small\"; }\n  else { stop; }\n}\n"_s
            << u"require \"foreverypart\";\nrequire \"fileinto\";\n# rule:[Parts]\nforeverypart {\n    if size :over 1M\n    {\n        fileinto \"Big\";\n    } "
               "elsif size :under 1K\n    {\n        fileinto \"Small\";\n    } else {\n        stop;\n    } \n}\n\n"_s
            << QStringList{u"Parts"_s};
        QTest::newRow("foreverypart around a block, named by SCRIPTNAME")
            << u"require [\"foreverypart\", \"fileinto\"];\n# SCRIPTNAME: Parts\nforeverypart {\n  if size :over 1M {\n    fileinto \"Big\";\n  }\n}\n"_s
            << u"require \"foreverypart\";\nrequire \"fileinto\";\n# rule:[ Parts]\nforeverypart {\n    if size :over 1M\n    {\n        fileinto \"Big\";\n    } \n}\n\n"_s
            << QStringList{u" Parts"_s};
        QTest::newRow("an include after an action keeps its place")
            << u"require [\"include\", \"fileinto\"];\nfileinto \"A\";\ninclude \"common\";\n"_s
            << u"require \"fileinto\";\nrequire \"include\";\n# rule:[Script part 0]\nfileinto \"A\";\n\n\n# rule:[Script part 1]\ninclude :personal \"common\";\n\n"_s
            << QStringList{u"Script part 0"_s, u"Script part 1"_s};
        QTest::newRow("a loop is a rule of its own, between the rules around it")
            << u"require [\"foreverypart\", \"fileinto\"];\nif size :over 1M { fileinto \"Big\"; }\n# the parts\nforeverypart { if size :over 1K { stop; } }\ndiscard;\n"_s
            << u"require \"fileinto\";\nrequire \"foreverypart\";\n# rule:[Script part 0]\nif size :over 1M\n{\n    fileinto \"Big\";\n} \n\n"
               "# rule:[Script part 1]\n# the parts\nforeverypart {\n    if size :over 1K\n    {\n        stop;\n    } \n}\n\n\n"
               "# rule:[Script part 2]\ndiscard;\n\n"_s
            << QStringList{u"Script part 0"_s, u"Script part 1"_s, u"Script part 2"_s};
    }

    void goldenRoundTrip()
    {
        QFETCH(QString, script);
        QFETCH(QString, expected);
        QFETCH(QStringList, names);
        Rules rules;
        QCOMPARE(rules.load(script), QString());
        QCOMPARE(rules.names(), names);
        const QString composed = rules.compose();
        QCOMPARE(composed, expected);
        ZSIEVE_VERIFY_SCRIPT_COMPILES(composed, QStringList{u"common"_s});

        Rules again;
        QCOMPARE(again.load(composed), QString());
        QCOMPARE(again.names(), names);
        QCOMPARE(again.compose(), expected);
    }

    void descriptionLines()
    {
        Rules rules;
        QCOMPARE(rules.load(u"discard;"_s), QString());
        auto *item = static_cast<SieveScriptListItem *>(rules.list()->item(0));
        item->setDescription(u"first\n\nthird"_s);
        QCOMPARE(rules.compose(), u"# rule:[Script part 0]\n#first\n\n#third\ndiscard;\n\n"_s);
        item->setDescription(u"  \n "_s);
        QCOMPARE(rules.compose(), u"# rule:[Script part 0]\ndiscard;\n\n"_s);
    }

    // Whatever the rules cannot hold is named in the error text, so the script never counts
    // as fully loaded.
    void reportsWhatItLeavesOut_data()
    {
        QTest::addColumn<QStringList>("capabilities");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("error");
        QTest::newRow("foreverypart unsupported")
            << QStringList{u"fileinto"_s} << u"require \"foreverypart\";\nforeverypart { discard; }"_s
            << u"forEveryPart is not supported by your server\n"_s;
        QTest::newRow("include unsupported") << QStringList{u"fileinto"_s} << u"require \"include\";\ninclude \"common\";"_s
                                             << u"\"include\" cannot be shown as rules and is left out.\n"_s;
        QTest::newRow("comment before elsif")
            << kServer << u"if size :over 1K { stop; }\n# keep me\nelsif size :over 10 { discard; }"_s
            << u"The comment before an \"elsif\" block cannot be kept:  keep me\n"_s;
        QTest::newRow("comment before else")
            << kServer << u"if size :over 1K { stop; }\n/* keep me */ else { discard; }"_s
            << u"The comment before an \"else\" block cannot be kept:  keep me \n"_s;
        QTest::newRow("comment after the last rule") << kServer << u"stop;\n# bye"_s
                                                     << u"The comment after the last rule cannot be kept:  bye\n"_s;
        QTest::newRow("comment between an include and its rule's test")
            << kServer << u"require \"include\";\ninclude \"common\";\n# about the test\nif size :over 1K { stop; }"_s
            << u"The comment before \"if\" cannot be kept:  about the test\n"_s;
        QTest::newRow("encoded characters")
            << kServer << u"require [\"encoded-character\", \"fileinto\"];\nfileinto \"${hex:41}\";"_s
            << u"\"encoded-character\" cannot be shown as rules and is left out.\n"_s;
        QTest::newRow("a variable of the global namespace")
            << kServer << u"require [\"include\", \"variables\"];\nset \"global.a\" \"x\";"_s
            << u"Variables of the \"global\" namespace cannot be shown as rules: set \"global.a\" \"x\";\n"_s;
        QTest::newRow("comment behind a block, on its line")
            << kServer << u"if size :over 1K { stop; } # big ones\nif size :under 1K { discard; }"_s
            << u"The comment after \"if\" cannot be kept:  big ones\n"_s;
        QTest::newRow("comments inside arguments")
            << kServer << u"require \"fileinto\";\nif header :contains \"subject\" [\"a\", # why\n \"b\"] { fileinto /* where */ \"a\"; }\n"
                          "if not /* n */ size :over 1K { stop; }"_s
            << u"The comment inside the arguments of \"header\" cannot be kept:  why\nThe comment inside the arguments of \"fileinto\" cannot be kept:  where \n"
               "The comment inside the arguments of \"not\" cannot be kept:  n \n"_s;
        // A text block ends in a line break that a quoted string lacks.
        QTest::newRow("quoted texts of reject and vacation")
            << QStringList{u"reject"_s, u"vacation"_s} << u"require [\"reject\", \"vacation\"];\nreject \"No.\";\nvacation :subject \"Away\" \"Back soon.\";"_s
            << u"The text of \"reject\" would gain a line break at its end: No.\nThe text of \"vacation\" would gain a line break at its end: Back soon.\n"_s;
        QTest::newRow("a score compared as text")
            << QStringList{u"spamtest"_s, u"relational"_s, u"comparator-i;ascii-numeric"_s} << u"require \"spamtest\";\nif spamtest \"0\" { stop; }"_s
            << u"\"spamtest\" without \":value\" or \":count\" compares its score as text, which the rule cannot show\n"_s;
        QTest::newRow("a text block loses nothing")
            << QStringList{u"reject"_s} << u"require \"reject\";\nreject text:\nNo.\n.\n;\n"_s << QString();
        QTest::newRow("a loop of two rules")
            << kServer << u"require \"foreverypart\";\nforeverypart { if size :over 1K { stop; } if size :over 2K { discard; } }"_s
            << u"\"if\" inside \"foreverypart\" becomes a rule of its own, outside the loop.\n"_s;
        QTest::newRow("a loop inside a loop")
            << kServer << u"require \"foreverypart\";\nforeverypart { discard; foreverypart { stop; } }"_s
            << u"\"foreverypart\" inside \"foreverypart\" becomes a rule of its own, outside the loop.\n"_s;
        QTest::newRow("comment beside a test") << kServer << u"if /* why */ size :over 1K { stop; }"_s
                                               << u"The comment inside the test of a block cannot be kept:  why \n"_s;
    }

    void reportsWhatItLeavesOut()
    {
        QFETCH(QStringList, capabilities);
        QFETCH(QString, script);
        QFETCH(QString, error);
        Rules rules(capabilities);
        QCOMPARE(rules.load(script), error);
    }

    // A comment before an elsif never moves to the next rule.
    void commentBeforeElsifStaysOutOfTheNextRule()
    {
        Rules rules;
        rules.load(u"if size :over 1K { stop; }\n# keep me\nelsif size :over 10 { discard; }\nif size :under 5 { stop; }"_s);
        QVERIFY(!rules.compose().contains(u"keep me"_s));
        QCOMPARE(static_cast<SieveScriptListItem *>(rules.list()->item(1))->description(), QString());
    }

    void reloadReplacesTheRules()
    {
        Rules rules;
        QSignalSpy ok(&rules.box, &SieveScriptListBox::enableButtonOk);
        QCOMPARE(rules.load(u"discard;\nif size :over 1K { stop; }"_s), QString());
        QCOMPARE(rules.names(), (QStringList{u"Script part 0"_s, u"Script part 1"_s}));
        QCOMPARE(rules.holder.findChildren<SieveScriptPage *>().count(), 2);
        QCOMPARE(rules.load(u"stop;"_s), QString());
        QCOMPARE(rules.names(), QStringList{u"Script part 0"_s});
        QCOMPARE(rules.holder.findChildren<SieveScriptPage *>().count(), 1);
        QCOMPARE(ok.first().first().toBool(), false);
        QCOMPARE(ok.last().first().toBool(), true);
        QString error;
        rules.box.loadScript(u"<other/>"_s, error);
        QCOMPARE(rules.names(), QStringList());
        QCOMPARE(error, QString());
        QCOMPARE(rules.compose(), QString());
    }

    void buttonsAndMoves()
    {
        Rules rules;
        QCOMPARE(rules.load(u"# rule:[a]\ndiscard;\n# rule:[b]\nif size :over 1K { stop; }\n# rule:[c]\nif size :over 2K { stop; }"_s), QString());
        const auto button = [&rules](const char *name) {
            return rules.box.findChild<QPushButton *>(QLatin1String(name));
        };
        const auto states = [&]() {
            QString enabled;
            for (const char *name : {"top", "up", "down", "bottom", "new", "delete", "rename", "description"}) {
                enabled += button(name)->isEnabled() ? u'1' : u'0';
            }
            return enabled;
        };
        rules.list()->setCurrentRow(0);
        QCOMPARE(states(), u"00111111"_s);
        rules.list()->setCurrentRow(2);
        QCOMPARE(states(), u"11001111"_s);
        QSignalSpy changed(&rules.box, &SieveScriptListBox::valueChanged);
        button("top")->click();
        QCOMPARE(rules.names(), (QStringList{u"c"_s, u"a"_s, u"b"_s}));
        button("down")->click();
        QCOMPARE(rules.names(), (QStringList{u"a"_s, u"c"_s, u"b"_s}));
        button("bottom")->click();
        button("up")->click();
        QCOMPARE(rules.names(), (QStringList{u"a"_s, u"c"_s, u"b"_s}));
        QCOMPARE(changed.count(), 4);
        QCOMPARE(rules.list()->currentRow(), 1);
    }

    void newRenameDelete()
    {
        Rules rules;
        QStringList answers{u"Fresh"_s, u"  "_s, u" Renamed "_s};
        QVariant deleteAnswer = int(ZMessageBox::SecondaryAction);
        QStringList asked;
        ZModalAnswerer::Question deleteQuestion;
        ZModalAnswerer::install([&](const ZModalAnswerer::Question &question) -> std::optional<QVariant> {
            asked << question.text;
            if (question.kind == ZModalAnswerer::Kind::InputDialog) {
                return answers.isEmpty() ? QVariant() : QVariant(answers.takeFirst());
            }
            deleteQuestion = question;
            return deleteAnswer;
        });
        QSignalSpy ok(&rules.box, &SieveScriptListBox::enableButtonOk);
        rules.box.findChild<QPushButton *>(u"new"_s)->click();
        QCOMPARE(rules.names(), QStringList{u"Fresh"_s});
        rules.box.findChild<QPushButton *>(u"rename"_s)->click();
        QCOMPARE(rules.names(), QStringList{u"Fresh"_s});
        rules.box.findChild<QPushButton *>(u"rename"_s)->click();
        QCOMPARE(rules.names(), QStringList{u"Renamed"_s});
        rules.box.findChild<QPushButton *>(u"delete"_s)->click();
        QCOMPARE(rules.names(), QStringList{u"Renamed"_s});
        QCOMPARE(asked.last(), u"Do you want to delete \"Renamed\" script?"_s);
        // Deleting loses the rule, so the safe answer is the default one.
        QCOMPARE(deleteQuestion.title, u"Delete Script"_s);
        QCOMPARE(deleteQuestion.details.value(u"type"_s).toString(), u"warningTwoActions"_s);
        QCOMPARE(deleteQuestion.details.value(u"acceptText"_s).toString(), u"&Delete"_s);
        QCOMPARE(deleteQuestion.details.value(u"rejectText"_s).toString(), u"&Cancel"_s);
        QVERIFY(deleteQuestion.details.value(u"dangerous"_s).toBool());
        QVERIFY(deleteQuestion.details.value(u"notify"_s).toBool());
        deleteAnswer = int(ZMessageBox::PrimaryAction);
        rules.box.findChild<QPushButton *>(u"delete"_s)->click();
        ZSieveTest::TestEnvironment::installRefusingAnswerer();
        QCOMPARE(rules.names(), QStringList());
        QCOMPARE(rules.holder.findChildren<SieveScriptPage *>().count(), 0);
        QCOMPARE(ok.last().first().toBool(), false);
    }
};

ZSIEVE_TEST_GUI_MAIN(SieveScriptListBoxTest)
#include "tst_sievescriptlistbox.moc"
