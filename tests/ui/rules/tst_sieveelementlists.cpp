/*
 * Checks the factories that create every Sieve condition and action for the rule editor against
 * two hand-written tables of keyword, label and gating capability. The tables give the expected
 * order and the expected subset for a given capability list, while the elements themselves say
 * what they offer. Further tests walk over all elements with one callback, fill in each form,
 * generate its text and pass that to the Sieve compiler, back through the loader, or to a running
 * Dovecot server. Those callbacks gather their findings in one string, which is verified after the
 * walk.
 */
#include "abstractselectemaillineedit.h"
#include "dovecotserver.h"
#include "jobwatcher.h"
#include "ruletestsupport.h"
#include "sieveaction.h"
#include "sievecondition.h"
#include "sieveelementlists.h"
#include "sievejob.h"
#include "sievetools.h"
#include "ztestmain.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QSet>
#include <QTest>

#include <functional>

using ZSieveTest::SieveTools;

namespace
{
// One expected row. The keyword is compared with the element's name() and the label with its
// label(). The gate names the capability that makes the element available; several names separated
// by '|' are alternatives.
struct Entry {
    QString keyword;
    QString label;
    QString gate; // empty: always offered
};

// The order of the rows is part of the expectation, as names and labels are compared position by
// position. The gate is not always the keyword: "currentdate" depends on "date", and "hasflag" on
// "imap4flags" alone, unlike the flag actions.
const QList<Entry> kConditions = {
    {QStringLiteral("header"), QStringLiteral("Header"), {}},
    {QStringLiteral("address"), QStringLiteral("Address"), {}},
    {QStringLiteral("size"), QStringLiteral("Size"), {}},
    {QStringLiteral("envelope"), QStringLiteral("Envelope"), QStringLiteral("envelope")},
    {QStringLiteral("exists"), QStringLiteral("Exists"), {}},
    {QStringLiteral("true"), QStringLiteral("True"), {}},
    {QStringLiteral("false"), QStringLiteral("False"), {}},
    {QStringLiteral("body"), QStringLiteral("Body"), QStringLiteral("body")},
    {QStringLiteral("date"), QStringLiteral("Date"), QStringLiteral("date")},
    {QStringLiteral("currentdate"), QStringLiteral("Currentdate"), QStringLiteral("date")},
    {QStringLiteral("mailboxexists"), QStringLiteral("Mailbox exists"), QStringLiteral("mailbox")},
    {QStringLiteral("spamtest"), QStringLiteral("Spam Test"), QStringLiteral("spamtest")},
    {QStringLiteral("virustest"), QStringLiteral("Virus Test"), QStringLiteral("virustest")},
    {QStringLiteral("ihave"), QStringLiteral("IHave"), QStringLiteral("ihave")},
    {QStringLiteral("environment"), QStringLiteral("Environment"), QStringLiteral("environment")},
    {QStringLiteral("hasflag"), QStringLiteral("Has Flag"), QStringLiteral("imap4flags")},
    {QStringLiteral("metadata"), QStringLiteral("Meta Data"), QStringLiteral("mboxmetadata")},
    {QStringLiteral("convert"), QStringLiteral("Convert"), QStringLiteral("convert")},
    {QStringLiteral("metadataexists"), QStringLiteral("Metadata exists"), QStringLiteral("mboxmetadata")},
    {QStringLiteral("servermetadata"), QStringLiteral("Server Meta Data"), QStringLiteral("servermetadata")},
    {QStringLiteral("servermetadataexists"), QStringLiteral("Server Meta Data Exists"), QStringLiteral("servermetadata")},
};

// The flag actions are offered with either flag extension.
const QString kFlags = QStringLiteral("imap4flags|imapflags");

// The order counts here as well. The rows copy kFlags while the list is built, so that constant
// has to stay above it: globals of one file are initialised from top to bottom.
const QList<Entry> kActions = {
    {QStringLiteral("discard"), QStringLiteral("Discard"), {}},
    {QStringLiteral("stop"), QStringLiteral("Stop"), {}},
    {QStringLiteral("setflag"), QStringLiteral("Set Flags"), kFlags},
    {QStringLiteral("addflag"), QStringLiteral("Add Flags"), kFlags},
    {QStringLiteral("removeflag"), QStringLiteral("Remove Flags"), kFlags},
    {QStringLiteral("fileinto"), QStringLiteral("File Into"), QStringLiteral("fileinto")},
    {QStringLiteral("reject"), QStringLiteral("Reject"), QStringLiteral("reject")},
    {QStringLiteral("ereject"), QStringLiteral("E-Reject"), QStringLiteral("ereject")},
    {QStringLiteral("keep"), QStringLiteral("Keep"), {}},
    {QStringLiteral("redirect"), QStringLiteral("Redirect"), {}},
    {QStringLiteral("notify"), QStringLiteral("Notify"), QStringLiteral("enotify")},
    {QStringLiteral("deleteheader"), QStringLiteral("Delete header"), QStringLiteral("editheader")},
    {QStringLiteral("addheader"), QStringLiteral("Add header"), QStringLiteral("editheader")},
    {QStringLiteral("vacation"), QStringLiteral("Vacation"), QStringLiteral("vacation")},
    {QStringLiteral("enclose"), QStringLiteral("Enclose"), QStringLiteral("enclose")},
    {QStringLiteral("replace"), QStringLiteral("Replace"), QStringLiteral("replace")},
    {QStringLiteral("extracttext"), QStringLiteral("Extract Text"), QStringLiteral("extracttext")},
    {QStringLiteral("break"), QStringLiteral("Break"), QStringLiteral("foreverypart")},
    {QStringLiteral("convert"), QStringLiteral("Convert"), QStringLiteral("convert")},
    {QStringLiteral("set"), QStringLiteral("Variable"), QStringLiteral("variables")},
    {QStringLiteral("return"), QStringLiteral("Return"), QStringLiteral("include")},
};

// Elements whose classes this tree does not have yet; empty once every element is built, and
// then every check below covers all 21 conditions and 21 actions.
const QSet<QString> kConditionsToCome = {};
const QSet<QString> kActionsToCome = {};

// What the installed Sieve compiler (and so Dovecot) does not implement.
const QSet<QString> kNotCompiled = {QStringLiteral("convert"), QStringLiteral("enclose"), QStringLiteral("replace"), QStringLiteral("ereject")};

// Drops the rows whose keyword is in toCome and keeps the rest in table order, so the result can
// be compared by index with the created elements.
QList<Entry> present(const QList<Entry> &table, const QSet<QString> &toCome)
{
    QList<Entry> entries;
    for (const Entry &entry : table) {
        if (!toCome.contains(entry.keyword)) {
            entries << entry;
        }
    }
    return entries;
}

// A row without a gate always passes; otherwise one matching alternative is enough.
// "imap4flags|imapflags" splits into two names, so a server listing only "imapflags" passes. The
// comparison is case-sensitive, so "IMAP4FLAGS" does not match.
bool supported(const Entry &entry, const QStringList &capabilities)
{
    if (entry.gate.isEmpty()) {
        return true;
    }
    const QStringList gates = entry.gate.split(u'|');
    return std::any_of(gates.cbegin(), gates.cend(), [&capabilities](const QString &gate) {
        return capabilities.contains(gate);
    });
}

// Takes conditions and actions alike and keeps their order, to be set against keywords() of the
// matching table.
template<typename Element>
QStringList names(const QList<Element *> &elements)
{
    QStringList list;
    for (const Element *element : elements) {
        list << element->name();
    }
    return list;
}

// A null pointer means no filtering at all. A pointer to an empty list is a different case: it
// leaves only the rows without a gate.
QStringList keywords(const QList<Entry> &entries, const QStringList *capabilities = nullptr)
{
    QStringList list;
    for (const Entry &entry : entries) {
        if (!capabilities || supported(entry, *capabilities)) {
            list << entry.keyword;
        }
    }
    return list;
}

// Asks each element itself whether it is offered. The gating tests compare this with keywords(),
// which works the answer out from the table alone.
template<typename Element>
QStringList offered(const QList<Element *> &elements)
{
    QStringList list;
    for (const Element *element : elements) {
        if (element->isOffered()) {
            list << element->name();
        }
    }
    return list;
}

// The fields a new form leaves empty that Sieve does not accept empty: the variable to store
// into and a notification method.
void fillRequired(const QString &keyword, QWidget *paramWidget)
{
    // Maps an element's keyword to the object name of its line edit and the text to put there.
    // findChild looks the edit up by that name, so the entry has to be changed together with the
    // form.
    static const QMap<QString, QPair<QString, QString>> required{{QStringLiteral("extracttext"), {QStringLiteral("variablename"), QStringLiteral("text")}},
                                                                 {QStringLiteral("set"), {QStringLiteral("value"), QStringLiteral("name")}},
                                                                 {QStringLiteral("notify"), {QStringLiteral("method"), QStringLiteral("mailto:alice@example.org")}}};
    if (const auto field = required.constFind(keyword); field != required.cend()) {
        paramWidget->findChild<QLineEdit *>(field->first)->setText(field->second);
    }
    // A redirect needs an address; the address edit may come from a plug-in.
    if (keyword == QLatin1String("redirect")) {
        // The lookup goes through the abstract type and the object name, so it does not depend on
        // which concrete edit the form created.
        paramWidget->findChild<ZSieveUi::AbstractSelectEmailLineEdit *>(QStringLiteral("RedirectEdit"))->setText(QStringLiteral("bob@example.org"));
    }
}

// The text fields a user types into: the shown, writable line edits (not those inside spin or
// combo boxes) and message editors, in the order the form made them.
QList<QWidget *> textFields(const QWidget *paramWidget)
{
    QList<QWidget *> fields;
    for (QWidget *child : paramWidget->findChildren<QWidget *>()) {
        // The forms are never shown, so isVisible() would be false for every child. isHidden()
        // picks out just the widgets hidden on purpose.
        if (child->isHidden()) {
            continue;
        }
        const QWidget *holder = child->parentWidget();
        const auto *edit = qobject_cast<QLineEdit *>(child);
        const auto *message = qobject_cast<QPlainTextEdit *>(child);
        // Spin boxes and editable combo boxes contain a QLineEdit of their own as a direct child.
        // Looking at the parent keeps those out, because free text there would not be what the
        // user enters.
        if ((edit && !edit->isReadOnly() && !qobject_cast<const QAbstractSpinBox *>(holder) && !qobject_cast<const QComboBox *>(holder))
            || (message && !message->isReadOnly())) {
            fields << child;
        }
    }
    return fields;
}

// Reads the fields in the order textFields() gives, so the lists taken before and after a load
// line up entry by entry.
QStringList fieldTexts(const QWidget *paramWidget)
{
    QStringList texts;
    for (const QWidget *field : textFields(paramWidget)) {
        const auto *edit = qobject_cast<const QLineEdit *>(field);
        texts << (edit ? edit->text() : qobject_cast<const QPlainTextEdit *>(field)->toPlainText());
    }
    return texts;
}

void typeIntoEveryField(const QWidget *paramWidget, const QString &text)
{
    for (QWidget *field : textFields(paramWidget)) {
        // textFields() returns only line edits and plain text editors, so whatever is not a
        // QLineEdit can be cast to QPlainTextEdit without a further check.
        if (auto *edit = qobject_cast<QLineEdit *>(field)) {
            edit->setText(text);
        } else {
            qobject_cast<QPlainTextEdit *>(field)->setPlainText(text);
        }
    }
}

// The statement of one element as a script of its own: a test in an "if", an action alone or
// inside the loop it needs.
QString statement(const QString &keyword, bool condition, const QString &code)
{
    // The action in the block is only there to complete the "if"; the test itself is what matters.
    if (condition) {
        return QStringLiteral("if %1\n{\n    stop;\n}\n").arg(code);
    }
    // These two are valid only inside a "foreverypart" loop, so "break;" is wrapped in one, while
    // "keep;" simply becomes one line.
    if (keyword == QLatin1String("break") || keyword == QLatin1String("extracttext")) {
        return QStringLiteral("foreverypart\n{\n    %1\n}\n").arg(code);
    }
    return code + u'\n';
}

// Puts the require line in front of the body. The names "date" and "regex" give require ["date",
// "regex"]; and with no requirements the body is returned as it is, since an empty name would be
// wrong there.
QString script(const QStringList &requirements, const QString &body)
{
    if (requirements.isEmpty()) {
        return body;
    }
    return QStringLiteral("require [\"%1\"];\n").arg(requirements.join(QStringLiteral("\", \""))) + body;
}

// Collects every gate of both tables plus three capabilities that no row names. Rows without a
// gate add nothing because empty parts are skipped, and "imap4flags|imapflags" adds both names.
// Repeats such as "date" stay in, which does not matter for lookups with contains().
QStringList everyGate()
{
    QStringList capabilities{QStringLiteral("regex"), QStringLiteral("comparator-i;ascii-numeric"), QStringLiteral("spamtestplus")};
    for (const Entry &entry : kConditions + kActions) {
        capabilities << entry.gate.split(u'|', Qt::SkipEmptyParts);
    }
    return capabilities;
}

// Both lists of one call, deleted with this object.
struct Lists {
    explicit Lists(ZSieveUi::SieveEditorGraphicalModeWidgetAbstract *widget)
        : conditions(ZSieveUi::createAllConditions(widget))
        , actions(ZSieveUi::createAllActions(widget))
    {
    }
    // The elements have no parent, so nobody else deletes them. A page handed to the constructor
    // should be declared before this object, so that the elements go first.
    ~Lists()
    {
        qDeleteAll(conditions);
        qDeleteAll(actions);
    }
    // A copy would hold the same pointers and delete each element a second time.
    Lists(const Lists &) = delete;
    Lists &operator=(const Lists &) = delete;

    // Calls check with every element and whether it is a condition.
    template<typename Check>
    void forEach(Check check) const
    {
        // Conditions come first, then actions, each in list order. The flag tells the callback the
        // real type, which it needs when it gets the element as the common base class and has to
        // cast it back.
        for (ZSieveUi::SieveCondition *condition : conditions) {
            check(condition, true);
        }
        for (ZSieveUi::SieveAction *action : actions) {
            check(action, false);
        }
    }

    // The lists cannot change, so the destructor deletes exactly what the factories returned; the
    // elements they point to can still be modified.
    const QList<ZSieveUi::SieveCondition *> conditions;
    const QList<ZSieveUi::SieveAction *> actions;
};
}

// fixedOrder ties the tables to the full lists, and the gating tests then rely on the same tables
// for the filtered ones. The tests that need a compiler or a server skip themselves when it is
// unavailable.
class SieveElementListsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The lists are not filtered: every element whatever the server supports, in the rows'
    // order, each new and without a parent.
    void fixedOrder_data()
    {
        QTest::addColumn<bool>("withPage");
        QTest::newRow("with a page") << true;
        QTest::newRow("without a page") << false;
    }

    void fixedOrder()
    {
        QFETCH(bool, withPage);
        ZSieveTest::TestGraphicalModeWidget page({QStringLiteral("fileinto")});
        // The null page checks that the factories return the same complete lists when there is no
        // page to ask for capabilities.
        ZSieveUi::SieveEditorGraphicalModeWidgetAbstract *widget = withPage ? &page : nullptr;
        const Lists lists(widget);
        const QList<ZSieveUi::SieveCondition *> &conditions = lists.conditions;
        const QList<ZSieveUi::SieveAction *> &actions = lists.actions;
        const QList<Entry> expectedConditions = present(kConditions, kConditionsToCome);
        const QList<Entry> expectedActions = present(kActions, kActionsToCome);
        // These comparisons leave the test on a mismatch, so the loops below can index the
        // expected rows without a size check of their own.
        QCOMPARE(names(conditions), keywords(expectedConditions));
        QCOMPARE(names(actions), keywords(expectedActions));
        for (qsizetype i = 0; i < conditions.size(); ++i) {
            QCOMPARE(conditions.at(i)->label(), expectedConditions.at(i).label);
            QVERIFY(!conditions.at(i)->parent());
        }
        for (qsizetype i = 0; i < actions.size(); ++i) {
            QCOMPARE(actions.at(i)->label(), expectedActions.at(i).label);
            QVERIFY(!actions.at(i)->parent());
        }
        // A second call makes objects of its own.
        const Lists again(widget);
        // Both sets are alive at the same time, so an equal pointer would mean a shared object and
        // not merely memory that was used again.
        for (ZSieveUi::SieveCondition *condition : again.conditions) {
            QVERIFY(!conditions.contains(condition));
        }
        for (ZSieveUi::SieveAction *action : again.actions) {
            QVERIFY(!actions.contains(action));
        }
    }

    // With no capabilities only the ungated elements remain, with every gate listed all of them.
    void gating_data()
    {
        QTest::addColumn<QStringList>("capabilities");
        QTest::newRow("none") << QStringList();
        QTest::newRow("every gate") << everyGate();
        // The three flag actions accept the old extension, but "hasflag" does not and stays out.
        QTest::newRow("old flags only") << QStringList{QStringLiteral("imapflags")};
        // Capability names must match exactly, so this row offers no more than the empty list
        // does.
        QTest::newRow("case differs") << QStringList{QStringLiteral("Spamtest"), QStringLiteral("IMAP4FLAGS")};
    }

    void gating()
    {
        QFETCH(QStringList, capabilities);
        ZSieveTest::TestGraphicalModeWidget page(capabilities);
        const Lists lists(&page);
        // The address of the list is passed even when it is empty, as a null pointer would switch
        // the filter off.
        QCOMPARE(offered(lists.conditions), keywords(present(kConditions, kConditionsToCome), &capabilities));
        QCOMPARE(offered(lists.actions), keywords(present(kActions, kActionsToCome), &capabilities));
    }

    // The offered lists hold what the gate lets through of the full lists, in their order, new
    // for each call, also when the answer for those capabilities is already known. The flag
    // actions name the extension after the page's own capabilities, so those count as well.
    void offeredOnly_data()
    {
        QTest::addColumn<QStringList>("own");
        QTest::addColumn<QStringList>("capabilities");
        QTest::newRow("none") << QStringList() << QStringList();
        QTest::newRow("every gate") << everyGate() << everyGate();
        QTest::newRow("old flags") << QStringList{QStringLiteral("imapflags")} << QStringList{QStringLiteral("imapflags")};
        // The capabilities equal those of the row above and only the page differs. Flag actions
        // that name "imap4flags" are not covered by a list holding just "imapflags", so an answer
        // remembered by the capabilities alone would be wrong here.
        QTest::newRow("same list, page lists the new flags") << QStringList{QStringLiteral("imap4flags")} << QStringList{QStringLiteral("imapflags")};
        QTest::newRow("case differs") << QStringList{QStringLiteral("Body")} << QStringList{QStringLiteral("Body")};
    }

    void offeredOnly()
    {
        QFETCH(QStringList, own);
        QFETCH(QStringList, capabilities);
        ZSieveTest::TestGraphicalModeWidget page(own);
        const Lists all(&page);
        // Works out the expected names from the unfiltered elements: those without a capability
        // check pass, the others need theirs in the list. The local variable hides the names()
        // function only inside this lambda.
        const auto gated = [&capabilities](const auto &elements) {
            QStringList names;
            for (const auto *element : elements) {
                if (!element->checksServerCapability() || capabilities.contains(element->serverCapability())) {
                    names << element->name();
                }
            }
            return names;
        };
        // The second round repeats the same page and capabilities, so it covers the case where the
        // answer is already known. The elements of the first round are deleted by then, so handing
        // those out again would not do.
        for (int call = 0; call < 2; ++call) {
            const QList<ZSieveUi::SieveCondition *> conditions = ZSieveUi::createOfferedConditions(&page, capabilities);
            const QList<ZSieveUi::SieveAction *> actions = ZSieveUi::createOfferedActions(&page, capabilities);
            QCOMPARE(names(conditions), gated(all.conditions));
            QCOMPARE(names(actions), gated(all.actions));
            // A null parent converts to false, so none_of holds only if no element has a parent.
            // That matters because the lists are deleted by hand just below.
            QVERIFY(std::none_of(conditions.cbegin(), conditions.cend(), std::mem_fn(&QObject::parent)));
            QVERIFY(std::none_of(actions.cbegin(), actions.cend(), std::mem_fn(&QObject::parent)));
            qDeleteAll(conditions);
            qDeleteAll(actions);
        }
    }

    // Every element's new form writes text the Sieve compiler accepts.
    void defaultsCompile()
    {
        const QString missing = SieveTools::compilerUnavailableReason();
        if (!missing.isEmpty()) {
            ZSIEVE_SKIP(missing);
        }
        ZSieveTest::TestGraphicalModeWidget page(everyGate());
        const Lists lists(&page);
        // Problems are collected here because a QVERIFY inside the lambda would only return from
        // the lambda. It also lets one run name every element that fails.
        QString failures;
        const auto check = [&failures](ZSieveUi::SieveCommonActionCondition *element, bool condition) {
            const std::unique_ptr<QWidget> param(element->createParamWidget(nullptr));
            fillRequired(element->name(), param.get());
            const QString code = element->generateCode(param.get());
            if (code.isEmpty()) {
                failures += element->name() + QStringLiteral(": no text\n");
                return;
            }
            // This comes after the check for empty text, so even elements the compiler does not
            // know must generate something.
            if (kNotCompiled.contains(element->name())) {
                return;
            }
            const QStringList requirements = element->requiredExtensions(param.get());
            // A condition is passed as a bare test, as the element kind given below says. An
            // action goes through statement() for the loop it may need, and chopped(1) removes the
            // newline added there: "keep;\n" becomes "keep;".
            const QString text = condition ? code : statement(element->name(), false, code).chopped(1);
            const QString errors = SieveTools::elementErrors(text, requirements, condition ? SieveTools::Element::Test : SieveTools::Element::Action);
            if (!errors.isEmpty()) {
                failures += element->name() + QStringLiteral(": ") + errors + u'\n';
            }
        };
        lists.forEach(check);
        QVERIFY2(failures.isEmpty(), qPrintable(failures));
    }

    // A double quote and a backslash typed into any text field of any element come back
    // unchanged once the element's text is written and loaded again.
    void typedQuotesSurvive()
    {
        ZSieveTest::TestGraphicalModeWidget page(everyGate());
        const Lists lists(&page);
        QString failures;
        const auto check = [&failures](ZSieveUi::SieveCommonActionCondition *element, bool condition) {
            // "break" is a control; the row of loops loads it, and its own tests cover it.
            if (element->name() == QLatin1String("break")) {
                return;
            }
            const std::unique_ptr<QWidget> param(element->createParamWidget(nullptr));
            // The typed text is a"b\c, with the two characters that need escaping in a quoted
            // Sieve string. Every field gets it, so fillRequired() is not needed here.
            typeIntoEveryField(param.get(), QStringLiteral("a\"b\\c"));
            // The reference is what the fields hold after typing, not the literal, so a field that
            // alters its input is not mistaken for a loss on loading.
            const QStringList typed = fieldTexts(param.get());
            const QString text = statement(element->name(), condition, element->generateCode(param.get()));
            // The casts rely on the flag from forEach() matching the list the element came from.
            const ZSieveTest::Loaded loaded = condition ? ZSieveTest::loadCondition(*static_cast<ZSieveUi::SieveCondition *>(element), text)
                                                        : ZSieveTest::loadAction(*static_cast<ZSieveUi::SieveAction *>(element), text);
            if (!loaded.ok) {
                // Whole lists are compared, so a form that comes back with more or fewer text
                // fields fails as well, not just one with changed text.
                failures += QStringLiteral("%1: %2\n").arg(element->name(), loaded.error);
            } else if (const QStringList back = fieldTexts(loaded.paramWidget); back != typed) {
                failures += QStringLiteral("%1: typed %2, loaded %3 from\n%4\n").arg(element->name(), typed.join(QStringLiteral(" | ")), back.join(QStringLiteral(" | ")), text);
            }
        };
        lists.forEach(check);
        QVERIFY2(failures.isEmpty(), qPrintable(failures));
    }

    // Against a real server: the capabilities it announces offer exactly the elements it
    // supports, and the server accepts the text of every one of them.
    void gatingOnDovecot()
    {
        const QString reason = ZSieveTest::DovecotServer::unavailableReason();
        if (!reason.isEmpty()) {
            ZSIEVE_SKIP(reason);
        }
        ZSieveTest::DovecotServer::Options options;
        // The leading plus adds an extension to the ones Dovecot enables by default instead of
        // replacing that set.
        options.extensions = {QStringLiteral("+spamtest"), QStringLiteral("+spamtestplus"), QStringLiteral("+virustest"), QStringLiteral("+editheader"), QStringLiteral("+mboxmetadata"), QStringLiteral("+servermetadata")};
        ZSieveTest::DovecotServer server(options);
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        // Has to come before the first job, which connects with this certificate.
        ZSieveTest::trustCertificates(server.certificatePath());
        const auto listing = ZSieveTest::runJob(ZManageSieve::SieveJob::list(server.url(QStringLiteral("alice"))));
        QVERIFY2(listing->success, qPrintable(listing->errorString));
        const QStringList capabilities = listing->capabilities;
        // "editheader" is one of the extensions added above, so finding it shows that the options
        // reached the server.
        QVERIFY(capabilities.contains(QStringLiteral("editheader")));

        // The page gets the announced list itself, so the elements and the table are judged by the
        // same capabilities.
        ZSieveTest::TestGraphicalModeWidget page(capabilities);
        const Lists lists(&page);
        QCOMPARE(offered(lists.conditions), keywords(present(kConditions, kConditionsToCome), &capabilities));
        QCOMPARE(offered(lists.actions), keywords(present(kActions, kActionsToCome), &capabilities));

        QString failures;
        const auto check = [&](ZSieveUi::SieveCommonActionCondition *element, bool condition) {
            // Elements the server does not announce are left out here, so kNotCompiled is not
            // consulted in this test.
            if (!element->isOffered()) {
                return;
            }
            const std::unique_ptr<QWidget> param(element->createParamWidget(nullptr));
            fillRequired(element->name(), param.get());
            // The server checks a complete script, so the require line has to be added, built from
            // what the filled-in form says it needs. The form is therefore filled before either
            // call reads it.
            const QString text = script(element->requiredExtensions(param.get()), statement(element->name(), condition, element->generateCode(param.get())));
            const auto checked = ZSieveTest::runJob(ZManageSieve::SieveJob::check(server.url(QStringLiteral("alice"), QStringLiteral("gating")), text));
            if (!checked->success) {
                failures += QStringLiteral("%1: %2\n%3\n").arg(element->name(), checked->errorString, text);
            }
        };
        lists.forEach(check);
        QVERIFY2(failures.isEmpty(), qPrintable(failures));
    }
};

ZSIEVE_TEST_GUI_MAIN(SieveElementListsTest)
#include "tst_sieveelementlists.moc"
