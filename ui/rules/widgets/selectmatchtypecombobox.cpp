/*
 * Offers string match types in a combo box where each type appears plain and negated, the negation
 * being a "[NOT]" prefix in the item data. code() splits that prefix off, while setCode() expects
 * it still attached. Regex support is settled in the constructor and decides both which items
 * exist and whether switchToRegexp is emitted at all.
 */
#include "selectmatchtypecombobox.h"

#include "comboitems_p.h"
#include "scripttextutil.h"
#include "sieveeditorgraphicalmodewidgetabstract.h"
#include "zlocalizedstring.h"

namespace ZSieveUi
{
namespace
{
const QLatin1String kNot("[NOT]");
// Looked up as a substring of the item data, so it finds ":regex" and "[NOT]:regex" alike.
const QLatin1String kRegex("regex");
}

SelectMatchTypeComboBox::SelectMatchTypeComboBox(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, QWidget *parent)
    : QComboBox(parent)
{
    if (sieveGraphicalModeWidget) {
        mHasRegexSupport = sieveGraphicalModeWidget->sieveCapabilities().contains(kRegex);
    }
    QList<std::pair<QString, QVariant>> items{
        {i18n("is"), QStringLiteral(":is")},
        {i18n("not is"), QStringLiteral("[NOT]:is")},
        {i18n("contains"), QStringLiteral(":contains")},
        {i18n("not contains"), QStringLiteral("[NOT]:contains")},
        {i18n("matches"), QStringLiteral(":matches")},
        {i18n("not matches"), QStringLiteral("[NOT]:matches")},
    };
    if (mHasRegexSupport) {
        items.append({i18n("regex"), QStringLiteral(":regex")});
        items.append({i18n("not regex"), QStringLiteral("[NOT]:regex")});
    }
    addComboItems(this, items);
    // activated reports user choices only, which is why setCode() has to announce the regexp state
    // itself. Here switchToRegexp goes first, so directly connected slots have handled it before
    // valueChanged arrives.
    connect(this, &QComboBox::activated, this, [this](int index) {
        emitSwitchToRegexp(index);
        Q_EMIT valueChanged();
    });
}

SelectMatchTypeComboBox::~SelectMatchTypeComboBox() = default;

QString SelectMatchTypeComboBox::code(bool &isNegative) const
{
    // "[NOT]:contains" sets isNegative and returns ":contains"; ":is" clears it and comes back
    // unchanged.
    QString value = currentData().toString();
    isNegative = value.startsWith(kNot);
    return value.remove(kNot);
}

void SelectMatchTypeComboBox::setCode(const QString &code, const QString &name, QString &error)
{
    const int index = findData(code);
    if (index < 0) {
        ScriptTextUtil::reportItemNotFound(code, name, error);
        setCurrentIndex(0);
        return;
    }
    setCurrentIndex(index);
    emitSwitchToRegexp(index);
}

QStringList SelectMatchTypeComboBox::requiredExtensions() const
{
    if (mHasRegexSupport && currentData().toString().contains(kRegex)) {
        return {QStringLiteral("regex")};
    }
    return {};
}

void SelectMatchTypeComboBox::emitSwitchToRegexp(int index)
{
    if (mHasRegexSupport) {
        Q_EMIT switchToRegexp(itemData(index).toString().contains(kRegex));
    }
}
}
