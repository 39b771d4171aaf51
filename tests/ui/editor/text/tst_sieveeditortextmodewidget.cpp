#include "sieveeditortabwidget.h"
#include "sieveeditortextmodewidget.h"
#include "sievetextedit.h"
#include "ztestmain.h"

#include <QSignalSpy>
#include <QSplitter>
#include <QTabBar>

using namespace Qt::Literals::StringLiterals;
using namespace ZSieveUi;

// The editor's text page, offscreen; every dialog and question is answered through the seam.
class SieveEditorTextModeWidgetTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup()
    {
        ZSieveTest::TestEnvironment::installRefusingAnswerer();
    }

    void freshPage()
    {
        SieveEditorTextModeWidget page;
        QVERIFY(page.script().isEmpty());
        QVERIFY(page.isTextEditor());
        QCOMPARE(page.tabWidget()->count(), 1);
        QCOMPARE(page.tabWidget()->tabText(0), u"Editor"_s);
        QVERIFY(page.tabWidget()->tabBar()->isHidden());
    }
};

ZSIEVE_TEST_GUI_MAIN(SieveEditorTextModeWidgetTest)
#include "tst_sieveeditortextmodewidget.moc"
