/*
 * A combo box that offers address parts with their Sieve tags as item data, so code() reads the
 * tag from the chosen item and setCode() finds the item from the tag. The server's capabilities
 * decide in the constructor whether the two subaddress entries exist, and the same flag drives
 * requiredExtension().
 */
#include "selectaddresspartcombobox.h"

#include "comboitems_p.h"
#include "scripttextutil.h"
#include "sieveeditorgraphicalmodewidgetabstract.h"
#include "zlocalizedstring.h"

namespace ZSieveUi
{
SelectAddressPartComboBox::SelectAddressPartComboBox(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, QWidget *parent)
    : QComboBox(parent)
{
    // Without a graphical-mode widget the flag stays false and only the three basic parts are
    // offered.
    if (sieveGraphicalModeWidget) {
        mHasSubaddressCapability = sieveGraphicalModeWidget->sieveCapabilities().contains(QLatin1String("subaddress"));
    }
    QList<std::pair<QString, QVariant>> items{
        {i18n("all"), QStringLiteral(":all")},
        {i18n("localpart"), QStringLiteral(":localpart")},
        {i18n("domain"), QStringLiteral(":domain")},
    };
    if (mHasSubaddressCapability) {
        items.append({i18n("user"), QStringLiteral(":user")});
        items.append({i18n("detail"), QStringLiteral(":detail")});
    }
    addComboItems(this, items);
    connect(this, &QComboBox::activated, this, &SelectAddressPartComboBox::valueChanged);
}

SelectAddressPartComboBox::~SelectAddressPartComboBox() = default;

QString SelectAddressPartComboBox::code() const
{
    return currentData().toString();
}

void SelectAddressPartComboBox::setCode(const QString &code, const QString &name, QString &error)
{
    const int index = findData(code);
    if (index >= 0) {
        setCurrentIndex(index);
    } else {
        // A script with ":user" ends here when the server lacks "subaddress", since that item was
        // never added.
        ScriptTextUtil::reportItemNotFound(code, name, error);
        setCurrentIndex(0);
    }
}

QStringList SelectAddressPartComboBox::requiredExtension() const
{
    return mHasSubaddressCapability ? QStringList{QStringLiteral("subaddress")} : QStringList();
}
}
