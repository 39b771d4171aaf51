/*
 * Combo boxes that each offer the values of one Sieve argument, with the script text as item data
 * and a label for the user. The base class does the reading, the lookup and the signal; the
 * subclasses only fill in their items. The first item added is also the fallback for an unknown
 * text, so the order of the addItem() calls matters.
 */
#include "selectargumentcombobox.h"

#include "scripttextutil.h"
#include "zlocalizedstring.h"

namespace ZSieveUi
{
SelectArgumentComboBox::SelectArgumentComboBox(QWidget *parent)
    : QComboBox(parent)
{
    // Tied to activated rather than currentIndexChanged, which setCurrentIndex() in setCode()
    // would also trigger.
    connect(this, &QComboBox::activated, this, &SelectArgumentComboBox::valueChanged);
}

SelectArgumentComboBox::~SelectArgumentComboBox() = default;

QString SelectArgumentComboBox::code() const
{
    return currentData().toString();
}

void SelectArgumentComboBox::setCode(const QString &code, const QString &name, QString &error)
{
    const int index = findData(code);
    if (index >= 0) {
        setCurrentIndex(index);
    } else {
        ScriptTextUtil::reportItemNotFound(code, name, error);
        // Index 0 differs by subclass: SelectVacationComboBox falls back to ":days",
        // SelectVariableModifierComboBox to no modifier.
        setCurrentIndex(0);
    }
}

SelectAddHeaderPositionCombobox::SelectAddHeaderPositionCombobox(QWidget *parent)
    : SelectArgumentComboBox(parent)
{
    // The data is an empty string, so code() gives an empty text here and setCode() with an empty
    // text finds this item without an error.
    addItem(i18n("Insert at the beginning"), QString());
    addItem(i18n("Append at the end"), QStringLiteral(":last"));
}

SelectAddHeaderPositionCombobox::~SelectAddHeaderPositionCombobox() = default;

SelectImportanceCombobox::SelectImportanceCombobox(QWidget *parent)
    : SelectArgumentComboBox(parent)
{
    addItem(QString(), QString());
    addItem(i18n("high importance"), QStringLiteral("1"));
    addItem(i18n("normal importance"), QStringLiteral("2"));
    addItem(i18n("low importance"), QStringLiteral("3"));
}

SelectImportanceCombobox::~SelectImportanceCombobox() = default;

SelectVacationComboBox::SelectVacationComboBox(QWidget *parent)
    : SelectArgumentComboBox(parent)
{
    addItem(i18n("days"), QStringLiteral(":days"));
    addItem(i18n("seconds"), QStringLiteral(":seconds"));
}

SelectVacationComboBox::~SelectVacationComboBox() = default;

SelectVariableModifierComboBox::SelectVariableModifierComboBox(QWidget *parent)
    : SelectArgumentComboBox(parent)
{
    addItem(i18n("None"), QString());
    addItem(i18n("Lower"), QStringLiteral(":lower"));
    addItem(i18n("Upper"), QStringLiteral(":upper"));
    addItem(i18n("Lower first letter"), QStringLiteral(":lowerfirst"));
    addItem(i18n("Upper first letter"), QStringLiteral(":upperfirst"));
    addItem(i18n("Quote wildcard"), QStringLiteral(":quotewildcard"));
    addItem(i18n("Length"), QStringLiteral(":length"));
}

SelectVariableModifierComboBox::~SelectVariableModifierComboBox() = default;
}
