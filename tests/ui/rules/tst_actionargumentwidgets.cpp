#include "ruletestsupport.h"
#include "widgets/multilineedit.h"
#include "widgets/selectargumentcombobox.h"
#include "ztestmain.h"

#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using ZSieveUi::SelectArgumentComboBox;

namespace
{
std::unique_ptr<SelectArgumentComboBox> makeBox(const QString &kind)
{
    if (kind == u"position"_s) {
        return std::make_unique<ZSieveUi::SelectAddHeaderPositionCombobox>();
    }
    if (kind == u"importance"_s) {
        return std::make_unique<ZSieveUi::SelectImportanceCombobox>();
    }
    if (kind == u"vacation"_s) {
        return std::make_unique<ZSieveUi::SelectVacationComboBox>();
    }
    return std::make_unique<ZSieveUi::SelectVariableModifierComboBox>();
}
}

class ActionArgumentWidgetsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void combos_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("error");
        const QStringList position{QString(), u":last"_s};
        const QStringList importance{QString(), u"1"_s, u"2"_s, u"3"_s};
        const QStringList vacation{u":days"_s, u":seconds"_s};
        const QStringList modifier{QString(), u":lower"_s, u":upper"_s, u":lowerfirst"_s, u":upperfirst"_s, u":quotewildcard"_s, u":length"_s};
        QTest::newRow("position empty") << u"position"_s << position << QString() << QString() << QString();
        QTest::newRow("position last") << u"position"_s << position << u":last"_s << u":last"_s << QString();
        QTest::newRow("importance empty") << u"importance"_s << importance << QString() << QString() << QString();
        QTest::newRow("importance unknown") << u"importance"_s << importance << u"4"_s << QString() << u"Cannot find item \"4\" in widget \"notify\"\n"_s;
        QTest::newRow("vacation empty") << u"vacation"_s << vacation << QString() << u":days"_s << u"Cannot find item \"\" in widget \"notify\"\n"_s;
        QTest::newRow("vacation seconds") << u"vacation"_s << vacation << u":seconds"_s << u":seconds"_s << QString();
        QTest::newRow("modifier empty") << u"modifier"_s << modifier << QString() << QString() << QString();
        QTest::newRow("modifier case-sensitive") << u"modifier"_s << modifier << u":LOWER"_s << QString()
                                                 << u"Cannot find item \":LOWER\" in widget \"notify\"\n"_s;
        QTest::newRow("modifier length") << u"modifier"_s << modifier << u":length"_s << u":length"_s << QString();
    }

    void combos()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, codes);
        QFETCH(QString, code);
        QFETCH(QString, selected);
        QFETCH(QString, error);
        const std::unique_ptr<SelectArgumentComboBox> box = makeBox(kind);
        QStringList data;
        for (int i = 0; i < box->count(); ++i) {
            data << box->itemData(i).toString();
        }
        QCOMPARE(data, codes);
        QCOMPARE(box->code(), codes.first());
        QSignalSpy changed(box.get(), &SelectArgumentComboBox::valueChanged);
        box->setCurrentIndex(1);
        QString errors;
        box->setCode(code, u"notify"_s, errors);
        QCOMPARE(box->code(), selected);
        QCOMPARE(errors, error);
        // Only the user's choice says so.
        QCOMPARE(changed.count(), 0);
        Q_EMIT box->activated(0);
        QCOMPARE(changed.count(), 1);
    }

    void multiLineEdit()
    {
        ZSieveUi::MultiLineEdit edit;
        QCOMPARE(edit.placeholderText(), u"Enter message…"_s);
        QVERIFY(!edit.searchSupport());
        QCOMPARE(edit.toPlainText(), QString());
        QCOMPARE(edit.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
        QSignalSpy changed(&edit, &ZSieveUi::MultiLineEdit::valueChanged);
        edit.setPlainText(u"a\nb\nc"_s);
        QCOMPARE(changed.count(), 1);
        // Three short lines keep the floor of 50 pixels of contents.
        QStyleOptionFrame opt;
        opt.initFrom(&edit);
        opt.rect = QRect(0, 0, 100, 50);
        opt.lineWidth = edit.lineWidth();
        opt.midLineWidth = 0;
        opt.state |= QStyle::State_Sunken;
        const QSize expected = edit.style()->sizeFromContents(QStyle::CT_LineEdit, &opt, QSize(100, 50), &edit);
        QCOMPARE(edit.sizeHint(), expected);
        QCOMPARE(edit.minimumSizeHint(), expected);
    }
};

ZSIEVE_TEST_GUI_MAIN(ActionArgumentWidgetsTest)
#include "tst_actionargumentwidgets.moc"
