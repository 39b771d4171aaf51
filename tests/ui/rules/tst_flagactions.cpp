/*
 * Checks the setflag, addflag and removeflag actions and the widgets that edit their flags, from
 * single list items up to whole script lines. Small helpers build an action from its keyword,
 * prepare the answer to the modal flags dialog and click the button that opens it. The answer has
 * to be installed before the click, because the tests read the widget's text as soon as the click
 * returns. An installed answer outlives the test that set it, so cleanup() puts another in its
 * place. The round trip rows load script text into an action and compare what it writes back.
 */
#include "actions/sieveactionabstractflags.h"
#include "ruletestsupport.h"
#include "sievetools.h"
#include "widgets/selectflagswidget.h"
#include "zmodalanswerer.h"
#include "ztestmain.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace ZSieveTest::Literals;
using ZSieveTest::SieveTools;
using ZSieveUi::SelectFlagsListDialog;
using ZSieveUi::SelectFlagsWidget;
using ZSieveUi::SieveAction;

namespace
{
// The keyword is not validated: whatever is neither setflag nor addflag gives the remove action.
// The page is passed as a raw pointer, so callers declare it before the action and it is destroyed
// after it.
std::unique_ptr<SieveAction> makeAction(const QString &keyword, ZSieveTest::TestGraphicalModeWidget *page)
{
    if (keyword == QStringLiteral("setflag")) {
        return std::make_unique<ZSieveUi::SieveActionSetFlags>(page);
    }
    if (keyword == QStringLiteral("addflag")) {
        return std::make_unique<ZSieveUi::SieveActionAddFlags>(page);
    }
    return std::make_unique<ZSieveUi::SieveActionRemoveFlags>(page);
}

// Answers the flags dialog: records what it shows checked, ticks the named labels, gives result.
void answerFlagsDialog(const QStringList &tick, int result, QStringList *shownChecked = nullptr)
{
    // The lambda runs later, when the dialog opens, so it captures by value. For shownChecked that
    // copies only the pointer: the list it points to must still exist at the click.
    ZModalAnswerer::install([=](const ZModalAnswerer::Question &question) -> std::optional<QVariant> {
        auto *dialog = qobject_cast<SelectFlagsListDialog *>(question.details.value(QStringLiteral("dialog")).value<QObject *>());
        auto *list = dialog ? dialog->findChild<ZSieveUi::SelectFlagsListWidget *>() : nullptr;
        if (!list) {
            return QVariant();
        }
        for (int i = 0; i < list->count(); ++i) {
            QListWidgetItem *item = list->item(i);
            // The state is recorded before the item is ticked below, so shownChecked holds what
            // the dialog opened with and not what this answer adds.
            if (shownChecked && item->checkState() == Qt::Checked) {
                shownChecked->append(item->text());
            }
            // Items are only ever ticked, never cleared. What was checked on opening stays
            // checked, and an empty tick list leaves the dialog as it was.
            if (tick.contains(item->text())) {
                item->setCheckState(Qt::Checked);
            }
        }
        return result;
    });
}

void clickButton(SelectFlagsWidget &widget)
{
    auto *button = widget.findChild<QToolButton *>();
    // A failed QVERIFY returns from this helper only; the calling test goes on with its next line.
    QVERIFY(button);
    button->click();
}
}

class FlagActionsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this after each test function and after each data row.
    void cleanup()
    {
        ZSieveTest::TestEnvironment::installRefusingAnswerer();
    }

    void listWidget()
    {
        ZSieveUi::SelectFlagsListWidget list;
        QCOMPARE(list.count(), 5);
        // The item's label is plain, such as Seen, while this role holds the flag as a script
        // spells it, with the backslash already doubled.
        QCOMPARE(list.item(0)->data(Qt::UserRole + 1).toString(), QStringLiteral("\\\\Deleted"));
        // Three names go in and two come out: the lower case spelling adds no second entry, and
        // the result follows the items, with Flagged before Seen, not the order given here.
        list.setFlags({QStringLiteral("\\\\Seen"), QStringLiteral("\\\\seen"), QStringLiteral("\\\\Flagged")});
        QCOMPARE(list.flags(), (QStringList{QStringLiteral("\\\\Flagged"), QStringLiteral("\\\\Seen")}));
    }

    // The dialog gives its flags in item order; opening it again checks what the text names.
    void chooseInDialog()
    {
        SelectFlagsWidget widget;
        QSignalSpy changed(&widget, &SelectFlagsWidget::valueChanged);
        answerFlagsDialog({QStringLiteral("Seen"), QStringLiteral("Flagged")}, QDialog::Accepted);
        clickButton(widget);
        QCOMPARE(widget.code(), QStringLiteral("[ \"\\\\Flagged\", \"\\\\Seen\" ];"));
        // Two items were ticked, but accepting the dialog reports a single change.
        QCOMPARE(changed.count(), 1);
        QStringList shown;
        answerFlagsDialog({}, QDialog::Rejected, &shown);
        clickButton(widget);
        QCOMPARE(shown, (QStringList{QStringLiteral("Flagged"), QStringLiteral("Seen")}));
        // A rejected dialog must leave the earlier choice in place.
        QCOMPARE(widget.code(), QStringLiteral("[ \"\\\\Flagged\", \"\\\\Seen\" ];"));
        // Nothing checked empties the text.
        ZSieveUi::SelectFlagsWidget empty;
        // Junk ends up as no checked item in the dialog, so accepting without ticking anything
        // drops it from the text.
        empty.setFlags({QStringLiteral("Junk")});
        answerFlagsDialog({}, QDialog::Accepted);
        clickButton(empty);
        QCOMPARE(empty.code(), QString());
        QVERIFY(widget.findChild<QLineEdit *>()->isReadOnly());
    }

    void setFlags_data()
    {
        QTest::addColumn<QStringList>("flags");
        QTest::addColumn<QString>("code");
        // The flag has one backslash here and two in the code: setFlags() takes plain flag names
        // and escapes them for the script. The quote row shows the same for a\"b.
        QTest::newRow("system flag") << QStringList{QStringLiteral("\\Seen")} << QStringLiteral("[ \"\\\\Seen\" ];");
        QTest::newRow("keyword") << QStringList{QStringLiteral("Junk")} << QStringLiteral("[ \"Junk\" ];");
        QTest::newRow("quote") << QStringList{QStringLiteral("a\"b")} << QStringLiteral("[ \"a\\\"b\" ];");
        // No flags is no list: "[ ];" is no valid argument.
        QTest::newRow("none") << QStringList() << QString();
    }

    void setFlags()
    {
        QFETCH(QStringList, flags);
        QFETCH(QString, code);
        SelectFlagsWidget widget;
        widget.setFlags(flags);
        QCOMPARE(widget.code(), code);
    }

    void elements()
    {
        // One page has no flags extension, one has only the older imapflags and one has both,
        // which covers each way an action can find its capability.
        ZSieveTest::TestGraphicalModeWidget none;
        ZSieveTest::TestGraphicalModeWidget old({QStringLiteral("imapflags")});
        ZSieveTest::TestGraphicalModeWidget both({QStringLiteral("imap4flags"), QStringLiteral("imapflags")});
        const QStringList labels{QStringLiteral("Set Flags"), QStringLiteral("Add Flags"), QStringLiteral("Remove Flags")};
        const QStringList keywords{QStringLiteral("setflag"), QStringLiteral("addflag"), QStringLiteral("removeflag")};
        // Labels and keywords are matched by index, so both lists must keep the same order.
        for (int i = 0; i < keywords.count(); ++i) {
            const std::unique_ptr<SieveAction> action = makeAction(keywords.at(i), &both);
            QCOMPARE(action->name(), keywords.at(i));
            QCOMPARE(action->label(), labels.at(i));
            QVERIFY(action->isOffered());
            // With both extensions on the page, imap4flags wins over imapflags. The page with only
            // imapflags makes the action fall back to that name further down.
            QCOMPARE(action->serverCapability(), QStringLiteral("imap4flags"));
            QVERIFY(!action->helpText().isEmpty());
            QVERIFY(!makeAction(keywords.at(i), &none)->isOffered());
            const std::unique_ptr<SieveAction> older = makeAction(keywords.at(i), &old);
            QVERIFY(older->isOffered());
            QCOMPARE(older->requiredExtensions(nullptr), QStringList{QStringLiteral("imapflags")});
            // Nothing chosen still writes the required argument.
            const std::unique_ptr<QWidget> param(action->createParamWidget(nullptr));
            const QString text = action->generateCode(param.get());
            QCOMPARE(text, keywords.at(i) + QStringLiteral(" \"\";"));
            ZSIEVE_VERIFY_ELEMENT_COMPILES(text, action->requiredExtensions(param.get()), SieveTools::Element::Action);
            // Without a parameter widget there is nothing to write, not even the keyword. This
            // differs from a widget with no flags chosen, which gives setflag \"\"; for the first
            // keyword.
            QCOMPARE(action->generateCode(nullptr), QString());
        }
    }

    void roundTrip_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("generated");
        QTest::addColumn<QString>("error");
        // Six rows for each of three keywords make 18 rows, named like \"setflag one flag\".
        for (const QString &keyword : {QStringLiteral("setflag"), QStringLiteral("addflag"), QStringLiteral("removeflag")}) {
            // KW stands for the keyword in script, result and error alike: with addflag, KW
            // \"Junk\"; becomes addflag \"Junk\";. Each text is copied first, since replace()
            // changes the string it is called on. A row must not use KW for anything else.
            const auto row = [&keyword](const char *name, const QString &script, const QString &generated, const QString &error = QString()) {
                QTest::addRow("%s %s", qPrintable(keyword), name) << keyword << QString(script).replace(QStringLiteral("KW"), keyword)
                                                                  << QString(generated).replace(QStringLiteral("KW"), keyword) << QString(error).replace(QStringLiteral("KW"), keyword);
            };
            // A single string is a valid argument when loading, but it is written back as a list
            // of one.
            row("one flag", QStringLiteral("KW \"\\\\Seen\";"), QStringLiteral("KW [ \"\\\\Seen\" ];"));
            // Loading keeps the script's order, whereas a choice made in the dialog comes back in
            // item order.
            row("list in order", QStringLiteral("KW [\"\\\\Flagged\", \"\\\\Answered\"];"), QStringLiteral("KW [ \"\\\\Flagged\", \"\\\\Answered\" ];"));
            row("keyword", QStringLiteral("KW \"Junk\";"), QStringLiteral("KW [ \"Junk\" ];"));
            // The variable that holds the flags is kept, and needs "variables".
            row("variable", QStringLiteral("KW \"myflags\" \"\\\\Seen\";"), QStringLiteral("KW \"myflags\" [ \"\\\\Seen\" ];"));
            // The number of arguments decides their meaning: a lone argument is the flags, while
            // with two the first is the variable and the second the flags.
            row("variable and list", QStringLiteral("KW \"my_flags\" [\"a\", \"b\"];"), QStringLiteral("KW \"my_flags\" [ \"a\", \"b\" ];"));
            row("a tag", QStringLiteral("KW :foo \"a\";"), QStringLiteral("KW [ \"a\" ];"), QStringLiteral("An unknown tag \"tag\" was found during parsing action \"KW\".\n"));
        }
    }

    // Whether the variables extension is expected is read off the generated text: setflag
    // \"myflags\" [ ... ] has a quote right after the keyword and needs it, while setflag [
    // \"Junk\" ]; has a bracket there and must not ask for it.
    void roundTrip()
    {
        QFETCH(QString, keyword);
        QFETCH(QString, script);
        QFETCH(QString, generated);
        QFETCH(QString, error);
        ZSieveTest::TestGraphicalModeWidget page({QStringLiteral("imap4flags"), QStringLiteral("variables")});
        const ZSieveTest::RoundTrip trip = ZSieveTest::roundTripAction(
            [&]() {
                // A maker is handed over instead of an action, so each call gives a fresh one on
                // the same page.
                return makeAction(keyword, &page);
            },
            script);
        ZSIEVE_VERIFY_ROUND_TRIP(trip, generated, error, SieveTools::Element::Action);
        // A named variable needs its extension.
        QCOMPARE(trip.requirements.contains(QStringLiteral("variables")), generated.startsWith(keyword + QStringLiteral(" \"")));
    }
};

// The class with Q_OBJECT is declared in a source file, so its moc output has to be included after
// it, as the next line does.
ZSIEVE_TEST_GUI_MAIN(FlagActionsTest)
#include "tst_flagactions.moc"
