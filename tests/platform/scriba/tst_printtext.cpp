/*
 * Prints a document through the real print dialog without a user, by installing an answerer that
 * receives the dialog, points its printer at a PDF file and returns the dialog result. One test
 * accepts and reads the PDF back as text with pdftotext; the other rejects and checks that no file
 * appears. The answerer outlives the call to print, so both tests put the refusing one back before
 * they check anything.
 */
#include "zskip.h"
#include "ztestmain.h"

#include <printtext.h>
#include <zmodalanswerer.h>

#include <QFontDatabase>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocument>

class PrintTextTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void printsToAPdfFile();
    void cancelledPrintWritesNothing();
};

void PrintTextTest::printsToAPdfFile()
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty()) {
        ZSIEVE_SKIP(QStringLiteral("pdftotext is not installed (package poppler-utils)"));
    }
    QTemporaryDir directory;
    const QString pdf = directory.filePath(QStringLiteral("script.pdf"));
    ZModalAnswerer::install([pdf](const ZModalAnswerer::Question &question) -> std::optional<QVariant> {
        // The dialog arrives as a plain QObject pointer inside a variant; a missing entry or
        // another kind of dialog gives null, and the answer is then an empty variant.
        auto dialog = qobject_cast<QPrintDialog *>(question.details.value(QStringLiteral("dialog")).value<QObject *>());
        if (!dialog) {
            return QVariant();
        }
        dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
        dialog->printer()->setOutputFileName(pdf);
        return int(QDialog::Accepted);
    });
    QTextDocument document(QStringLiteral("require \"fileinto\";\nif header :contains \"subject\" \"invoice\" {\n  fileinto \"Bills\";\n}\n"));
    // As an editor of scripts shows it: a fixed font, which joins no letters into ligatures.
    document.setDefaultFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    const bool printed = ScribaPrinting::print(&document, nullptr);
    // Must come before the check: a failing QVERIFY leaves the function at once, and later
    // questions would still be answered by this lambda.
    ZSieveTest::TestEnvironment::installRefusingAnswerer();
    QVERIFY(printed);

    QProcess reader;
    // The final dash makes pdftotext write to standard output, which is read below.
    reader.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QVERIFY(reader.waitForFinished(30000));
    QCOMPARE(reader.exitCode(), 0);
    const QString text = QString::fromUtf8(reader.readAllStandardOutput());
    QVERIFY2(text.contains(QStringLiteral("require \"fileinto\";")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("fileinto \"Bills\";")), qPrintable(text));
}

void PrintTextTest::cancelledPrintWritesNothing()
{
    QTemporaryDir directory;
    const QString pdf = directory.filePath(QStringLiteral("script.pdf"));
    ZModalAnswerer::install([pdf](const ZModalAnswerer::Question &question) -> std::optional<QVariant> {
        if (auto dialog = qobject_cast<QPrintDialog *>(question.details.value(QStringLiteral("dialog")).value<QObject *>())) {
            // The file is set up even though the dialog is rejected, so a print that went ahead
            // regardless would leave a file at this path.
            dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
            dialog->printer()->setOutputFileName(pdf);
        }
        return int(QDialog::Rejected);
    });
    QTextDocument document(QStringLiteral("keep;"));
    const bool printed = ScribaPrinting::print(&document, nullptr);
    ZSieveTest::TestEnvironment::installRefusingAnswerer();
    QVERIFY(!printed);
    QVERIFY(!QFileInfo::exists(pdf));
}

// The print dialog is a widget, so the test needs a QApplication.
ZSIEVE_TEST_MAIN_IMPL(QApplication, PrintTextTest)
#include "tst_printtext.moc"
