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

using namespace Qt::Literals::StringLiterals;
using ZSieveTest::SieveTools;

namespace
{
struct Entry {
    QString keyword;
    QString label;
    QString gate; // empty: always offered
};

const QList<Entry> kConditions = {
    {u"header"_s, u"Header"_s, {}},
    {u"address"_s, u"Address"_s, {}},
    {u"size"_s, u"Size"_s, {}},
    {u"envelope"_s, u"Envelope"_s, u"envelope"_s},
    {u"exists"_s, u"Exists"_s, {}},
    {u"true"_s, u"True"_s, {}},
    {u"false"_s, u"False"_s, {}},
    {u"body"_s, u"Body"_s, u"body"_s},
    {u"date"_s, u"Date"_s, u"date"_s},
    {u"currentdate"_s, u"Currentdate"_s, u"date"_s},
    {u"mailboxexists"_s, u"Mailbox exists"_s, u"mailbox"_s},
    {u"spamtest"_s, u"Spam Test"_s, u"spamtest"_s},
    {u"virustest"_s, u"Virus Test"_s, u"virustest"_s},
    {u"ihave"_s, u"IHave"_s, u"ihave"_s},
    {u"environment"_s, u"Environment"_s, u"environment"_s},
    {u"hasflag"_s, u"Has Flag"_s, u"imap4flags"_s},
    {u"metadata"_s, u"Meta Data"_s, u"mboxmetadata"_s},
    {u"convert"_s, u"Convert"_s, u"convert"_s},
    {u"metadataexists"_s, u"Metadata exists"_s, u"mboxmetadata"_s},
    {u"servermetadata"_s, u"Server Meta Data"_s, u"servermetadata"_s},
    {u"servermetadataexists"_s, u"Server Meta Data Exists"_s, u"servermetadata"_s},
};

// The flag actions are offered with either flag extension.
const QString kFlags = u"imap4flags|imapflags"_s;

const QList<Entry> kActions = {
    {u"discard"_s, u"Discard"_s, {}},
    {u"stop"_s, u"Stop"_s, {}},
    {u"setflag"_s, u"Set Flags"_s, kFlags},
    {u"addflag"_s, u"Add Flags"_s, kFlags},
    {u"removeflag"_s, u"Remove Flags"_s, kFlags},
    {u"fileinto"_s, u"File Into"_s, u"fileinto"_s},
    {u"reject"_s, u"Reject"_s, u"reject"_s},
    {u"ereject"_s, u"E-Reject"_s, u"ereject"_s},
    {u"keep"_s, u"Keep"_s, {}},
    {u"redirect"_s, u"Redirect"_s, {}},
    {u"notify"_s, u"Notify"_s, u"enotify"_s},
    {u"deleteheader"_s, u"Delete header"_s, u"editheader"_s},
    {u"addheader"_s, u"Add header"_s, u"editheader"_s},
    {u"vacation"_s, u"Vacation"_s, u"vacation"_s},
    {u"enclose"_s, u"Enclose"_s, u"enclose"_s},
    {u"replace"_s, u"Replace"_s, u"replace"_s},
    {u"extracttext"_s, u"Extract Text"_s, u"extracttext"_s},
    {u"break"_s, u"Break"_s, u"foreverypart"_s},
    {u"convert"_s, u"Convert"_s, u"convert"_s},
    {u"set"_s, u"Variable"_s, u"variables"_s},
    {u"return"_s, u"Return"_s, u"include"_s},
};

// Elements whose classes this tree does not have yet; empty once every element is built, and
// then every check below covers all 21 conditions and 21 actions.
const QSet<QString> kConditionsToCome = {};
const QSet<QString> kActionsToCome = {};

// What the installed Sieve compiler (and so Dovecot) does not implement.
const QSet<QString> kNotCompiled = {u"convert"_s, u"enclose"_s, u"replace"_s, u"ereject"_s};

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

template<typename Element>
QStringList names(const QList<Element *> &elements)
{
    QStringList list;
    for (const Element *element : elements) {
        list << element->name();
    }
    return list;
}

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
    static const QMap<QString, QPair<QString, QString>> required{{u"extracttext"_s, {u"variablename"_s, u"text"_s}},
                                                                 {u"set"_s, {u"value"_s, u"name"_s}},
                                                                 {u"notify"_s, {u"method"_s, u"mailto:alice@example.org"_s}}};
    if (const auto field = required.constFind(keyword); field != required.cend()) {
        paramWidget->findChild<QLineEdit *>(field->first)->setText(field->second);
    }
    // A redirect needs an address; the address edit may come from a plug-in.
    if (keyword == QLatin1String("redirect")) {
        paramWidget->findChild<ZSieveUi::AbstractSelectEmailLineEdit *>(u"RedirectEdit"_s)->setText(u"bob@example.org"_s);
    }
}

// The text fields a user types into: the shown, writable line edits (not those inside spin or
// combo boxes) and message editors, in the order the form made them.
QList<QWidget *> textFields(const QWidget *paramWidget)
{
    QList<QWidget *> fields;
    for (QWidget *child : paramWidget->findChildren<QWidget *>()) {
        if (child->isHidden()) {
            continue;
        }
        const QWidget *holder = child->parentWidget();
        const auto *edit = qobject_cast<QLineEdit *>(child);
        const auto *message = qobject_cast<QPlainTextEdit *>(child);
        if ((edit && !edit->isReadOnly() && !qobject_cast<const QAbstractSpinBox *>(holder) && !qobject_cast<const QComboBox *>(holder))
            || (message && !message->isReadOnly())) {
            fields << child;
        }
    }
    return fields;
}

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
    if (condition) {
        return u"if %1\n{\n    stop;\n}\n"_s.arg(code);
    }
    if (keyword == QLatin1String("break") || keyword == QLatin1String("extracttext")) {
        return u"foreverypart\n{\n    %1\n}\n"_s.arg(code);
    }
    return code + u'\n';
}

QString script(const QStringList &requirements, const QString &body)
{
    if (requirements.isEmpty()) {
        return body;
    }
    return u"require [\"%1\"];\n"_s.arg(requirements.join(u"\", \""_s)) + body;
}

QStringList everyGate()
{
    QStringList capabilities{u"regex"_s, u"comparator-i;ascii-numeric"_s, u"spamtestplus"_s};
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
    ~Lists()
    {
        qDeleteAll(conditions);
        qDeleteAll(actions);
    }
    Lists(const Lists &) = delete;
    Lists &operator=(const Lists &) = delete;

    // Calls check with every element and whether it is a condition.
    template<typename Check>
    void forEach(Check check) const
    {
        for (ZSieveUi::SieveCondition *condition : conditions) {
            check(condition, true);
        }
        for (ZSieveUi::SieveAction *action : actions) {
            check(action, false);
        }
    }

    const QList<ZSieveUi::SieveCondition *> conditions;
    const QList<ZSieveUi::SieveAction *> actions;
};
}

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
        ZSieveTest::TestGraphicalModeWidget page({u"fileinto"_s});
        ZSieveUi::SieveEditorGraphicalModeWidgetAbstract *widget = withPage ? &page : nullptr;
        const Lists lists(widget);
        const QList<ZSieveUi::SieveCondition *> &conditions = lists.conditions;
        const QList<ZSieveUi::SieveAction *> &actions = lists.actions;
        const QList<Entry> expectedConditions = present(kConditions, kConditionsToCome);
        const QList<Entry> expectedActions = present(kActions, kActionsToCome);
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
        QTest::newRow("old flags only") << QStringList{u"imapflags"_s};
        QTest::newRow("case differs") << QStringList{u"Spamtest"_s, u"IMAP4FLAGS"_s};
    }

    void gating()
    {
        QFETCH(QStringList, capabilities);
        ZSieveTest::TestGraphicalModeWidget page(capabilities);
        const Lists lists(&page);
        QCOMPARE(offered(lists.conditions), keywords(present(kConditions, kConditionsToCome), &capabilities));
        QCOMPARE(offered(lists.actions), keywords(present(kActions, kActionsToCome), &capabilities));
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
        QString failures;
        const auto check = [&failures](ZSieveUi::SieveCommonActionCondition *element, bool condition) {
            const std::unique_ptr<QWidget> param(element->createParamWidget(nullptr));
            fillRequired(element->name(), param.get());
            const QString code = element->generateCode(param.get());
            if (code.isEmpty()) {
                failures += element->name() + u": no text\n"_s;
                return;
            }
            if (kNotCompiled.contains(element->name())) {
                return;
            }
            const QStringList requirements = element->requiredExtensions(param.get());
            const QString text = condition ? code : statement(element->name(), false, code).chopped(1);
            const QString errors = SieveTools::elementErrors(text, requirements, condition ? SieveTools::Element::Test : SieveTools::Element::Action);
            if (!errors.isEmpty()) {
                failures += element->name() + u": "_s + errors + u'\n';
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
            typeIntoEveryField(param.get(), u"a\"b\\c"_s);
            const QStringList typed = fieldTexts(param.get());
            const QString text = statement(element->name(), condition, element->generateCode(param.get()));
            const ZSieveTest::Loaded loaded = condition ? ZSieveTest::loadCondition(*static_cast<ZSieveUi::SieveCondition *>(element), text)
                                                        : ZSieveTest::loadAction(*static_cast<ZSieveUi::SieveAction *>(element), text);
            if (!loaded.ok) {
                failures += u"%1: %2\n"_s.arg(element->name(), loaded.error);
            } else if (const QStringList back = fieldTexts(loaded.paramWidget); back != typed) {
                failures += u"%1: typed %2, loaded %3 from\n%4\n"_s.arg(element->name(), typed.join(u" | "_s), back.join(u" | "_s), text);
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
        options.extensions = {u"+spamtest"_s, u"+spamtestplus"_s, u"+virustest"_s, u"+editheader"_s, u"+mboxmetadata"_s, u"+servermetadata"_s};
        ZSieveTest::DovecotServer server(options);
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        ZSieveTest::trustCertificates(server.certificatePath());
        const auto listing = ZSieveTest::runJob(ZManageSieve::SieveJob::list(server.url(u"alice"_s)));
        QVERIFY2(listing->success, qPrintable(listing->errorString));
        const QStringList capabilities = listing->capabilities;
        QVERIFY(capabilities.contains(u"editheader"_s));

        ZSieveTest::TestGraphicalModeWidget page(capabilities);
        const Lists lists(&page);
        QCOMPARE(offered(lists.conditions), keywords(present(kConditions, kConditionsToCome), &capabilities));
        QCOMPARE(offered(lists.actions), keywords(present(kActions, kActionsToCome), &capabilities));

        QString failures;
        const auto check = [&](ZSieveUi::SieveCommonActionCondition *element, bool condition) {
            if (!element->isOffered()) {
                return;
            }
            const std::unique_ptr<QWidget> param(element->createParamWidget(nullptr));
            fillRequired(element->name(), param.get());
            const QString text = script(element->requiredExtensions(param.get()), statement(element->name(), condition, element->generateCode(param.get())));
            const auto checked = ZSieveTest::runJob(ZManageSieve::SieveJob::check(server.url(u"alice"_s, u"gating"_s), text));
            if (!checked->success) {
                failures += u"%1: %2\n%3\n"_s.arg(element->name(), checked->errorString, text);
            }
        };
        lists.forEach(check);
        QVERIFY2(failures.isEmpty(), qPrintable(failures));
    }
};

ZSIEVE_TEST_GUI_MAIN(SieveElementListsTest)
#include "tst_sieveelementlists.moc"
