/*
 * Checks the list of Sieve templates and the pane around it: built-in scripts, drags, saving,
 * editing, removal and installed script files. No dialog waits for a user. A test first installs
 * an answerer, then calls the slot that opens the dialog, and the answer is given inside that
 * call. The lists share one config file, sievetemplaterc, so cleanup() deletes it and puts a
 * refusing answerer back. Many row numbers rest on the eight built-ins coming first, which puts
 * the first user template in row 8.
 */
#include "sievetools.h"
#include "ztestmain.h"

#include <sievedefaulttemplates.h>
#include <sievetemplateeditdialog.h>
#include <sievetemplatelistwidget.h>
#include <sievetemplatewidget.h>
#include <vacationutils.h>
#include <zmessagebox.h>
#include <zmodalanswerer.h>

#include <QDir>
#include <QMimeData>
#include <QSignalSpy>
#include <QStandardPaths>

using namespace ZSieveUi;
using MoskCommon::TemplateListWidget;

namespace
{
// Opens mimeData, which the list keeps for its drags, to the test.
class ListUnderTest : public SieveTemplateListWidget
{
public:
    ListUnderTest()
        : SieveTemplateListWidget(QStringLiteral("sievetemplaterc"))
    {
    }
    QString dragText(int row) const
    {
        // The unique_ptr takes over the returned object, because no drag is running here that
        // would own it.
        std::unique_ptr<QMimeData> mime(mimeData({item(row)}));
        return mime ? mime->text() : QString();
    }
    bool dragsNothing() const
    {
        // Qt's item views start no drag when the mime data is null, so null is the right answer
        // for an empty selection.
        return mimeData({}) == nullptr;
    }
    using SieveTemplateListWidget::createTemplate;
};

// Answers the template dialog: fills it in and accepts, or cancels.
void answerTemplateDialog(const QString &name, const QString &script, bool accept, QString *shownTitle = nullptr, QString *shownScript = nullptr)
{
    // Captures by value because the lambda runs after this function has returned. The two out
    // pointers still point at the caller's strings, which must therefore live until the dialog has
    // been answered.
    ZModalAnswerer::install([=](const ZModalAnswerer::Question &question) -> std::optional<QVariant> {
        // The dialog arrives as a QObject pointer among the question's details. For any other kind
        // of question the cast gives null, and the answer is an invalid QVariant.
        auto dialog = qobject_cast<SieveTemplateEditDialog *>(question.details.value(QStringLiteral("dialog")).value<QObject *>());
        if (!dialog) {
            return QVariant();
        }
        // Title and script are read before the setters below run; afterwards they would show the
        // test's own values and not what the list had put in.
        if (shownTitle) {
            *shownTitle = dialog->windowTitle();
        }
        if (shownScript) {
            *shownScript = dialog->script();
        }
        if (!accept) {
            return int(QDialog::Rejected);
        }
        dialog->setTemplateName(name);
        dialog->setScript(script);
        return int(QDialog::Accepted);
    });
}

// Gives the first row with exactly this name, or -1. Callers that pass the result straight to
// item() need the name to exist, since item(-1) is null.
int rowOf(const QListWidget &list, const QString &name)
{
    for (int i = 0; i < list.count(); ++i) {
        if (list.item(i)->text() == name) {
            return i;
        }
    }
    return -1;
}
}

class SieveTemplateListWidgetTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void builtInTemplatesCompile_data();
    void builtInTemplatesCompile();
    void vacationsTemplateHoldsTheDefaultText();
    void dragAdaptsTheFlagExtension_data();
    void dragAdaptsTheFlagExtension();
    void userTemplatesAreSavedAndReadBack();
    void cancelledCreateChangesNothing();
    void builtInTemplatesOnlyShow();
    void removeAsksAndKeepsBuiltIns();
    void installedTemplatesAreListed();
    void paneReemitsInsertRequests();
};

void SieveTemplateListWidgetTest::cleanup()
{
    // The answerer still installed may hold references to locals of the test that just ended, so
    // it is replaced before anything else can ask a question.
    ZSieveTest::TestEnvironment::installRefusingAnswerer();
    QFile::remove(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/sievetemplaterc"));
}

void SieveTemplateListWidgetTest::builtInTemplatesCompile_data()
{
    QTest::addColumn<QString>("script");
    const QList<MoskCommon::TemplateEntry> templates = defaultTemplates();
    // A change in the number of built-ins also shifts the counts 8, 9 and 10 and the row 8 that
    // the tests below use.
    QCOMPARE(templates.size(), 8);
    for (const MoskCommon::TemplateEntry &entry : templates) {
        QTest::newRow(entry.name.toUtf8().constData()) << entry.script;
    }
}

void SieveTemplateListWidgetTest::builtInTemplatesCompile()
{
    QFETCH(QString, script);
    const QString unavailable = ZSieveTest::SieveTools::unavailableReason();
    // Without the compiler the row is skipped, not failed, and the reason lands in the test log.
    if (!unavailable.isEmpty()) {
        QSKIP(qPrintable(unavailable));
    }
    QString errors;
    QVERIFY2(ZSieveTest::SieveTools::compile(script.toUtf8(), {}, &errors), qPrintable(errors));
}

void SieveTemplateListWidgetTest::vacationsTemplateHoldsTheDefaultText()
{
    const MoskCommon::TemplateEntry vacations = defaultTemplates().last();
    QCOMPARE(vacations.name, QStringLiteral("Vacations"));
    const QString text = ZSieveCore::VacationUtils::defaultMessageText();
    QVERIFY(!text.isEmpty());
    // In Sieve, "text:" opens a multi-line string that ends at a line holding a single dot. The
    // semicolon after it closes the vacation action.
    QVERIFY(vacations.script.contains(QStringLiteral(":days 7 text: \n") + text + QStringLiteral("\n.\n;\n")));
}

void SieveTemplateListWidgetTest::dragAdaptsTheFlagExtension_data()
{
    QTest::addColumn<QStringList>("capabilities");
    QTest::addColumn<QString>("require");
    QTest::newRow("server lists imap4flags") << QStringList{QStringLiteral("fileinto"), QStringLiteral("imap4flags")} << QStringLiteral("require \"imap4flags\";");
    QTest::newRow("server lists the draft only") << QStringList{QStringLiteral("imapflags")} << QStringLiteral("require \"imapflags\";");
    // An empty list is treated like a server without imap4flags, so the result is the same as for
    // the draft-only row.
    QTest::newRow("no capabilities known") << QStringList{} << QStringLiteral("require \"imapflags\";");
    QTest::newRow("case matters") << QStringList{QStringLiteral("IMAP4FLAGS")} << QStringLiteral("require \"imapflags\";");
}

void SieveTemplateListWidgetTest::dragAdaptsTheFlagExtension()
{
    QFETCH(QStringList, capabilities);
    QFETCH(QString, require);
    ListUnderTest list;
    // The list is already filled at this point, so the capabilities can only take effect when the
    // drag data is made.
    list.setSieveCapabilities(capabilities);
    const int row = rowOf(list, QStringLiteral("Flag messages"));
    QVERIFY(row >= 0);
    QVERIFY(list.dragText(row).startsWith(require));
    // The stored text stays as it is; only the drag adapts it.
    QVERIFY(list.item(row)->data(TemplateListWidget::Text).toString().startsWith(QStringLiteral("require \"imap4flags\";")));
    // The template in row 0 drags out exactly as it is stored, whichever capabilities the data row
    // sets.
    QCOMPARE(list.dragText(0), list.item(0)->data(TemplateListWidget::Text).toString());
    QVERIFY(list.dragsNothing());
}

void SieveTemplateListWidgetTest::userTemplatesAreSavedAndReadBack()
{
    {
        // The block destroys this list before the second one is built, so what the second one
        // shows must have come from the file.
        ListUnderTest list;
        QCOMPARE(list.count(), 8);
        // Has to come before slotAdd(), which opens the dialog and gets its answer within the
        // call.
        answerTemplateDialog(QStringLiteral("Mine"), QStringLiteral("keep;\n"), true);
        list.slotAdd();
        QCOMPARE(list.count(), 9);
        answerTemplateDialog(QStringLiteral("Other"), QStringLiteral("discard;\n"), true);
        list.slotAdd();
        // Editing changes name and text.
        QString shown;
        answerTemplateDialog(QStringLiteral("Mine, edited"), QStringLiteral("stop;\n"), true, nullptr, &shown);
        list.slotModify(list.item(rowOf(list, QStringLiteral("Mine"))));
        QCOMPARE(shown, QStringLiteral("keep;\n"));
    }
    const QString path = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/sievetemplaterc");
    QVERIFY(QFile::exists(path));

    ListUnderTest again;
    // Eight built-ins plus "Mine, edited" and "Other" make 10; an edit that added a second entry
    // would give 11.
    QCOMPARE(again.count(), 10);
    const int mine = rowOf(again, QStringLiteral("Mine, edited"));
    QVERIFY(mine >= 8);
    QCOMPARE(again.item(mine)->data(TemplateListWidget::Text).toString(), QStringLiteral("stop;\n"));
    QCOMPARE(again.item(rowOf(again, QStringLiteral("Other")))->data(TemplateListWidget::Text).toString(), QStringLiteral("discard;\n"));
    QCOMPARE(again.item(mine)->data(TemplateListWidget::DefaultTemplate).toBool(), false);
    QCOMPARE(again.dragText(mine), QStringLiteral("stop;\n"));
}

void SieveTemplateListWidgetTest::cancelledCreateChangesNothing()
{
    ListUnderTest list;
    answerTemplateDialog(QStringLiteral("Mine"), QStringLiteral("keep;"), false);
    list.slotAdd();
    QCOMPARE(list.count(), 8);
    QString name = QStringLiteral("untouched");
    QString script = QStringLiteral("untouched;");
    // Calls the dialog step directly: on cancel it returns false and must not write to either
    // reference.
    QVERIFY(!list.createTemplate(name, script));
    QCOMPARE(name, QStringLiteral("untouched"));
    QCOMPARE(script, QStringLiteral("untouched;"));
    // Holds only if no earlier test left the file behind, which cleanup() sees to.
    QVERIFY(!QFile::exists(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/sievetemplaterc")));
}

void SieveTemplateListWidgetTest::builtInTemplatesOnlyShow()
{
    ListUnderTest list;
    const QString before = list.item(1)->data(TemplateListWidget::Text).toString();
    QString title;
    // Even an answer that "accepts" with changes leaves a built-in as it was.
    answerTemplateDialog(QStringLiteral("Changed"), QStringLiteral("stop;"), true, &title);
    list.slotModify(list.item(1));
    // The title shows that the dialog really opened and the answer was given, so the unchanged
    // item below is not just the result of nothing happening.
    QCOMPARE(title, QStringLiteral("Default template"));
    QCOMPARE(list.item(1)->text(), QStringLiteral("Filter on Subject"));
    QCOMPARE(list.item(1)->data(TemplateListWidget::Text).toString(), before);
}

void SieveTemplateListWidgetTest::removeAsksAndKeepsBuiltIns()
{
    ListUnderTest list;
    answerTemplateDialog(QStringLiteral("Mine"), QStringLiteral("keep;"), true);
    list.slotAdd();
    int asked = 0;
    int answer = ZMessageBox::Cancel;
    // Captures by reference, so changing answer further down changes the reply without installing
    // a new answerer.
    ZModalAnswerer::install([&](const ZModalAnswerer::Question &question) -> std::optional<QVariant> {
        ++asked;
        return question.kind == ZModalAnswerer::Kind::MessageBox ? QVariant(answer) : QVariant();
    });
    list.slotRemove(list.item(0));
    // Row 0 is a built-in, and for those not even the question appears.
    QCOMPARE(asked, 0);
    list.slotRemove(list.item(8));
    QCOMPARE(asked, 1);
    QCOMPARE(list.count(), 9);
    answer = ZMessageBox::Continue;
    list.slotRemove(list.item(8));
    QCOMPARE(list.count(), 8);
    // A fresh list shows that the removal reached the file as well as the widget.
    ListUnderTest again;
    QCOMPARE(again.count(), 8);
}

void SieveTemplateListWidgetTest::installedTemplatesAreListed()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/sieve/scripts");
    QVERIFY(QDir().mkpath(folder));
    QFile file(folder + QStringLiteral("/Site rule.siv"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("require \"fileinto\";\nfileinto \"Site\";\n");
    // Closing writes out the buffered text; the list built below reads the file from disk.
    file.close();
    QFile ignored(folder + QStringLiteral("/notes.txt"));
    QVERIFY(ignored.open(QIODevice::WriteOnly));
    ignored.close();

    ListUnderTest list;
    // Eight built-ins and the .siv file make 9, so notes.txt was passed over. The entry's name is
    // the file name without its suffix.
    QCOMPARE(list.count(), 9);
    const int row = rowOf(list, QStringLiteral("Site rule"));
    QVERIFY(row >= 0);
    QCOMPARE(list.item(row)->data(TemplateListWidget::Text).toString(), QStringLiteral("require \"fileinto\";\nfileinto \"Site\";\n"));
    QVERIFY(list.item(row)->data(TemplateListWidget::DefaultTemplate).toBool());
    // cleanup() does not touch the data folder, and a file left here would break the counts in the
    // other tests.
    QVERIFY(QFile::remove(file.fileName()));
}

void SieveTemplateListWidgetTest::paneReemitsInsertRequests()
{
    SieveTemplateWidget pane(QStringLiteral("Sieve Template:"));
    auto list = pane.findChild<SieveTemplateListWidget *>();
    QVERIFY(list);
    QVERIFY(list->whatsThis().contains(QStringLiteral("drag and drop")));
    QSignalSpy insert(&pane, &SieveTemplateWidget::insertTemplate);
    // The insert request passes the stored text, without the drag's adaptation.
    list->slotInsertTemplate(list->item(3));
    QCOMPARE(insert.count(), 1);
    // This pane was given no capabilities, a state in which a drag would say "imapflags". Finding
    // "imap4flags" therefore proves that the stored text was passed on.
    QVERIFY(insert.at(0).at(0).toString().startsWith(QStringLiteral("require \"imap4flags\";")));
}

ZSIEVE_TEST_GUI_MAIN(SieveTemplateListWidgetTest)
#include "tst_sievetemplatelistwidget.moc"
