// Pictures of the script editor's text control (light and dark), its find and go-to-line bars,
// a help tab, the web find bar, the template pane and the whole text page, saved as PNG files.
#include "loopbackhttpserver.h"
#include "ztestmain.h"

#include <gotolinewidget.h>
#include <plaintexteditfindbar.h>
#include <plaintexteditorwidget.h>
#include <sieveeditorhelphtmlwidget.h>
#include <sieveeditortabwidget.h>
#include <sievetemplatewidget.h>
#include <sievetextedit.h>
#include <sieveeditortextmodewidget.h>
#include <sievetexteditwidget.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTabBar>
#include <QTextBlock>

#include <cstdio>
#include <functional>
#include <unistd.h>

using namespace ZSieveUi;

namespace
{
const QString sample = QStringLiteral(
    "require [\"fileinto\", \"imap4flags\", \"vacation\"];\n"
    "# rule:[Sort mailing lists]\n"
    "# Mail from the projet's list goes to its folder.\n"
    "if header :contains \"List-ID\" [\"dev.example.org\", \"users.example.org\"] {\n"
    "    fileinto \"INBOX.Lists\";\n"
    "    addflag \"\\\\Seen\";\n"
    "    stop;\n"
    "}\n"
    "/* Large mail\n"
    "   is refused. */\n"
    "if size :over 10M {\n"
    "    reject text:\n"
    "Your message is too large.\n"
    ".\n"
    "    ;\n"
    "}\n"
    "vacation :days 7 :subject \"Away\" \"I am away until Monday.\";\n");

// Keeps handling events until the time is up and does not return early when the queue is empty, so
// timers and the web engine's replies get their turn.
void settle(int milliseconds = 50)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

// Shows the widget and lets events run before the grab, so that layout and pending updates are
// done. The .png suffix selects the image format. A file that cannot be written gives false, which
// main() turns into its exit code.
bool save(QWidget &widget, const QString &folder, const QString &name)
{
    widget.show();
    settle();
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    const bool ok = widget.grab().save(path);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(path));
    return ok;
}

// setColor() without a colour group sets active, inactive and disabled alike. Roles not named here
// are left as the default palette has them.
QPalette darkPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(0x2a, 0x2e, 0x32));
    palette.setColor(QPalette::WindowText, QColor(0xfc, 0xfc, 0xfc));
    palette.setColor(QPalette::Base, QColor(0x1b, 0x1e, 0x20));
    palette.setColor(QPalette::Text, QColor(0xfc, 0xfc, 0xfc));
    palette.setColor(QPalette::Button, QColor(0x31, 0x36, 0x3b));
    palette.setColor(QPalette::ButtonText, QColor(0xfc, 0xfc, 0xfc));
    return palette;
}

// Builds a new widget on each call, so it starts with the application palette in force at that
// moment; main() switches the palette before the dark picture.
bool textControl(const QString &folder, const QString &name)
{
    SieveTextEditWidget widget;
    widget.resize(720, 380);
    SieveTextEdit *edit = widget.textEdit();
    edit->setSpellCheckingLanguage(QStringLiteral("en_US"));
    edit->setCheckSpellingEnabled(true);
    edit->setPlainText(sample);
    return save(widget, folder, name);
}
}

// Takes the output folder as an optional first argument and returns 0 only if no save failed.
int main(int argc, char **argv)
{
    // The pictures' settings (spelling on) go to a home of their own, not the user's.
    ZSieveTest::TestEnvironment environment;
    // Chromium refuses to run as root with its sandbox on. This variable must be set before the
    // web engine starts, and the attribute below before QApplication is constructed.
    if (geteuid() == 0) {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QIcon::setThemeSearchPaths({QStringLiteral("/usr/share/icons")});
    QIcon::setThemeName(QStringLiteral("breeze"));
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(ZSIEVE_SCREENSHOT_DIR);
    // The result is not looked at here: if the folder cannot be made, the saves into it fail and
    // are reported one by one.
    QDir().mkpath(folder);
    bool ok = true;

    // The call stands left of && so that it runs even when ok is already false: one failed picture
    // does not skip the next, and ok never returns to true.
    ok = textControl(folder, QStringLiteral("editor-text-light")) && ok;
    {
        const QPalette original = QApplication::palette();
        QApplication::setPalette(darkPalette());
        ok = textControl(folder, QStringLiteral("editor-text-dark")) && ok;
        // Put back so that the pictures after this one are light again.
        QApplication::setPalette(original);
    }

    {
        SieveTextEditWidget widget;
        widget.resize(720, 300);
        widget.textEdit()->setPlainText(sample);
        widget.show();
        // find() returns a cursor with the match selected, here the word in the require line, so
        // the selection is in place before the replace bar opens.
        QTextCursor cursor = widget.textEdit()->document()->find(QStringLiteral("fileinto"));
        widget.textEdit()->setTextCursor(cursor);
        widget.slotReplace();
        auto bar = widget.findChild<ScribaEditor::PlainTextEditFindBar *>();
        bar->setReplaceText(QStringLiteral("redirect"));
        settle(100);
        ok = save(widget, folder, QStringLiteral("editor-find-replace-bar")) && ok;
    }
    {
        ScribaEditor::PlainTextEditorWidget widget(new SieveTextEdit);
        widget.resize(720, 300);
        widget.setPlainText(sample);
        widget.show();
        widget.slotGoToLine();
        // This is the line "if size :over 10M {"; lines added above it in the sample would shift
        // it.
        widget.gotoLineWidget()->setLine(11);
        ok = save(widget, folder, QStringLiteral("editor-goto-line-bar")) && ok;
    }
    {
        SieveTemplateWidget pane(QStringLiteral("Sieve Template:"));
        pane.resize(260, 320);
        ok = save(pane, folder, QStringLiteral("editor-templates")) && ok;
    }

    // The whole text page: editor, templates beside it, the result of a check below it; then
    // with its find bar, its go-to-line bar and its warnings.
    const auto textPage = [&folder](const QString &name, const std::function<void(SieveEditorTextModeWidget &)> &prepare) {
        SieveEditorTextModeWidget page;
        page.resize(960, 640);
        page.setSieveCapabilities({QStringLiteral("fileinto"), QStringLiteral("imap4flags"), QStringLiteral("vacation"), QStringLiteral("reject")});
        page.setScript(sample, true);
        page.setDebugScript(QStringLiteral("<span style=\"color:#008000;\">No errors found.</span>"));
        // Shown before prepare() runs, because isVisible() is false for a child of a hidden page
        // and the find picture would then get no search text.
        page.show();
        prepare(page);
        settle(100);
        return save(page, folder, name);
    };
    ok = textPage(QStringLiteral("editor-text-mode-page"), [](SieveEditorTextModeWidget &) {}) && ok;
    ok = textPage(QStringLiteral("editor-text-mode-find"),
                  [](SieveEditorTextModeWidget &page) {
                      page.find();
                      // The page's own bar is the one shown; the result view has one too.
                      for (auto bar : page.findChildren<ScribaEditor::PlainTextEditFindBar *>()) {
                          if (bar->isVisible()) {
                              bar->setText(QStringLiteral("fileinto"));
                          }
                      }
                  })
        && ok;
    ok = textPage(QStringLiteral("editor-text-mode-goto-line"),
                  [](SieveEditorTextModeWidget &page) {
                      page.goToLine();
                  })
        && ok;
    ok = textPage(QStringLiteral("editor-text-mode-warnings"),
                  [](SieveEditorTextModeWidget &page) {
                      // Replaces the sample that textPage() has set, so that the script shown
                      // contains the word the warning below names.
                      page.setScript(QStringLiteral("if size :over 1M { frobnicate; }\n"), true);
                      page.showEditorWarning();
                      page.setParsingEditorWarningError(page.script(), QStringLiteral("Script contains unsupported feature \"frobnicate\"\n"));
                      page.showParsingEditorWarning();
                  })
        && ok;

    ZSieveTest::LoopbackHttpServer server;
    // If the server cannot listen, the two help pictures are left out and ok keeps its value.
    if (server.listen()) {
        server.route("/rfc5228", {200, "text/html; charset=utf-8",
                                  {"<html><head><title>RFC 5228 - Sieve: An Email Filtering Language</title></head><body>"
                                   "<h1>Sieve: An Email Filtering Language</h1><p>This document describes a language for filtering email messages at "
                                   "time of final delivery. The fileinto action delivers the message into the specified mailbox.</p></body></html>"}});
        SieveEditorTabWidget tabs;
        tabs.resize(760, 420);
        auto editor = new SieveTextEdit;
        editor->setPlainText(sample);
        tabs.addTab(editor, QStringLiteral("Editor"));
        tabs.tabBar()->hide();
        tabs.show();
        tabs.slotAddHelpPage(server.url(QStringLiteral("/rfc5228")));
        auto page = qobject_cast<SieveEditorHelpHtmlWidget *>(tabs.widget(1));
        QElapsedTimer timer;
        timer.start();
        // Waits up to 15 seconds for the title, then goes on either way. A title can arrive before
        // the body is painted, hence the fixed wait after the loop.
        while (page->title().isEmpty() && timer.elapsed() < 15000) {
            settle(50);
        }
        settle(1500);
        ok = save(tabs, folder, QStringLiteral("editor-help-tab")) && ok;
        page->find();
        page->findChild<QLineEdit *>(QStringLiteral("searchline"))->setText(QStringLiteral("sieve"));
        // The web engine searches asynchronously, so the matches need time to appear before the
        // grab.
        settle(1500);
        ok = save(tabs, folder, QStringLiteral("editor-help-find-bar")) && ok;
    }
    return ok ? 0 : 1;
}
