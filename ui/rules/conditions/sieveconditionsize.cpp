/*
 * Turns a choice of "under" or "over" and a size into the text of a Sieve "size" test and back.
 * The two fields are found again by object name in the widget passed in. No field shows a
 * negation, so it is kept in mNegated: setParamWidgetValue sets it and generateCode writes it out
 * again.
 */
#include "sieveconditionsize.h"

#include "scripttextutil.h"
#include "sievehelp.h"
#include "widgets/selectsizewidget.h"
#include "zlocalizedstring.h"
#include "zsieveui_debug.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QXmlStreamReader>

namespace ZSieveUi
{
namespace
{
const QLatin1String kComboName("combosize");
const QLatin1String kSizeName("sizewidget");
}

SieveConditionSize::SieveConditionSize(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, QObject *parent)
    : SieveCondition(sieveGraphicalModeWidget, QStringLiteral("size"), i18n("Size"), parent)
{
}

SieveConditionSize::~SieveConditionSize() = default;

QWidget *SieveConditionSize::createParamWidget(QWidget *parent) const
{
    auto *w = new QWidget(parent);
    auto *layout = new QHBoxLayout(w);
    layout->setContentsMargins({});
    auto *combo = new QComboBox(w);
    combo->setObjectName(kComboName);
    // The label is translated, while the item data holds the Sieve tag that generateCode writes
    // and setParamWidgetValue searches for. The first item is the default.
    combo->addItem(i18n("under"), QStringLiteral(":under"));
    combo->addItem(i18n("over"), QStringLiteral(":over"));
    layout->addWidget(combo);
    // activated is emitted for a choice by the user and not for setCurrentIndex, so loading a
    // script does not report a change through the combo box.
    connect(combo, &QComboBox::activated, this, &SieveConditionSize::valueChanged);
    auto *size = new SelectSizeWidget(w);
    size->setObjectName(kSizeName);
    layout->addWidget(size);
    connect(size, &SelectSizeWidget::valueChanged, this, &SieveConditionSize::valueChanged);
    return w;
}

QString SieveConditionSize::generateCode(QWidget *paramWidget) const
{
    auto *combo = paramWidget ? paramWidget->findChild<QComboBox *>(kComboName) : nullptr;
    auto *size = paramWidget ? paramWidget->findChild<SelectSizeWidget *>(kSizeName) : nullptr;
    if (!combo || !size) {
        qCWarning(ZSIEVEUI_LOG) << "SieveConditionSize::generateCode: the parameter widget lacks its children";
        return {};
    }
    return ScriptTextUtil::notPrefix(mNegated) + QStringLiteral("size %1 %2").arg(combo->currentData().toString(), size->code())
        + ScriptTextUtil::commentLines(comment());
}

QString SieveConditionSize::helpText() const
{
    return i18n(
        "The \"size\" test deals with the size of a message.  It takes either a tagged argument of \":over\" or \":under\", followed by a number representing the "
        "size of the message.");
}

QUrl SieveConditionSize::helpUrl() const
{
    return helpUrlForTopic(helpTopicForKeyword(name()));
}

void SieveConditionSize::setParamWidgetValue(QXmlStreamReader &reader, QWidget *widget, bool notCondition, QString &error)
{
    auto *combo = widget ? widget->findChild<QComboBox *>(kComboName) : nullptr;
    auto *size = widget ? widget->findChild<SelectSizeWidget *>(kSizeName) : nullptr;
    if (!combo || !size) {
        qCWarning(ZSIEVEUI_LOG) << "SieveConditionSize::setParamWidgetValue: the row lacks the parameter widget";
        reader.skipCurrentElement();
        return;
    }
    // Assigned for each test read, so a test without "not" also clears an earlier negation.
    mNegated = notCondition;
    QString commentStr;
    while (reader.readNextStartElement()) {
        const QStringView tagName = reader.name();
        if (tagName == QLatin1String("tag")) {
            // The XML has the bare word, "over", and the item data has ":over"; tagText bridges
            // the two. A word that matches no item gives -1 and leaves the selection as it is.
            const int index = combo->findData(ScriptTextUtil::tagText(reader.readElementText()));
            if (index >= 0) {
                combo->setCurrentIndex(index);
            }
        } else if (tagName == QLatin1String("num")) {
            // The attribute has to be read first, because readElementText moves the reader on to
            // the end tag. For 100K the unit is "K" and the text is "100".
            const QString unit = reader.attributes().value(QLatin1String("quantifier")).toString();
            bool ok = false;
            const qint64 number = reader.readElementText().toLongLong(&ok);
            // Text that does not parse as a number is passed on as 0, with its unit.
            size->setCode(ok ? number : 0, unit, name(), error);
        } else if (!readCommentOrLineFeed(reader, commentStr)) {
            skipUnknownElement(reader, error);
        }
    }
    if (!commentStr.isEmpty()) {
        setComment(commentStr);
    }
}
}
