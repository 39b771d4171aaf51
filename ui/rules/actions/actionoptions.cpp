/*
 * Adds the check boxes of optional tags to an action's row, reads them and ticks them, finding
 * each by its object name.
 */
#include "actionoptions_p.h"

#include "sieveaction.h"

#include <QBoxLayout>
#include <QCheckBox>

namespace ZSieveUi::ActionOptions
{
QCheckBox *addOptionBox(QBoxLayout *layout, QLatin1String objectName, const QString &text, const SieveAction *action)
{
    auto *box = new QCheckBox(text);
    box->setObjectName(objectName);
    layout->addWidget(box);
    // clicked() is not emitted by setChecked(), so ticking a box in check() is not reported as a
    // change.
    QObject::connect(box, &QCheckBox::clicked, action, &SieveAction::valueChanged);
    return box;
}

bool isChecked(const QWidget *paramWidget, QLatin1String objectName)
{
    const auto *box = paramWidget ? paramWidget->findChild<QCheckBox *>(objectName) : nullptr;
    return box && box->isChecked();
}

bool check(const QWidget *widget, const QString &objectName)
{
    auto *box = widget ? widget->findChild<QCheckBox *>(objectName) : nullptr;
    if (!box) {
        return false;
    }
    box->setChecked(true);
    return true;
}
}
