/*
 * A combo box of comparators whose label is the bare name and whose data is the full "comparator-"
 * capability. Two entries are fixed and the server's capabilities add more. code() writes the
 * label into the script, while requiredExtension() returns the data.
 */
#include "selectcomparatorcombobox.h"

#include "scripttextutil.h"
#include "sieveeditorgraphicalmodewidgetabstract.h"

namespace ZSieveUi
{
namespace
{
const QLatin1String kComparatorPrefix("comparator-");
}

SelectComparatorComboBox::SelectComparatorComboBox(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, QWidget *parent)
    : QComboBox(parent)
{
    addItem(QStringLiteral("i;octet"), QStringLiteral("comparator-i;octet"));
    addItem(QStringLiteral("i;ascii-casemap"), QStringLiteral("comparator-i;ascii-casemap"));
    const QStringList capabilities = sieveGraphicalModeWidget ? sieveGraphicalModeWidget->sieveCapabilities() : QStringList();
    for (const QString &capability : capabilities) {
        if (capability.startsWith(kComparatorPrefix)) {
            // "comparator-i;ascii-numeric" is shown as "i;ascii-numeric" and kept whole as the
            // data.
            addItem(QString(capability).remove(kComparatorPrefix), capability);
        }
    }
    connect(this, &QComboBox::activated, this, &SelectComparatorComboBox::valueChanged);
}

SelectComparatorComboBox::~SelectComparatorComboBox() = default;

QString SelectComparatorComboBox::code() const
{
    return QStringLiteral(":comparator \"%1\"").arg(ScriptTextUtil::quoteString(currentText(), true));
}

QString SelectComparatorComboBox::requiredExtension() const
{
    // Relies on the two fixed items being added first, at indexes 0 and 1.
    return currentIndex() > 1 ? currentData().toString() : QString();
}

void SelectComparatorComboBox::setCode(const QString &code, const QString &name, QString &error)
{
    const int index = findData(QString(kComparatorPrefix + code));
    if (index < 0) {
        ScriptTextUtil::reportItemNotFound(code, name, error);
    }
    // findData() gives -1 for an unknown name, which qMax turns into index 0, "i;octet".
    setCurrentIndex(qMax(index, 0));
}
}
