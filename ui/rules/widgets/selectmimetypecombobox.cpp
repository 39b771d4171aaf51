/*
 * Offers a few image types by label and turns the chosen one into a quoted Sieve string.
 */
#include "selectmimetypecombobox.h"

#include "scripttextutil.h"
#include "zlocalizedstring.h"

namespace ZSieveUi
{
SelectMimeTypeComboBox::SelectMimeTypeComboBox(QWidget *parent)
    : QComboBox(parent)
{
    addItem(i18n("JPEG"), QStringLiteral("image/jpeg"));
    addItem(i18n("TIFF"), QStringLiteral("image/tiff"));
    addItem(i18n("PNG"), QStringLiteral("image/png"));
    addItem(i18n("BMP"), QStringLiteral("image/bmp"));
    connect(this, &QComboBox::activated, this, &SelectMimeTypeComboBox::valueChanged);
}

SelectMimeTypeComboBox::~SelectMimeTypeComboBox() = default;

QString SelectMimeTypeComboBox::code() const
{
    return QStringLiteral("\"%1\"").arg(currentData().toString());
}

void SelectMimeTypeComboBox::setCode(const QString &code, const QString &name, QString &error)
{
    // The lookup is exact and takes the type without the quotes that code() adds: image/png is
    // found, "image/png" in quotes is not. Selecting by index emits no valueChanged, since
    // activated answers to the user only.
    const int index = findData(code);
    if (index < 0) {
        ScriptTextUtil::reportItemNotFound(code, name, error);
    }
    setCurrentIndex(qMax(index, 0));
}
}
