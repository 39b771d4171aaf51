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

using namespace Qt::Literals::StringLiterals;
using namespace ZSieveTest::Literals;
using ZSieveTest::SieveTools;
using ZSieveUi::SelectFlagsListDialog;
using ZSieveUi::SelectFlagsWidget;
using ZSieveUi::SieveAction;

namespace
{
std::unique_ptr<SieveAction> makeAction(const QString &keyword, ZSieveTest::TestGraphicalModeWidget *page)
{
    if (keyword == u"setflag"_s) {
        return std::make_unique<ZSieveUi::SieveActionSetFlags>(page);
    }
    if (keyword == u"addflag"_s) {
        return std::make_unique<ZSieveUi::SieveActionAddFlags>(page);
    }
    return std::make_unique<ZSieveUi::SieveActionRemoveFlags>(page);
}

// Answers the flags dialog: records what it shows checked, ticks the named labels, gives result.
void answerFlagsDialog(const QStringList &tick, int result, QStringList *shownChecked = nullptr)
{
    ZModalAnswerer::install([=](const ZModalAnswerer::Question &question) -> std::optional<QVariant> {
        auto *dialog = qobject_cast<SelectFlagsListDialog *>(question.details.value(u"dialog"_s).value<QObject *>());
        auto *list = dialog ? dialog->findChild<ZSieveUi::SelectFlagsListWidget *>() : nullptr;
        if (!list) {
            return QVariant();
        }
        for (int i = 0; i < list->count(); ++i) {
            QListWidgetItem *item = list->item(i);
            if (shownChecked && item->checkState() == Qt::Checked) {
                shownChecked->append(item->text());
            }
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
    QVERIFY(button);
    button->click();
}
}

class FlagActionsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup()
    {
        ZSieveTest::TestEnvironment::installRefusingAnswerer();
    }

    void listWidget()
    {
        ZSieveUi::SelectFlagsListWidget list;
        QCOMPARE(list.count(), 5);
        QCOMPARE(list.item(0)->data(Qt::UserRole + 1).toString(), u"\\\\Deleted"_s);
        list.setFlags({u"\\\\Seen"_s, u"\\\\seen"_s, u"\\\\Flagged"_s});
        QCOMPARE(list.flags(), (QStringList{u"\\\\Flagged"_s, u"\\\\Seen"_s}));
    }

    // The dialog gives its flags in item order; opening it again checks what the text names.
    void chooseInDialog()
    {
        SelectFlagsWidget widget;
        QSignalSpy changed(&widget, &SelectFlagsWidget::valueChanged);
        answerFlagsDialog({u"Seen"_s, u"Flagged"_s}, QDialog::Accepted);
        clickButton(widget);
        QCOMPARE(widget.code(), u"[ \"\\\\Flagged\", \"\\\\Seen\" ];"_s);
        QCOMPARE(changed.count(), 1);
        QStringList shown;
        answerFlagsDialog({}, QDialog::Rejected, &shown);
        clickButton(widget);
        QCOMPARE(shown, (QStringList{u"Flagged"_s, u"Seen"_s}));
        QCOMPARE(widget.code(), u"[ \"\\\\Flagged\", \"\\\\Seen\" ];"_s);
        // Nothing checked empties the text.
        ZSieveUi::SelectFlagsWidget empty;
        empty.setFlags({u"Junk"_s});
        answerFlagsDialog({}, QDialog::Accepted);
        clickButton(empty);
        QCOMPARE(empty.code(), QString());
        QVERIFY(widget.findChild<QLineEdit *>()->isReadOnly());
    }

    void setFlags_data()
    {
        QTest::addColumn<QStringList>("flags");
        QTest::addColumn<QString>("code");
        QTest::newRow("system flag") << QStringList{u"\\Seen"_s} << u"[ \"\\\\Seen\" ];"_s;
        QTest::newRow("keyword") << QStringList{u"Junk"_s} << u"[ \"Junk\" ];"_s;
        QTest::newRow("quote") << QStringList{u"a\"b"_s} << u"[ \"a\\\"b\" ];"_s;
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
        ZSieveTest::TestGraphicalModeWidget none;
        ZSieveTest::TestGraphicalModeWidget old({u"imapflags"_s});
        ZSieveTest::TestGraphicalModeWidget both({u"imap4flags"_s, u"imapflags"_s});
        const QStringList labels{u"Set Flags"_s, u"Add Flags"_s, u"Remove Flags"_s};
        const QStringList keywords{u"setflag"_s, u"addflag"_s, u"removeflag"_s};
        for (int i = 0; i < keywords.count(); ++i) {
            const std::unique_ptr<SieveAction> action = makeAction(keywords.at(i), &both);
            QCOMPARE(action->name(), keywords.at(i));
            QCOMPARE(action->label(), labels.at(i));
            QVERIFY(action->isOffered());
            QCOMPARE(action->serverCapability(), u"imap4flags"_s);
            QVERIFY(!action->helpText().isEmpty());
            QVERIFY(!makeAction(keywords.at(i), &none)->isOffered());
            const std::unique_ptr<SieveAction> older = makeAction(keywords.at(i), &old);
            QVERIFY(older->isOffered());
            QCOMPARE(older->requiredExtensions(nullptr), QStringList{u"imapflags"_s});
            // Nothing chosen still writes the required argument.
            const std::unique_ptr<QWidget> param(action->createParamWidget(nullptr));
            const QString text = action->generateCode(param.get());
            QCOMPARE(text, keywords.at(i) + u" \"\";"_s);
            ZSIEVE_VERIFY_ELEMENT_COMPILES(text, action->requiredExtensions(param.get()), SieveTools::Element::Action);
            QCOMPARE(action->generateCode(nullptr), QString());
        }
    }

    void roundTrip_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("generated");
        QTest::addColumn<QString>("error");
        for (const QString &keyword : {u"setflag"_s, u"addflag"_s, u"removeflag"_s}) {
            const auto row = [&keyword](const char *name, const QString &script, const QString &generated, const QString &error = QString()) {
                QTest::addRow("%s %s", qPrintable(keyword), name) << keyword << QString(script).replace(u"KW"_s, keyword)
                                                                  << QString(generated).replace(u"KW"_s, keyword) << QString(error).replace(u"KW"_s, keyword);
            };
            row("one flag", u"KW \"\\\\Seen\";"_s, u"KW [ \"\\\\Seen\" ];"_s);
            row("list in order", u"KW [\"\\\\Flagged\", \"\\\\Answered\"];"_s, u"KW [ \"\\\\Flagged\", \"\\\\Answered\" ];"_s);
            row("keyword", u"KW \"Junk\";"_s, u"KW [ \"Junk\" ];"_s);
            // The variable that holds the flags is kept, and needs "variables".
            row("variable", u"KW \"myflags\" \"\\\\Seen\";"_s, u"KW \"myflags\" [ \"\\\\Seen\" ];"_s);
            row("variable and list", u"KW \"my_flags\" [\"a\", \"b\"];"_s, u"KW \"my_flags\" [ \"a\", \"b\" ];"_s);
            row("a tag", u"KW :foo \"a\";"_s, u"KW [ \"a\" ];"_s, u"An unknown tag \"tag\" was found during parsing action \"KW\".\n"_s);
        }
    }

    void roundTrip()
    {
        QFETCH(QString, keyword);
        QFETCH(QString, script);
        QFETCH(QString, generated);
        QFETCH(QString, error);
        ZSieveTest::TestGraphicalModeWidget page({u"imap4flags"_s, u"variables"_s});
        const ZSieveTest::RoundTrip trip = ZSieveTest::roundTripAction(
            [&]() {
                return makeAction(keyword, &page);
            },
            script);
        ZSIEVE_VERIFY_ROUND_TRIP(trip, generated, error, SieveTools::Element::Action);
        // A named variable needs its extension.
        QCOMPARE(trip.requirements.contains(u"variables"_s), generated.startsWith(keyword + u" \""_s));
    }
};

ZSIEVE_TEST_GUI_MAIN(FlagActionsTest)
#include "tst_flagactions.moc"
