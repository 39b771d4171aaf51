/*
 * Two spin boxes for width and height, written by code() as a Sieve string list and read back by
 * setCode() from the entries of such a list. Edits in either box, and changes made by setCode(),
 * reach listeners through the one valueChanged signal.
 */
#include "selectconvertparameterwidget.h"

#include "zlocalizedstring.h"
#include "zsieveui_debug.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>

namespace ZSieveUi
{
namespace
{
QSpinBox *sizeBox(QWidget *parent, int value)
{
    auto *box = new QSpinBox(parent);
    box->setSuffix(i18n(" px"));
    // The range has to be set before the value: a new QSpinBox ends at 99 and would cut 300 to 99.
    box->setRange(1, 9999);
    box->setValue(value);
    return box;
}
}

SelectConvertParameterWidget::SelectConvertParameterWidget(QWidget *parent)
    : QWidget(parent)
    , mWidth(sizeBox(this, 300))
    , mHeight(sizeBox(this, 200))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(mWidth);
    layout->addWidget(new QLabel(QStringLiteral("x"), this));
    layout->addWidget(mHeight);
    connect(mWidth, &QSpinBox::valueChanged, this, &SelectConvertParameterWidget::valueChanged);
    connect(mHeight, &QSpinBox::valueChanged, this, &SelectConvertParameterWidget::valueChanged);
}

SelectConvertParameterWidget::~SelectConvertParameterWidget() = default;

QString SelectConvertParameterWidget::code() const
{
    return QStringLiteral("[\"pix-x=%1\",\"pix-y=%2\"]").arg(mWidth->value()).arg(mHeight->value());
}

void SelectConvertParameterWidget::setCode(const QStringList &code, QString &error)
{
    if (code.isEmpty()) {
        return;
    }
    if (code.count() == 1) {
        qCDebug(ZSIEVEUI_LOG) << "one conversion parameter only";
        error += i18n("Not enough arguments for SelectConvertParameterWidget. Expected 2 arguments.") + QLatin1Char('\n');
        return;
    }
    if (code.count() > 2) {
        qCDebug(ZSIEVEUI_LOG) << "too many conversion parameters" << code.count();
        // There is no return here: the extra entries are reported, yet the first two are still
        // used.
        error += i18n("Too many arguments for SelectConvertParameterWidget, \"%1\"", code.count()) + QLatin1Char('\n');
    }
    // "pix-x=300" becomes "300" and then 300. A text that is no number gives 0, which the box
    // raises to its minimum of 1.
    mWidth->setValue(QString(code.at(0)).remove(QStringLiteral("pix-x=")).toInt());
    mHeight->setValue(QString(code.at(1)).remove(QStringLiteral("pix-y=")).toInt());
}
}
