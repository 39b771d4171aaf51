/*
 * Pairs two combo boxes, one for the kind of relational match and one for the operator, and joins
 * their item data into a single piece of Sieve text. The boxes hold the whole state, and a choice
 * by the user in either one emits valueChanged.
 */
#include "selectrelationalmatchtype.h"

#include "scripttextutil.h"
#include "zlocalizedstring.h"

#include <QComboBox>
#include <QHBoxLayout>

namespace ZSieveUi
{
namespace
{
// Each box is looked up on its own, so an unknown operator resets only the operator box and keeps
// a valid match type. findData() gives -1 for a miss, which qMax() turns into the first item.
void selectData(QComboBox *box, const QString &data, const QString &name, QString &error)
{
    const int index = box->findData(data);
    if (index < 0) {
        ScriptTextUtil::reportItemNotFound(data, name, error);
    }
    box->setCurrentIndex(qMax(index, 0));
}
}

SelectRelationalMatchType::SelectRelationalMatchType(QWidget *parent)
    : QWidget(parent)
    , mMatchType(new QComboBox(this))
    , mRelation(new QComboBox(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins({});
    mMatchType->addItem(i18n("Value"), QStringLiteral(":value"));
    mMatchType->addItem(i18n("Count"), QStringLiteral(":count"));
    layout->addWidget(mMatchType);
    mRelation->addItem(i18n("Greater than"), QStringLiteral("gt"));
    mRelation->addItem(i18n("Greater than or equal"), QStringLiteral("ge"));
    mRelation->addItem(i18n("Less than"), QStringLiteral("lt"));
    mRelation->addItem(i18n("Less than or equal"), QStringLiteral("le"));
    mRelation->addItem(i18n("Equal to"), QStringLiteral("eq"));
    mRelation->addItem(i18n("Not equal to"), QStringLiteral("ne"));
    layout->addWidget(mRelation);
    connect(mMatchType, &QComboBox::activated, this, &SelectRelationalMatchType::valueChanged);
    connect(mRelation, &QComboBox::activated, this, &SelectRelationalMatchType::valueChanged);
}

SelectRelationalMatchType::~SelectRelationalMatchType() = default;

QString SelectRelationalMatchType::code() const
{
    // Only the operator is quoted, as the match type is a Sieve tag: "Count" with "Less than"
    // gives :count "lt". setCode() takes the operator without these quotes.
    return QStringLiteral("%1 \"%2\"").arg(mMatchType->currentData().toString(), mRelation->currentData().toString());
}

void SelectRelationalMatchType::setCode(const QString &matchType, const QString &relation, const QString &name, QString &error)
{
    selectData(mMatchType, matchType, name, error);
    selectData(mRelation, relation, name, error);
}
}
