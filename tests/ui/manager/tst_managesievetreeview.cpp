// The server tree's view and its server items: the placeholder texts, when they show, and
// the busy animation of a server item.

#include "managesievetreeview.h"
#include "sievetreewidgetitem.h"
#include "sievetreewidgetprogress_p.h"
#include "ztestmain.h"

#include <QHeaderView>
#include <QIcon>

using namespace ZSieveUi;

namespace
{
// Reduces the icon in column 0 to a plain image, because QIcon and QPixmap offer no comparison by
// content while QImage does.
QImage iconImage(const QTreeWidgetItem *item)
{
    // QImage equality also looks at the pixel format, so both sides of a comparison have to go
    // through this conversion. The frames in the animation test are converted the same way.
    return item->icon(0).pixmap(22, 22).toImage().convertToFormat(QImage::Format_ARGB32);
}
}

// Each test builds its own view on the stack, so nothing passes from one test to the next except
// the icon theme, which initTestCase() sets for the whole process. QtTest runs a slot once for
// each row of the slot named like it with _data at the end.
class ManageSieveTreeViewTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The offscreen platform has no icon search path of its own.
        QIcon::setThemeSearchPaths({QStringLiteral("/usr/share/icons")});
        // The animation tests need this theme: without its busy animation they fail instead of
        // being skipped.
        QIcon::setThemeName(QStringLiteral("breeze"));
    }

    void viewSetUp()
    {
        ManageSieveTreeView view;
        QCOMPARE(view.columnCount(), 1);
        QCOMPARE(view.headerItem()->text(0), QStringLiteral("Available Scripts"));
        QCOMPARE(view.selectionMode(), QAbstractItemView::SingleSelection);
        QCOMPARE(view.contextMenuPolicy(), Qt::CustomContextMenu);
        QVERIFY(view.isSortingEnabled());
        QCOMPARE(view.header()->sortIndicatorOrder(), Qt::AscendingOrder);
        QVERIFY(view.rootIsDecorated());
        QVERIFY(view.alternatingRowColors());
        // The text is already set on an untouched view, but it stays hidden until setNoImapFound()
        // or setNetworkDown() reports a state, as the rows of placeholder() show.
        QCOMPARE(view.defaultText(), QStringLiteral("No IMAP server configured…"));
        QVERIFY(!view.isShowingDefaultText());
    }

    // Each step: "noimap:<bool>", "network:<bool>" or "item" (adds a top-level item).
    void placeholder_data()
    {
        // The steps run in order on a fresh view. The text is compared even where shown is false,
        // since the view keeps the text apart from the decision to show it.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("shown");

        const QString noImap = QStringLiteral("No IMAP server configured…");
        const QString down = QStringLiteral("Network down.");
        QTest::newRow("no server") << QStringList{QStringLiteral("noimap:true")} << noImap << true;
        QTest::newRow("no server twice") << QStringList{QStringLiteral("noimap:true"), QStringLiteral("noimap:true")} << noImap << true;
        QTest::newRow("servers found") << QStringList{QStringLiteral("noimap:false")} << noImap << false;
        QTest::newRow("network down on an empty tree") << QStringList{QStringLiteral("network:false")} << down << true;
        QTest::newRow("network down, servers found before") << QStringList{QStringLiteral("noimap:false"), QStringLiteral("network:false")} << down << true;
        // The text still changes to the network one, but a tree with an item does not show it.
        QTest::newRow("network down keeps the items visible")
            << QStringList{QStringLiteral("item"), QStringLiteral("noimap:false"), QStringLiteral("network:false")} << down << false;
        // After the third step the network is up again, and the last step ends with the no-server
        // text instead of the network one.
        QTest::newRow("network back, no server")
            << QStringList{QStringLiteral("noimap:true"), QStringLiteral("network:false"), QStringLiteral("network:true"), QStringLiteral("noimap:true")} << noImap
            << true;
        // Nothing is shown at the end, yet the text no longer speaks of the network.
        QTest::newRow("network back, servers found")
            << QStringList{QStringLiteral("network:false"), QStringLiteral("network:true"), QStringLiteral("noimap:false")} << noImap << false;
        QTest::newRow("network up again only repaints") << QStringList{QStringLiteral("noimap:true"), QStringLiteral("network:true")} << noImap << true;
    }

    void placeholder()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, text);
        QFETCH(bool, shown);

        ManageSieveTreeView view;
        for (const QString &step : std::as_const(steps)) {
            if (step == QLatin1String("item")) {
                // The constructor inserts the item into the view, which owns and deletes it.
                new QTreeWidgetItem(&view, {QStringLiteral("server")});
            } else if (step.startsWith(QLatin1String("noimap:"))) {
                view.setNoImapFound(step.endsWith(QLatin1String("true")));
            } else {
                // The argument tells whether the network is up, against what the method's name
                // suggests: "network:false" passes false and leads to "Network down.".
                view.setNetworkDown(step.endsWith(QLatin1String("true")));
            }
        }
        QCOMPARE(view.defaultText(), text);
        QCOMPARE(view.isShowingDefaultText(), shown);
    }

    void itemsAreInsertedAfterTheGivenOne()
    {
        ManageSieveTreeView view;
        // A sorting view would place the items itself, and the positions below would no longer
        // come from the constructor's second argument.
        view.setSortingEnabled(false);
        auto first = new SieveTreeWidgetItem(&view, nullptr);
        auto second = new SieveTreeWidgetItem(&view, first);
        // A null predecessor means the front. The first item goes to 0, the second behind it, and
        // this one again to 0, which gives top, first, second.
        auto top = new SieveTreeWidgetItem(&view, nullptr);
        QCOMPARE(view.topLevelItem(0), top);
        QCOMPARE(view.topLevelItem(1), first);
        QCOMPARE(view.topLevelItem(2), second);
    }

    void animationShowsFramesInACycleOfEight()
    {
        ManageSieveTreeView view;
        auto item = new SieveTreeWidgetItem(&view, nullptr);
        // Declared after the view, so it is destroyed first, while the item it works on still
        // exists.
        SieveTreeWidgetProgress progress(item);
        const ZPixmapSequence &frames = progress.frames();
        // The loop below reads frames 0 to 7, and a frame out of range would be a null pixmap.
        QVERIFY2(frames.frameCount() >= 8, "the theme's busy animation is missing");
        QCOMPARE(frames.frameSize(), QSize(22, 22));

        item->setDefaultIcon();
        const QImage serverIcon = iconImage(item);
        QVERIFY(!serverIcon.isNull());
        progress.startAnimation();
        QVERIFY(progress.isAnimating());
        QCOMPARE(progress.frameCounter(), 0);
        // Nothing changes before the first tick.
        QCOMPARE(iconImage(item), serverIcon);
        // Ten ticks pass the end of the cycle once: ticks 0 to 7 show frames 0 to 7, tick 8 shows
        // frame 0 again and tick 9 frame 1.
        for (int tick = 0; tick < 10; ++tick) {
            progress.showNextFrame();
            QCOMPARE(iconImage(item), frames.frameAt(tick % 8).toImage().convertToFormat(QImage::Format_ARGB32));
            QVERIFY(progress.isAnimating());
        }
        // The counter names the next frame, not the one on display: after ten ticks frame 1 shows
        // and the counter is 10 % 8 = 2.
        QCOMPARE(progress.frameCounter(), 2);
        // Starting while it already runs begins the cycle anew.
        progress.startAnimation();
        QCOMPARE(progress.frameCounter(), 0);
        progress.stopAnimation();
        QVERIFY(!progress.isAnimating());
    }

    void stopRestoresTheServerIcon()
    {
        ManageSieveTreeView view;
        auto item = new SieveTreeWidgetItem(&view, nullptr);
        item->setDefaultIcon();
        const QImage serverIcon = iconImage(item);
        item->startAnimation();
        // Sets a frame directly, so the test need not wait for a tick.
        item->setProgressAnimation(ZPixmapSequenceLoader::load(QStringLiteral("process-working"), 22).frameAt(3));
        // Without a changed icon here, the comparison after the stop would prove nothing.
        QVERIFY(iconImage(item) != serverIcon);
        item->stopAnimation();
        QCOMPARE(iconImage(item), serverIcon);
    }

    void pixmapSequence_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("found");

        QTest::newRow("busy animation") << QStringLiteral("process-working") << 22 << true;
        QTest::newRow("small busy animation") << QStringLiteral("process-working") << 16 << true;
        QTest::newRow("no such animation") << QStringLiteral("no-such-animation") << 22 << false;
        // The name must not work as a relative path, even one that leads back to a folder for the
        // requested size.
        QTest::newRow("a path is no name") << QStringLiteral("../22/process-working") << 22 << false;
    }

    void pixmapSequence()
    {
        QFETCH(QString, name);
        QFETCH(int, size);
        QFETCH(bool, found);

        const ZPixmapSequence sequence = ZPixmapSequenceLoader::load(name, size);
        QCOMPARE(sequence.isValid(), found);
        if (found) {
            QCOMPARE(sequence.frameAt(0).size(), QSize(size, size));
            // The last frame is checked too, since a strip cut at the wrong height would show
            // there first.
            QVERIFY(sequence.frameAt(sequence.frameCount() - 1).size() == QSize(size, size));
        }
        // Both ends of the range give a null pixmap, also for a sequence that was not found.
        QVERIFY(sequence.frameAt(-1).isNull());
        QVERIFY(sequence.frameAt(sequence.frameCount()).isNull());
    }
};

ZSIEVE_TEST_GUI_MAIN(ManageSieveTreeViewTest)

#include "tst_managesievetreeview.moc"
