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

using namespace Qt::Literals::StringLiterals;
using ZSieveTest::SieveTools;

namespace
{
const QStringList kServer{u"mboxmetadata"_s, u"servermetadata"_s, u"regex"_s};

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
    void elements_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("capability");
        QTest::addColumn<QString>("url");
        QTest::newRow("metadata") << u"metadata"_s << u"Meta Data"_s << u"mboxmetadata"_s << u"https://datatracker.ietf.org/doc/html/rfc5490#page-5"_s;
        QTest::newRow("metadataexists") << u"metadataexists"_s << u"Metadata exists"_s << u"mboxmetadata"_s
                                        << u"https://datatracker.ietf.org/doc/html/rfc5490#page-6"_s;
        QTest::newRow("servermetadata") << u"servermetadata"_s << u"Server Meta Data"_s << u"servermetadata"_s
                                        << u"https://datatracker.ietf.org/doc/html/rfc5490#page-5"_s;
        QTest::newRow("servermetadataexists") << u"servermetadataexists"_s << u"Server Meta Data Exists"_s << u"servermetadata"_s
                                              << u"https://datatracker.ietf.org/doc/html/rfc5490#page-4"_s;
    }

    void elements()
    {
        QFETCH(QString, keyword);
        QFETCH(QString, label);
        QFETCH(QString, capability);
        QFETCH(QString, url);
        const auto element = make(keyword, nullptr);
        QCOMPARE(element->name(), keyword);
        QCOMPARE(element->label(), label);
        QVERIFY(element->checksServerCapability());
        QCOMPARE(element->serverCapability(), capability);
        QVERIFY(!element->helpText().isEmpty());
        QCOMPARE(element->helpUrl().toString(), url);
        // Each server offers the pair of its capability only.
        for (const QString &listed : {u"mboxmetadata"_s, u"servermetadata"_s}) {
            ZSieveTest::TestGraphicalModeWidget page({listed});
            QCOMPARE(make(keyword, &page)->isOffered(), listed == capability);
        }
    }

    void roundTrip_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("generated");
        QTest::addColumn<QString>("error");
        QTest::newRow("metadata") << u"metadata"_s << u"metadata :is \"INBOX\" \"/private/comment\" \"urgent\""_s
                                  << u"metadata :is \"INBOX\" \"/private/comment\" \"urgent\""_s << QString();
        QTest::newRow("metadata quote") << u"metadata"_s << u"metadata :is \"INBOX\" \"/private/comment\" \"a\\\"b\""_s
                                        << u"metadata :is \"INBOX\" \"/private/comment\" \"a\\\"b\""_s << QString();
        QTest::newRow("metadata negated") << u"metadata"_s << u"not metadata :contains \"INBOX\" \"/private/x\" \"y\""_s
                                          << u"not metadata :contains \"INBOX\" \"/private/x\" \"y\""_s << QString();
        QTest::newRow("metadata negated, no tag") << u"metadata"_s << u"not metadata \"INBOX\" \"/private/x\" \"y\""_s
                                                  << u"not metadata :is \"INBOX\" \"/private/x\" \"y\""_s << QString();
        QTest::newRow("metadata regex") << u"metadata"_s << u"metadata :regex \"INBOX\" \"/private/x\" \"^a\""_s
                                        << u"metadata :regex \"INBOX\" \"/private/x\" \"^a\""_s << QString();
        QTest::newRow("metadata key list") << u"metadata"_s << u"metadata :is \"INBOX\" \"/private/x\" [\"a\", \"b\"]"_s
                                           << u"metadata :is \"INBOX\" \"/private/x\" [ \"a\", \"b\" ]"_s << QString();
        QTest::newRow("metadata fourth string") << u"metadata"_s << u"metadata :is \"INBOX\" \"/private/x\" \"y\" \"z\""_s
                                                << u"metadata :is \"INBOX\" \"/private/x\" \"y\""_s
                                                << u"Too many argument found for \"metadata\", max value is 3, number of value found 4 for str\n"_s;
        QTest::newRow("metadata comparator") << u"metadata"_s << u"metadata :comparator \"i;octet\" :is \"INBOX\" \"/private/x\" \"y\""_s
                                             << u"metadata :is \"INBOX\" \"/private/x\" \"y\""_s
                                             << u"Unknown tag \"comparator\" during parsing condition \"metadata\"\n"_s;
        QTest::newRow("metadata comment") << u"metadata"_s << u"metadata :is \"INBOX\" \"/private/x\" \"y\" # c\n"_s
                                          << u"metadata :is \"INBOX\" \"/private/x\" \"y\" # c"_s << QString();
        QTest::newRow("servermetadata") << u"servermetadata"_s << u"not servermetadata :contains \"/shared/comment\" \"test\""_s
                                        << u"not servermetadata :contains \"/shared/comment\" \"test\""_s << QString();
        QTest::newRow("servermetadata quote") << u"servermetadata"_s << u"servermetadata :is \"/shared/comment\" \"a\\\"b\""_s
                                              << u"servermetadata :is \"/shared/comment\" \"a\\\"b\""_s << QString();
        QTest::newRow("servermetadata third string") << u"servermetadata"_s << u"servermetadata :is \"/shared/x\" \"y\" \"z\""_s
                                                     << u"servermetadata :is \"/shared/x\" \"y\""_s
                                                     << u"Too many argument found for \"servermetadata\", max value is 2, number of value found 3 for str\n"_s;
        QTest::newRow("metadataexists") << u"metadataexists"_s << u"metadataexists \"INBOX\" \"/private/comment\""_s
                                        << u"metadataexists \"INBOX\" \"/private/comment\""_s << QString();
        QTest::newRow("metadataexists list") << u"metadataexists"_s << u"metadataexists \"INBOX\" [\"/private/a\", \"/private/b\"]"_s
                                             << u"metadataexists \"INBOX\" [ \"/private/a\", \"/private/b\" ]"_s << QString();
        QTest::newRow("metadataexists negated") << u"metadataexists"_s << u"not metadataexists \"INBOX\" \"/private/x\""_s
                                                << u"metadataexists \"INBOX\" \"/private/x\""_s
                                                << u"Unknown tag \"not\" during parsing condition \"metadataexists\"\n"_s;
        QTest::newRow("metadataexists third") << u"metadataexists"_s << u"metadataexists \"INBOX\" \"/private/x\" \"z\""_s
                                              << u"metadataexists \"INBOX\" \"/private/x\""_s
                                              << u"Too many argument found for \"metadataexists\", max value is 2, number of value found 3 for str\n"_s;
        QTest::newRow("servermetadataexists") << u"servermetadataexists"_s << u"servermetadataexists \"/shared/a\""_s
                                              << u"servermetadataexists \"/shared/a\""_s << QString();
        QTest::newRow("servermetadataexists last kept") << u"servermetadataexists"_s << u"servermetadataexists \"/shared/a\" \"/shared/b\""_s
                                                        << u"servermetadataexists \"/shared/b\""_s << QString();
        QTest::newRow("servermetadataexists tag") << u"servermetadataexists"_s << u"servermetadataexists :is \"/shared/a\""_s
                                                  << u"servermetadataexists \"/shared/a\""_s
                                                  << u"Unknown tag \"tag\" during parsing condition \"servermetadataexists\"\n"_s;
    }

    void roundTrip()
    {
        QFETCH(QString, keyword);
        QFETCH(QString, script);
        QFETCH(QString, generated);
        QFETCH(QString, error);
        ZSieveTest::TestGraphicalModeWidget page(kServer);
        const ZSieveTest::RoundTrip trip = ZSieveTest::roundTripCondition(
            [&]() {
                return make(keyword, &page);
            },
            script);
        QVERIFY2(trip.ok, qPrintable(trip.error));
        QCOMPARE(trip.generated, generated);
        QCOMPARE(trip.regenerated, generated);
        QCOMPARE(trip.error, error);
        ZSIEVE_VERIFY_ELEMENT_COMPILES(trip.generated, trip.requirements, SieveTools::Element::Test);
    }

    // A new form writes a valid test, and typed quotes and backslashes are escaped.
    void typed_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("generated");
        QTest::newRow("metadata empty") << u"metadata"_s << QString() << u"metadata :is \"\" \"\" \"\""_s;
        QTest::newRow("metadata typed") << u"metadata"_s << u"a\"\\"_s << u"metadata :is \"a\\\"\\\\\" \"a\\\"\\\\\" \"a\\\"\\\\\""_s;
        QTest::newRow("servermetadata typed") << u"servermetadata"_s << u"a\"\\"_s << u"servermetadata :is \"a\\\"\\\\\" \"a\\\"\\\\\""_s;
        QTest::newRow("metadataexists empty") << u"metadataexists"_s << QString() << u"metadataexists \"\" \"\""_s;
        QTest::newRow("metadataexists typed") << u"metadataexists"_s << u"a\"\\"_s << u"metadataexists \"a\\\"\\\\\" \"a\\\"\\\\\""_s;
        QTest::newRow("servermetadataexists typed") << u"servermetadataexists"_s << u"a\"\\"_s << u"servermetadataexists \"a\\\"\\\\\""_s;
    }

    void typed()
    {
        QFETCH(QString, keyword);
        QFETCH(QString, text);
        QFETCH(QString, generated);
        ZSieveTest::TestGraphicalModeWidget page(kServer);
        const auto element = make(keyword, &page);
        const std::unique_ptr<QWidget> param(element->createParamWidget(nullptr));
        QSignalSpy changed(element.get(), &ZSieveUi::SieveCondition::valueChanged);
        if (auto *mailbox = param->findChild<ZSieveUi::AbstractMoveImapFolderWidget *>(u"mailbox"_s)) {
            mailbox->setText(text);
        }
        if (auto *annotation = param->findChild<QLineEdit *>(u"annotation"_s)) {
            annotation->setText(text);
        }
        if (auto *value = param->findChild<ZSieveUi::AbstractRegexpEditorLineEdit *>(u"value"_s)) {
            value->setCode(text);
        } else {
            param->findChild<QLineEdit *>(u"value"_s)->setText(text);
        }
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
        auto *matchType = param->findChild<ZSieveUi::SelectMatchTypeComboBox *>(u"selecttype"_s);
        QVERIFY(matchType);
        QCOMPARE(element.requiredExtensions(param.get()), QStringList{u"servermetadata"_s});
        matchType->setCurrentIndex(matchType->findData(u"[NOT]:regex"_s));
        QCOMPARE(element.requiredExtensions(param.get()), (QStringList{u"servermetadata"_s, u"regex"_s}));
    }
};

ZSIEVE_TEST_GUI_MAIN(SieveConditionMetaDataTest)
#include "tst_sieveconditionmetadata.moc"
