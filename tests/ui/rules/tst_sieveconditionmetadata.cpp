/*
 * Checks the conditions that look at mailbox and server annotations, all through the common
 * SieveCondition interface. A keyword column selects the class in make(), so one slot body serves
 * the four and their differences sit in the data rows. Scripts are loaded, written, loaded and
 * written again, while typed text is put straight into the form fields and generated once. In both
 * cases the result is compiled with the extensions reported along with it. The page passed to
 * make() is kept as a pointer by the tests' set-up and must therefore live longer than the
 * element.
 */
#include "conditions/sieveconditionmetadata.h"
#include "conditions/sieveconditionmetadataexists.h"
#include "conditions/sieveconditionservermetadata.h"
#include "conditions/sieveconditionservermetadataexists.h"
#include "ruletestsupport.h"
#include "sievetools.h"
#include "widgets/abstractmoveimapfolderwidget.h"
#include "widgets/abstractregexpeditorlineedit.h"
#include "widgets/selectmatchtypecombobox.h"
#include "ztestmain.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using ZSieveTest::SieveTools;

namespace
{
// Covers both pairs of tests and the regex match type, so that one page can serve the rows of all
// keywords.
const QStringList kServer{QStringLiteral("mboxmetadata"), QStringLiteral("servermetadata"), QStringLiteral("regex")};

// Creates the element for a keyword. The last class has no comparison of its own: a keyword that
// matches none of the three above also ends there, so a misspelt row shows up as a wrong name or
// wrong text and not as a null pointer.
std::unique_ptr<ZSieveUi::SieveCondition> make(const QString &keyword, ZSieveUi::SieveEditorGraphicalModeWidgetAbstract *page)
{
    if (keyword == QLatin1String("metadata")) {
        return std::make_unique<ZSieveUi::SieveConditionMetaData>(page);
    }
    if (keyword == QLatin1String("metadataexists")) {
        return std::make_unique<ZSieveUi::SieveConditionMetaDataExists>(page);
    }
    if (keyword == QLatin1String("servermetadata")) {
        return std::make_unique<ZSieveUi::SieveConditionServerMetaData>(page);
    }
    return std::make_unique<ZSieveUi::SieveConditionServerMetaDataExists>(page);
}
}

// The four annotation tests of mailboxes and of the server.
class SieveConditionMetaDataTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The capability is not the keyword: "metadataexists" depends on "mboxmetadata", and
    // "servermetadataexists" on "servermetadata". Two tests share each capability.
    void elements_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("capability");
        QTest::addColumn<QString>("url");
        QTest::newRow("metadata") << QStringLiteral("metadata") << QStringLiteral("Meta Data") << QStringLiteral("mboxmetadata") << QStringLiteral("https://datatracker.ietf.org/doc/html/rfc5490#page-5");
        QTest::newRow("metadataexists") << QStringLiteral("metadataexists") << QStringLiteral("Metadata exists") << QStringLiteral("mboxmetadata")
                                        << QStringLiteral("https://datatracker.ietf.org/doc/html/rfc5490#page-6");
        QTest::newRow("servermetadata") << QStringLiteral("servermetadata") << QStringLiteral("Server Meta Data") << QStringLiteral("servermetadata")
                                        << QStringLiteral("https://datatracker.ietf.org/doc/html/rfc5490#page-5");
        QTest::newRow("servermetadataexists") << QStringLiteral("servermetadataexists") << QStringLiteral("Server Meta Data Exists") << QStringLiteral("servermetadata")
                                              << QStringLiteral("https://datatracker.ietf.org/doc/html/rfc5490#page-4");
    }

    void elements()
    {
        QFETCH(QString, keyword);
        QFETCH(QString, label);
        QFETCH(QString, capability);
        QFETCH(QString, url);
        // The fixed properties are read without a page. Only the question whether the test is
        // offered needs one, and that gets its own pages below.
        const auto element = make(keyword, nullptr);
        QCOMPARE(element->name(), keyword);
        QCOMPARE(element->label(), label);
        QVERIFY(element->checksServerCapability());
        QCOMPARE(element->serverCapability(), capability);
        QVERIFY(!element->helpText().isEmpty());
        QCOMPARE(element->helpUrl().toString(), url);
        // Each server offers the pair of its capability only.
        for (const QString &listed : {QStringLiteral("mboxmetadata"), QStringLiteral("servermetadata")}) {
            // This page has a single capability. For "metadataexists" the expected answers are
            // true with "mboxmetadata" and false with "servermetadata".
            ZSieveTest::TestGraphicalModeWidget page({listed});
            QCOMPARE(make(keyword, &page)->isOffered(), listed == capability);
        }
    }

    // The tests differ in their positional arguments. "metadata" takes mailbox, annotation and
    // key; "servermetadata" has no mailbox; the two "exists" tests have no key and no match type.
    // The limits in the "Too many argument" reports follow from that.
    void roundTrip_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("generated");
        QTest::addColumn<QString>("error");
        QTest::newRow("metadata") << QStringLiteral("metadata") << QStringLiteral("metadata :is \"INBOX\" \"/private/comment\" \"urgent\"")
                                  << QStringLiteral("metadata :is \"INBOX\" \"/private/comment\" \"urgent\"") << QString();
        // The quote is unescaped on loading and escaped again on writing, so the text comes back
        // unchanged.
        QTest::newRow("metadata quote") << QStringLiteral("metadata") << QStringLiteral("metadata :is \"INBOX\" \"/private/comment\" \"a\\\"b\"")
                                        << QStringLiteral("metadata :is \"INBOX\" \"/private/comment\" \"a\\\"b\"") << QString();
        QTest::newRow("metadata negated") << QStringLiteral("metadata") << QStringLiteral("not metadata :contains \"INBOX\" \"/private/x\" \"y\"")
                                          << QStringLiteral("not metadata :contains \"INBOX\" \"/private/x\" \"y\"") << QString();
        // Without a tag the default ":is" is written out, and the negation goes in front of the
        // test name.
        QTest::newRow("metadata negated, no tag") << QStringLiteral("metadata") << QStringLiteral("not metadata \"INBOX\" \"/private/x\" \"y\"")
                                                  << QStringLiteral("not metadata :is \"INBOX\" \"/private/x\" \"y\"") << QString();
        // This comes back without a report because the page lists "regex".
        QTest::newRow("metadata regex") << QStringLiteral("metadata") << QStringLiteral("metadata :regex \"INBOX\" \"/private/x\" \"^a\"")
                                        << QStringLiteral("metadata :regex \"INBOX\" \"/private/x\" \"^a\"") << QString();
        // A list counts as one argument, so it fills the key position and only its spacing
        // changes.
        QTest::newRow("metadata key list") << QStringLiteral("metadata") << QStringLiteral("metadata :is \"INBOX\" \"/private/x\" [\"a\", \"b\"]")
                                           << QStringLiteral("metadata :is \"INBOX\" \"/private/x\" [ \"a\", \"b\" ]") << QString();
        // Three strings are allowed, the fourth is dropped and counted: "max value is 3, number of
        // value found 4".
        QTest::newRow("metadata fourth string") << QStringLiteral("metadata") << QStringLiteral("metadata :is \"INBOX\" \"/private/x\" \"y\" \"z\"")
                                                << QStringLiteral("metadata :is \"INBOX\" \"/private/x\" \"y\"")
                                                << QStringLiteral("Too many argument found for \"metadata\", max value is 3, number of value found 4 for str\n");
        // The argument "i;octet" must go with its tag. Left behind, it would be taken as the
        // mailbox and push the other strings one place on.
        QTest::newRow("metadata comparator") << QStringLiteral("metadata") << QStringLiteral("metadata :comparator \"i;octet\" :is \"INBOX\" \"/private/x\" \"y\"")
                                             << QStringLiteral("metadata :is \"INBOX\" \"/private/x\" \"y\"")
                                             << QStringLiteral("Unknown tag \"comparator\" during parsing condition \"metadata\"\n");
        QTest::newRow("metadata comment") << QStringLiteral("metadata") << QStringLiteral("metadata :is \"INBOX\" \"/private/x\" \"y\" # c\n")
                                          << QStringLiteral("metadata :is \"INBOX\" \"/private/x\" \"y\" # c") << QString();
        // Without a mailbox the annotation is the first string, and the negation works as it does
        // for "metadata".
        QTest::newRow("servermetadata") << QStringLiteral("servermetadata") << QStringLiteral("not servermetadata :contains \"/shared/comment\" \"test\"")
                                        << QStringLiteral("not servermetadata :contains \"/shared/comment\" \"test\"") << QString();
        QTest::newRow("servermetadata quote") << QStringLiteral("servermetadata") << QStringLiteral("servermetadata :is \"/shared/comment\" \"a\\\"b\"")
                                              << QStringLiteral("servermetadata :is \"/shared/comment\" \"a\\\"b\"") << QString();
        // One argument fewer than "metadata", so here the third string is already the surplus one.
        QTest::newRow("servermetadata third string") << QStringLiteral("servermetadata") << QStringLiteral("servermetadata :is \"/shared/x\" \"y\" \"z\"")
                                                     << QStringLiteral("servermetadata :is \"/shared/x\" \"y\"")
                                                     << QStringLiteral("Too many argument found for \"servermetadata\", max value is 2, number of value found 3 for str\n");
        QTest::newRow("metadataexists") << QStringLiteral("metadataexists") << QStringLiteral("metadataexists \"INBOX\" \"/private/comment\"")
                                        << QStringLiteral("metadataexists \"INBOX\" \"/private/comment\"") << QString();
        // The annotation names may be a list, which stays in the second position.
        QTest::newRow("metadataexists list") << QStringLiteral("metadataexists") << QStringLiteral("metadataexists \"INBOX\" [\"/private/a\", \"/private/b\"]")
                                             << QStringLiteral("metadataexists \"INBOX\" [ \"/private/a\", \"/private/b\" ]") << QString();
        // This condition has no match type that could carry a negation. The "not" is reported as
        // an unknown tag and is absent from the written text, so the report is the only sign of
        // it.
        QTest::newRow("metadataexists negated") << QStringLiteral("metadataexists") << QStringLiteral("not metadataexists \"INBOX\" \"/private/x\"")
                                                << QStringLiteral("metadataexists \"INBOX\" \"/private/x\"")
                                                << QStringLiteral("Unknown tag \"not\" during parsing condition \"metadataexists\"\n");
        QTest::newRow("metadataexists third") << QStringLiteral("metadataexists") << QStringLiteral("metadataexists \"INBOX\" \"/private/x\" \"z\"")
                                              << QStringLiteral("metadataexists \"INBOX\" \"/private/x\"")
                                              << QStringLiteral("Too many argument found for \"metadataexists\", max value is 2, number of value found 3 for str\n");
        QTest::newRow("servermetadataexists") << QStringLiteral("servermetadataexists") << QStringLiteral("servermetadataexists \"/shared/a\"")
                                              << QStringLiteral("servermetadataexists \"/shared/a\"") << QString();
        // Each string replaces the one before, so the second name is what remains. No argument
        // count is involved, which is why the report is empty.
        QTest::newRow("servermetadataexists last kept") << QStringLiteral("servermetadataexists") << QStringLiteral("servermetadataexists \"/shared/a\" \"/shared/b\"")
                                                        << QStringLiteral("servermetadataexists \"/shared/b\"") << QString();
        // A condition without tags reports the name of the XML element, "tag", and not the tag's
        // own text "is". The string after it is still read.
        QTest::newRow("servermetadataexists tag") << QStringLiteral("servermetadataexists") << QStringLiteral("servermetadataexists :is \"/shared/a\"")
                                                  << QStringLiteral("servermetadataexists \"/shared/a\"")
                                                  << QStringLiteral("Unknown tag \"tag\" during parsing condition \"servermetadataexists\"\n");
    }

    void roundTrip()
    {
        QFETCH(QString, keyword);
        QFETCH(QString, script);
        QFETCH(QString, generated);
        QFETCH(QString, error);
        // One page with all capabilities is enough, since the rows do not test what a server
        // lacks.
        ZSieveTest::TestGraphicalModeWidget page(kServer);
        const ZSieveTest::RoundTrip trip = ZSieveTest::roundTripCondition(
            [&]() {
                // The factory refers to the keyword and the page of this slot, so it must not be
                // kept beyond the call.
                return make(keyword, &page);
            },
            script);
        QVERIFY2(trip.ok, qPrintable(trip.error));
        QCOMPARE(trip.generated, generated);
        // The text written after the second load must equal the first. A difference would mean
        // that the form changes a script each time it is opened.
        QCOMPARE(trip.regenerated, generated);
        QCOMPARE(trip.error, error);
        // The compile step needs the requirements as well as the text: a test from an extension is
        // rejected when the script does not require it.
        ZSIEVE_VERIFY_ELEMENT_COMPILES(trip.generated, trip.requirements, SieveTools::Element::Test);
    }

    // A new form writes a valid test, and typed quotes and backslashes are escaped.
    void typed_data()
    {
        // The same text goes into all fields of the form, so it appears once for each argument in
        // the expected result.
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("generated");
        // Even an untouched form writes its full set of arguments, as empty strings, and the
        // default match type.
        QTest::newRow("metadata empty") << QStringLiteral("metadata") << QString() << QStringLiteral("metadata :is \"\" \"\" \"\"");
        QTest::newRow("metadata typed") << QStringLiteral("metadata") << QStringLiteral("a\"\\") << QStringLiteral("metadata :is \"a\\\"\\\\\" \"a\\\"\\\\\" \"a\\\"\\\\\"");
        QTest::newRow("servermetadata typed") << QStringLiteral("servermetadata") << QStringLiteral("a\"\\") << QStringLiteral("servermetadata :is \"a\\\"\\\\\" \"a\\\"\\\\\"");
        QTest::newRow("metadataexists empty") << QStringLiteral("metadataexists") << QString() << QStringLiteral("metadataexists \"\" \"\"");
        QTest::newRow("metadataexists typed") << QStringLiteral("metadataexists") << QStringLiteral("a\"\\") << QStringLiteral("metadataexists \"a\\\"\\\\\" \"a\\\"\\\\\"");
        QTest::newRow("servermetadataexists typed") << QStringLiteral("servermetadataexists") << QStringLiteral("a\"\\") << QStringLiteral("servermetadataexists \"a\\\"\\\\\"");
    }

    void typed()
    {
        QFETCH(QString, keyword);
        QFETCH(QString, text);
        QFETCH(QString, generated);
        ZSieveTest::TestGraphicalModeWidget page(kServer);
        const auto element = make(keyword, &page);
        // The form has no parent, so the test owns it. It is declared after the element and is
        // therefore deleted before it.
        const std::unique_ptr<QWidget> param(element->createParamWidget(nullptr));
        // Attached after the form is built, so signals from filling in the defaults are not
        // counted.
        QSignalSpy changed(element.get(), &ZSieveUi::SieveCondition::valueChanged);
        // The fields differ between the tests, so mailbox and annotation are filled only where the
        // form has them.
        if (auto *mailbox = param->findChild<ZSieveUi::AbstractMoveImapFolderWidget *>(QStringLiteral("mailbox"))) {
            mailbox->setText(text);
        }
        if (auto *annotation = param->findChild<QLineEdit *>(QStringLiteral("annotation"))) {
            annotation->setText(text);
        }
        // The object name "value" is used for two kinds of widget: a regexp editor, or a plain
        // line edit. The editor is tried first. A form without one must have the line edit,
        // because the pointer is used directly.
        if (auto *value = param->findChild<ZSieveUi::AbstractRegexpEditorLineEdit *>(QStringLiteral("value"))) {
            value->setCode(text);
        } else {
            param->findChild<QLineEdit *>(QStringLiteral("value"))->setText(text);
        }
        // Setting an empty field to an empty text changes nothing, so no signal may come. For
        // other text at least one must; the number is left open because the forms have different
        // numbers of fields.
        QCOMPARE(changed.isEmpty(), text.isEmpty());
        const QString code = element->generateCode(param.get());
        QCOMPARE(code, generated);
        ZSIEVE_VERIFY_ELEMENT_COMPILES(code, element->requiredExtensions(param.get()), SieveTools::Element::Test);
    }

    void regexRequirement()
    {
        ZSieveTest::TestGraphicalModeWidget page(kServer);
        ZSieveUi::SieveConditionServerMetaData element(&page);
        const std::unique_ptr<QWidget> param(element.createParamWidget(nullptr));
        // The match type box is called "selecttype" in this form, not "matchtypecombobox" as in
        // the header condition. The lookup would return null after a rename, hence the check.
        auto *matchType = param->findChild<ZSieveUi::SelectMatchTypeComboBox *>(QStringLiteral("selecttype"));
        QVERIFY(matchType);
        // The default match type adds nothing, although the server does offer "regex".
        QCOMPARE(element.requiredExtensions(param.get()), QStringList{QStringLiteral("servermetadata")});
        // The negated variant is chosen on purpose: the prefix in its code must not hide that
        // regex is used. findData() gives -1 for an unknown code, which would clear the selection.
        matchType->setCurrentIndex(matchType->findData(QStringLiteral("[NOT]:regex")));
        // QStringList compares in order, so the test's own capability has to come before "regex".
        // The outer parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(element.requiredExtensions(param.get()), (QStringList{QStringLiteral("servermetadata"), QStringLiteral("regex")}));
    }
};

ZSIEVE_TEST_GUI_MAIN(SieveConditionMetaDataTest)
#include "tst_sieveconditionmetadata.moc"
