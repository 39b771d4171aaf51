#include "actions/sieveactionbreak.h"
#include "actions/sieveactiondeleteheader.h"
#include "actions/sieveactionenclose.h"
#include "actions/sieveactionnotify.h"
#include "actions/sieveactionreplace.h"
#include "conditions/sieveconditionenvironment.h"
#include "conditions/sieveconditionhasflag.h"
#include "conditions/sieveconditionmetadata.h"
#include "conditions/sieveconditionspamtest.h"
#include "ruletestsupport.h"
#include "ztestmain.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace ZSieveUi;

namespace
{
const QStringList kCapabilities{u"environment"_s, u"spamtest"_s, u"relational"_s, u"comparator-i;ascii-numeric"_s, u"imap4flags"_s,
                                u"mboxmetadata"_s, u"editheader"_s, u"enclose"_s, u"replace"_s, u"enotify"_s, u"foreverypart"_s};

std::unique_ptr<SieveCondition> makeCondition(const QString &keyword, SieveEditorGraphicalModeWidgetAbstract *page)
{
    if (keyword == QLatin1String("environment")) {
        return std::make_unique<SieveConditionEnvironment>(page);
    }
    if (keyword == QLatin1String("spamtest")) {
        return std::make_unique<SieveConditionSpamTest>(page);
    }
    if (keyword == QLatin1String("hasflag")) {
        return std::make_unique<SieveConditionHasFlag>(page);
    }
    if (keyword == QLatin1String("metadata")) {
        return std::make_unique<SieveConditionMetaData>(page);
    }
    return {};
}

std::unique_ptr<SieveAction> makeAction(const QString &keyword, SieveEditorGraphicalModeWidgetAbstract *page)
{
    if (keyword == QLatin1String("break")) {
        return std::make_unique<SieveActionBreak>(page);
    }
    if (keyword == QLatin1String("replace")) {
        return std::make_unique<SieveActionReplace>(page);
    }
    if (keyword == QLatin1String("enclose")) {
        return std::make_unique<SieveActionEnclose>(page);
    }
    if (keyword == QLatin1String("notify")) {
        return std::make_unique<SieveActionNotify>(page);
    }
    if (keyword == QLatin1String("deleteheader")) {
        return std::make_unique<SieveActionDeleteHeader>(page);
    }
    return {};
}
}

// A tag that takes an argument, in every loader that does not share the header test's walk:
// left without its argument as the last child, the loader stops at its own element's end and
// leaves the next statement alone; with a comment before its argument, the comment stays a
// comment and the argument is not taken for a positional value.
class TagArgumentsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void load_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("generated");
        QTest::addColumn<QString>("error");
        const auto test = [](const char *name, const QString &keyword, const QString &testText, const QString &generated, const QString &error = {}) {
            QTest::newRow(name) << keyword << u"if %1 {\n    stop;\n}\nkeep;\n"_s.arg(testText) << generated << error;
        };
        const auto action = [](const char *name, const QString &keyword, const QString &statement, const QString &generated, const QString &error = {}) {
            QTest::newRow(name) << keyword << statement + u"\nkeep;\n"_s << generated << error;
        };
        const QString unknownComparator = u"Unknown tag \"comparator\" during parsing condition \"%1\"\n"_s;
        const QString unknownEnvironmentTag = u"Unknown tag \"tag\" during parsing condition \"environment\"\n"_s;
        test("environment, comparator last", u"environment"_s, u"environment \"name\" \"x\" :comparator"_s, u"environment \"name\" \"x\""_s,
             unknownEnvironmentTag);
        test("environment, comment before the comparator's name", u"environment"_s, u"environment :comparator # c\n \"i;octet\" \"name\" \"x\""_s,
             u"environment \"name\" \"x\" # c"_s, unknownEnvironmentTag);
        test("spamtest, relation last", u"spamtest"_s, u"spamtest \"3\" :value"_s, u"spamtest :value \"gt\" :comparator \"i;ascii-numeric\" \"3\""_s,
             u"Cannot find item \"\" in widget \"spamtest\"\n"_s);
        test("spamtest, comment before the relation", u"spamtest"_s, u"spamtest :value # c\n \"ge\" \"3\""_s,
             u"spamtest :value \"ge\" :comparator \"i;ascii-numeric\" \"3\" # c"_s);
        test("spamtest, comment before the comparator's name", u"spamtest"_s,
             u"spamtest :value \"ge\" :comparator # c\n \"i;ascii-numeric\" \"3\""_s,
             u"spamtest :value \"ge\" :comparator \"i;ascii-numeric\" \"3\" # c"_s);
        test("hasflag, comparator last", u"hasflag"_s, u"hasflag \"a\" :comparator"_s, u"hasflag :is \"a\""_s, unknownComparator.arg(u"hasflag"_s));
        test("hasflag, comment before the comparator's name", u"hasflag"_s, u"hasflag :comparator # c\n \"i;octet\" :is \"a\""_s, u"hasflag :is \"a\" # c"_s, unknownComparator.arg(u"hasflag"_s));
        test("metadata, comparator last", u"metadata"_s, u"metadata :is \"INBOX\" \"/private/x\" \"v\" :comparator"_s,
             u"metadata :is \"INBOX\" \"/private/x\" \"v\""_s, unknownComparator.arg(u"metadata"_s));
        test("metadata, comment before the comparator's name", u"metadata"_s,
             u"metadata :comparator # c\n \"i;octet\" :is \"INBOX\" \"/private/x\" \"v\""_s,
             u"metadata :is \"INBOX\" \"/private/x\" \"v\" # c"_s, unknownComparator.arg(u"metadata"_s));
        const QString methodOnly = u"notify \"mailto:a@example.org\";"_s;
        const QString unknownOptions = u"An unknown tag value \"options\" was found during parsing action \"notify\".\n"_s;
        const QString headerOnly = u"deleteheader :is \"X\" \"\";"_s;
        const QString unknownActionComparator = u"An unknown tag \"comparator\" was found during parsing action \"deleteheader\".\n"_s;
        action("break, name last", u"break"_s, u"break :name;"_s, u"break;"_s);
        action("break, comment before the name", u"break"_s, u"break :name # c\n \"loop\";"_s, u"break :name \"loop\";"_s);
        action("replace, subject last", u"replace"_s, u"replace \"text\" :subject;"_s, u"replace text:\ntext\n.\n;\n"_s);
        action("replace, comment before the sender", u"replace"_s, u"replace :from # c\n \"a@example.org\" \"text\";"_s,
               u"replace :from \"a@example.org\" text:\ntext\n.\n;\n"_s);
        action("enclose, headers last", u"enclose"_s, u"enclose \"text\" :headers;"_s, u"enclose text:\ntext\n.\n;\n"_s);
        action("enclose, comment before the subject", u"enclose"_s, u"enclose :subject # c\n \"s\" \"text\";"_s, u"enclose :subject \"s\" text:\ntext\n.\n;\n"_s);
        action("enclose, comment before the headers", u"enclose"_s, u"enclose :headers # c\n [\"a\", \"b\"] \"text\";"_s,
               u"enclose :headers [ \"a\", \"b\" ] text:\ntext\n.\n;\n"_s);
        action("notify, message last", u"notify"_s, u"notify \"mailto:a@example.org\" :message;"_s, methodOnly);
        action("notify, importance last", u"notify"_s, u"notify \"mailto:a@example.org\" :importance;"_s, methodOnly);
        action("notify, options last", u"notify"_s, u"notify \"mailto:a@example.org\" :options;"_s, methodOnly, unknownOptions);
        action("notify, comment before the message", u"notify"_s, u"notify :message # c\n \"hi\" \"mailto:a@example.org\";"_s,
               u"notify :message \"hi\" \"mailto:a@example.org\";"_s);
        action("notify, comment before the options", u"notify"_s, u"notify :options # c\n [\"x\"] \"mailto:a@example.org\";"_s, methodOnly, unknownOptions);
        action("deleteheader, comparator last", u"deleteheader"_s, u"deleteheader \"X\" :comparator;"_s, headerOnly, unknownActionComparator);
        action("deleteheader, comment before the comparator's name", u"deleteheader"_s, u"deleteheader :comparator # c\n \"i;octet\" \"X\";"_s,
               headerOnly, unknownActionComparator);
    }

    void load()
    {
        QFETCH(QString, keyword);
        QFETCH(QString, script);
        QFETCH(QString, generated);
        QFETCH(QString, error);
        ZSieveTest::TestGraphicalModeWidget page(kCapabilities);
        QString written;
        ZSieveTest::Loaded loaded;
        if (const std::unique_ptr<SieveCondition> condition = makeCondition(keyword, &page)) {
            loaded = ZSieveTest::loadCondition(*condition, script);
            if (loaded.ok) {
                written = condition->generateCode(loaded.paramWidget);
            }
        } else {
            const std::unique_ptr<SieveAction> action = makeAction(keyword, &page);
            QVERIFY(action);
            loaded = keyword == QLatin1String("break") ? ZSieveTest::loadControl(*action, script) : ZSieveTest::loadAction(*action, script);
            if (loaded.ok) {
                written = action->generateCode(loaded.paramWidget);
            }
        }
        QVERIFY2(loaded.ok, qPrintable(loaded.error));
        QCOMPARE(written, generated);
        QCOMPARE(loaded.error, error);
    }
};

ZSIEVE_TEST_GUI_MAIN(TagArgumentsTest)
#include "tst_tagarguments.moc"
