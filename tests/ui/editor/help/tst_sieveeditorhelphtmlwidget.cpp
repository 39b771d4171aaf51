/*
 * Runs the help browser widget on a real web engine, with pages from a loopback server that is
 * started once before the tests. A test creates its own widget, loads a page by path where it
 * needs one, and then checks title, search, zoom, navigation, saving or the context menu. The
 * engine answers asynchronously, so tests wait with a bound on a signal or poll a condition before
 * they compare. The last test needs no engine and follows the timer-driven load indicator.
 */
#include "webenginetest.h"
#include "ztestmain.h"

#include <findbarwebengineview.h>
#include <sieveeditorhelphtmlwidget.h>
#include <sieveeditorloadprogressindicator.h>
#include <sieveeditorwebengineview.h>
#include <zmodalanswerer.h>

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEngineHistory>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

using namespace ZSieveUi;

namespace
{
// Every wait is bounded; the engine answers within a fraction of this.
constexpr int engineWait = 20000;

// Text search needs a laid-out page: a view of no size finds nothing.
void showSized(QWidget &widget)
{
    widget.resize(800, 600);
    widget.show();
}

// Spins the event loop until the engine reports that the script has run, and returns false if that
// takes longer than engineWait. The script's result is dropped, so this suits scripts run for
// their effect on the page.
bool runScript(SieveEditorWebEngineView *view, const QString &script)
{
    bool done = false;
    view->page()->runJavaScript(script, [&done](const QVariant &) {
        done = true;
    });
    return QTest::qWaitFor([&done] {
        return done;
    }, engineWait);
}
}

class SieveEditorHelpHtmlWidgetTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void loadsAPageWithItsTitle();
    void aMissingPageFailsToLoad();
    void viewIsLockedDown();
    void findCountsMatches_data();
    void findCountsMatches();
    void findSeedsTheSearchWithTheSelection();
    void zoomStaysWithinItsLimits();
    void navigationToAFileIsRefused();
    void aNewWindowOpensInTheSameView();
    void savingAPageAsksForAFile();
    void contextMenuWithoutSelection();
    void progressIndicatorShowsFramesUntilStopped();

private:
    // Waits until the page has loaded and checks that it loaded successfully, so it cannot be used
    // for a page that is expected to fail.
    void load(SieveEditorHelpHtmlWidget &page, const QString &path);
    // Shared by the tests, and has to be listening before url() is asked for an address, which
    // initTestCase takes care of.
    ZSieveTest::LoopbackHttpServer mServer;
};

// QTest calls this once before the first test function. If listening fails here, the tests are not
// run at all.
void SieveEditorHelpHtmlWidgetTest::initTestCase()
{
    QVERIFY(mServer.listen());
    ZSieveTest::addHelpPages(mServer);
}

void SieveEditorHelpHtmlWidgetTest::load(SieveEditorHelpHtmlWidget &page, const QString &path)
{
    // The spy is made before the load starts so that the signal cannot slip by. It is new for each
    // call, so entry 0 belongs to this load even if the widget has loaded pages before.
    QSignalSpy finished(&page, &SieveEditorHelpHtmlWidget::loadFinished);
    page.openUrl(mServer.url(path));
    QVERIFY(finished.wait(engineWait));
    QCOMPARE(finished.at(0).at(1).toBool(), true);
}

void SieveEditorHelpHtmlWidgetTest::loadsAPageWithItsTitle()
{
    SieveEditorHelpHtmlWidget page;
    showSized(page);
    QSignalSpy title(&page, &SieveEditorHelpHtmlWidget::titleChanged);
    load(page, QStringLiteral("/rfc5228"));
    // The title has its own signal, which need not come before loadFinished, so it is waited for
    // separately.
    QTRY_VERIFY_WITH_TIMEOUT(!title.isEmpty(), engineWait);
    // The last signal counts, because a page may report other titles while it loads. Argument 0 is
    // the widget that sent it, argument 1 the title.
    QCOMPARE(title.last().at(1).toString(), QStringLiteral("RFC 5228 Sieve"));
    QCOMPARE(title.last().at(0).value<SieveEditorHelpHtmlWidget *>(), &page);
    QCOMPARE(page.title(), QStringLiteral("RFC 5228 Sieve"));
    QCOMPARE(page.url(), mServer.url(QStringLiteral("/rfc5228")));

    // The same title again is no change.
    const qsizetype before = title.count();
    load(page, QStringLiteral("/rfc5228"));
    QCOMPARE(title.count(), before);
}

void SieveEditorHelpHtmlWidgetTest::aMissingPageFailsToLoad()
{
    SieveEditorHelpHtmlWidget page;
    QSignalSpy finished(&page, &SieveEditorHelpHtmlWidget::loadFinished);
    // A failed load still ends with loadFinished, carrying false. The load helper insists on true,
    // so the steps are written out here.
    page.openUrl(mServer.url(QStringLiteral("/missing")));
    QVERIFY(finished.wait(engineWait));
    QCOMPARE(finished.at(0).at(1).toBool(), false);
}

void SieveEditorHelpHtmlWidgetTest::viewIsLockedDown()
{
    SieveEditorHelpHtmlWidget page;
    auto view = page.findChild<SieveEditorWebEngineView *>(QStringLiteral("webview"));
    QVERIFY(view);
    // An off-the-record profile keeps cookies and cache in memory, so browsing the help leaves
    // nothing on disk.
    QVERIFY(view->page()->profile()->isOffTheRecord());
    QWebEngineSettings *settings = view->page()->settings();
    QVERIFY(settings->testAttribute(QWebEngineSettings::JavascriptEnabled));
    for (auto attribute : {QWebEngineSettings::PluginsEnabled,
                           QWebEngineSettings::JavascriptCanOpenWindows,
                           QWebEngineSettings::JavascriptCanAccessClipboard,
                           QWebEngineSettings::LocalStorageEnabled,
                           QWebEngineSettings::LocalContentCanAccessRemoteUrls,
                           QWebEngineSettings::LocalContentCanAccessFileUrls,
                           QWebEngineSettings::ErrorPageEnabled,
                           QWebEngineSettings::WebGLEnabled,
                           QWebEngineSettings::PdfViewerEnabled,
                           QWebEngineSettings::NavigateOnDropEnabled}) {
        // The attribute's enum number is the failure message, since the loop would otherwise not
        // tell which setting was on.
        QVERIFY2(!settings->testAttribute(attribute), QByteArray::number(attribute).constData());
    }
    // Each view has a profile of its own, gone with the view.
    SieveEditorHelpHtmlWidget other;
    // Both widgets are alive at this point, so different addresses do mean different profiles.
    QVERIFY(other.findChild<SieveEditorWebEngineView *>()->page()->profile() != view->page()->profile());
}

void SieveEditorHelpHtmlWidgetTest::findCountsMatches_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<bool>("found");
    QTest::newRow("found") << QStringLiteral("sieve") << false << true;
    QTest::newRow("not found") << QStringLiteral("redirect") << false << false;
    // The pair with this row shows that case matters: SIEVE is on the page in capitals, while the
    // mixed form sIeVe is not, though it would match if case were ignored.
    QTest::newRow("case sensitive, found") << QStringLiteral("SIEVE") << true << true;
    QTest::newRow("case sensitive, not found") << QStringLiteral("sIeVe") << true << false;
}

void SieveEditorHelpHtmlWidgetTest::findCountsMatches()
{
    QFETCH(QString, text);
    QFETCH(bool, caseSensitive);
    QFETCH(bool, found);

    SieveEditorHelpHtmlWidget page;
    showSized(page);
    load(page, QStringLiteral("/rfc5228"));
    page.find();
    auto bar = page.findChild<FindBarWebEngineView *>(QStringLiteral("findbar"));
    QVERIFY(bar->isVisible());
    // The option has no object name to search by here, so it is picked by its visible text.
    // Changing that text in the bar breaks this lookup.
    const QList<QAction *> actions = bar->findChildren<QAction *>();
    const auto option = std::find_if(actions.begin(), actions.end(), [](QAction *action) {
        return action->text() == QStringLiteral("Case sensitive");
    });
    QVERIFY(option != actions.end());
    (*option)->setChecked(caseSensitive);
    auto line = bar->findChild<QLineEdit *>(QStringLiteral("searchline"));
    auto status = bar->findChild<QLabel *>(QStringLiteral("status"));
    // Setting the text starts the search, so the case option has to be set before it.
    line->setText(text);
    // The style sheet is empty until a result arrives and is then set for a hit as well as for a
    // miss. That makes it the sign that the status text can be compared; without the wait, a
    // status that is still empty would pass for a hit.
    QTRY_VERIFY_WITH_TIMEOUT(!line->styleSheet().isEmpty(), engineWait);
    QCOMPARE(status->text(), found ? QString() : QStringLiteral("Phrase not found"));

    // Escape closes the bar and empties it.
    QSignalSpy hidden(bar, &FindBarBase::hideFindBar);
    QTest::keyClick(line, Qt::Key_Escape);
    QCOMPARE(hidden.count(), 1);
    QVERIFY(line->text().isEmpty());
    QVERIFY(line->styleSheet().isEmpty());
    QVERIFY(!bar->isVisible());
}

void SieveEditorHelpHtmlWidgetTest::findSeedsTheSearchWithTheSelection()
{
    SieveEditorHelpHtmlWidget page;
    showSized(page);
    load(page, QStringLiteral("/rfc5228"));
    auto view = page.findChild<SieveEditorWebEngineView *>(QStringLiteral("webview"));
    QSignalSpy copy(&page, &SieveEditorHelpHtmlWidget::copyAvailable);
    // The range covers characters 0 to 5 of the first text node in element p, which is the word
    // Sieve.
    QVERIFY(runScript(view,
                      QStringLiteral("var r = document.createRange(); var t = document.getElementById('p').firstChild;"
                                     "r.setStart(t, 0); r.setEnd(t, 5); window.getSelection().addRange(r);")));
    // The script being done does not mean that the view knows of the selection yet: the news comes
    // from the engine separately, so both the state and the signal are polled.
    QTRY_VERIFY_WITH_TIMEOUT(page.hasSelection(), engineWait);
    QTRY_VERIFY_WITH_TIMEOUT(!copy.isEmpty(), engineWait);
    page.find();
    auto line = page.findChild<QLineEdit *>(QStringLiteral("searchline"));
    QCOMPARE(line->text(), QStringLiteral("Sieve"));
    // The seeded text is selected too, so typing replaces it instead of adding to it.
    QCOMPARE(line->selectedText(), QStringLiteral("Sieve"));
}

void SieveEditorHelpHtmlWidgetTest::zoomStaysWithinItsLimits()
{
    SieveEditorHelpHtmlWidget page;
    auto view = page.findChild<SieveEditorWebEngineView *>(QStringLiteral("webview"));
    for (int i = 0; i < 10; ++i) {
        page.zoomIn();
    }
    QCOMPARE(page.zoomFactor(), 300.0);
    // The widget counts in percent and the view as a factor, so 300 here is 3.0 there.
    QCOMPARE(view->zoomFactor(), 3.0);
    page.zoomReset();
    QCOMPARE(view->zoomFactor(), 1.0);
    QList<double> steps;
    for (int i = 0; i < 7; ++i) {
        page.zoomOut();
        steps.append(page.zoomFactor());
    }
    // Each step takes off 20 from 100 on: 80, 60, 40, 20. The next would be 0 and is held at 10,
    // where further steps change nothing.
    QCOMPARE(steps, (QList<double>{80, 60, 40, 20, 10, 10, 10}));
    QCOMPARE(view->zoomFactor(), 0.1);
}

void SieveEditorHelpHtmlWidgetTest::navigationToAFileIsRefused()
{
    SieveEditorHelpHtmlWidget page;
    showSized(page);
    auto view = page.findChild<SieveEditorWebEngineView *>(QStringLiteral("webview"));
    // The signal for a refused navigation belongs to the custom page class, so the view's page
    // must be of that type.
    auto enginePage = qobject_cast<SieveEditorWebEnginePage *>(view->page());
    QVERIFY(enginePage);
    QSignalSpy refused(enginePage, &SieveEditorWebEnginePage::navigationRefused);
    const QUrl local(QStringLiteral("file:///etc/hostname"));
    page.openUrl(local);
    // The refusal is reported through a signal with the address as its argument, which is what
    // tells a refused navigation from one that is merely slow.
    QVERIFY(refused.wait(engineWait));
    QCOMPARE(refused.at(0).at(0).toUrl(), local);

    // A page that tries to go there itself stays where it is; the next page loads normally.
    load(page, QStringLiteral("/local"));
    // Two ways out are tried from within the page: a script that sets the location, and a click on
    // its link. Neither is waited for; the load that follows is what moves things on.
    view->page()->runJavaScript(QStringLiteral("window.location.href = 'file:///etc/hostname';"));
    view->page()->runJavaScript(QStringLiteral("document.getElementById('a').click();"));
    load(page, QStringLiteral("/rfc5228"));
    // Looking at the current address alone would miss a file page that was opened and then left,
    // so the whole history is checked.
    const QList<QWebEngineHistoryItem> items = view->history()->items();
    for (const QWebEngineHistoryItem &item : items) {
        QVERIFY2(item.url().scheme() != QStringLiteral("file"), qPrintable(item.url().toString()));
    }
    QCOMPARE(page.url(), mServer.url(QStringLiteral("/rfc5228")));
}

void SieveEditorHelpHtmlWidgetTest::aNewWindowOpensInTheSameView()
{
    SieveEditorHelpHtmlWidget page;
    showSized(page);
    load(page, QStringLiteral("/window"));
    auto view = page.findChild<SieveEditorWebEngineView *>(QStringLiteral("webview"));
    // A real click: a link with a target opens a window only for a user's gesture.
    QVariant rect;
    // The value of the script's last expression becomes the result, here the centre of the link as
    // x and y. A link at left 10 with width 40 gives x = 30.
    view->page()->runJavaScript(QStringLiteral("var r = document.getElementById('a').getBoundingClientRect(); [r.left + r.width / 2, r.top + r.height / 2];"),
                                [&rect](const QVariant &result) {
                                    rect = result;
                                });
    QTRY_VERIFY_WITH_TIMEOUT(rect.isValid(), engineWait);
    const QVariantList centre = rect.toList();
    const QPoint point(centre.value(0).toInt(), centre.value(1).toInt());
    // The engine draws and takes input in an inner widget, which the view names as its focus
    // proxy. A click sent to the view itself might not reach the page; the view is the fallback if
    // there is no proxy.
    QWidget *target = view->focusProxy() ? view->focusProxy() : view;
    QTest::mouseClick(target, Qt::LeftButton, {}, point);
    // Address and title are read from the same widget as before, which shows that the link
    // replaced its page instead of opening a window elsewhere.
    QTRY_COMPARE_WITH_TIMEOUT(page.url(), mServer.url(QStringLiteral("/rfc5228")), engineWait);
    QTRY_COMPARE_WITH_TIMEOUT(page.title(), QStringLiteral("RFC 5228 Sieve"), engineWait);
}

void SieveEditorHelpHtmlWidgetTest::savingAPageAsksForAFile()
{
    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("saved.html"));
    QString title;
    // Stands in for the file dialog: it notes the question's title and answers with the path. It
    // refers to local variables, so it must not stay installed after this function.
    ZModalAnswerer::install([&](const ZModalAnswerer::Question &question) -> std::optional<QVariant> {
        title = question.title;
        return path;
    });
    SieveEditorHelpHtmlWidget page;
    showSized(page);
    load(page, QStringLiteral("/rfc5228"));
    auto view = page.findChild<SieveEditorWebEngineView *>(QStringLiteral("webview"));
    view->triggerPageAction(QWebEnginePage::SavePage);
    // Saving runs on after the call returns. A file that does not exist has size 0, so this one
    // condition waits both for its creation and for its first content.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(path).size() > 0, engineWait);
    // Puts the refusing answerer in place, so a later question no longer reaches the lambda above.
    ZSieveTest::TestEnvironment::installRefusingAnswerer();
    QCOMPARE(title, QStringLiteral("Save Web Page"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("Sieve is a language"));
}

void SieveEditorHelpHtmlWidgetTest::contextMenuWithoutSelection()
{
    SieveEditorHelpHtmlWidget page;
    showSized(page);
    load(page, QStringLiteral("/rfc5228"));
    auto view = page.findChild<SieveEditorWebEngineView *>(QStringLiteral("webview"));
    // The caller owns the menu, and unique_ptr deletes it on the way out, also when a check fails.
    std::unique_ptr<QMenu> menu(view->createContextMenu());
    QStringList entries;
    for (QAction *action : menu->actions()) {
        entries.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    // Labels are taken from the view's own actions and not spelled out, so the test holds in any
    // language. With nothing selected, Copy is left out.
    QVERIFY(!entries.contains(view->pageAction(QWebEnginePage::Copy)->text()));
    QVERIFY(entries.contains(view->pageAction(QWebEnginePage::Reload)->text()));
    QCOMPARE(entries.last(), view->pageAction(QWebEnginePage::SavePage)->text());
    // Save is the last entry and a separator stands right before it, hence the index of size minus
    // 2.
    QCOMPARE(entries.at(entries.size() - 2), QStringLiteral("-"));
}

void SieveEditorHelpHtmlWidgetTest::progressIndicatorShowsFramesUntilStopped()
{
    SieveEditorLoadProgressIndicator indicator;
    QSignalSpy frames(&indicator, &SieveEditorLoadProgressIndicator::pixmapChanged);
    QSignalSpy finished(&indicator, &SieveEditorLoadProgressIndicator::loadFinished);
    indicator.startAnimation();
    // Starting emits no frame by itself; frames come from a timer, once the event loop runs.
    QVERIFY(frames.isEmpty());
    QVERIFY(frames.wait(engineWait));
    // A second wait shows that the timer repeats and does not fire just once.
    QVERIFY(frames.wait(engineWait));
    // The argument is passed on as the first argument of loadFinished, so the indicator reports
    // the outcome it is given.
    indicator.stopAnimation(false);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toBool(), false);
    // Stopped: no frame is due any more, and stopping again only reports again.
    QVERIFY(!indicator.findChild<QTimer *>()->isActive());
    indicator.stopAnimation(true);
    QCOMPARE(finished.count(), 2);
}

// The moc file included next must follow the class, since it defines the meta-object code for it.
ZSIEVE_TEST_GUI_MAIN(SieveEditorHelpHtmlWidgetTest)
#include "tst_sieveeditorhelphtmlwidget.moc"
