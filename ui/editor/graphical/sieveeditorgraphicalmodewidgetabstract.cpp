/*
 * Supplies the constructor, which passes the parent on to the base, and the destructor.
 */
#include "sieveeditorgraphicalmodewidgetabstract.h"

namespace ZSieveUi
{
SieveEditorGraphicalModeWidgetAbstract::SieveEditorGraphicalModeWidgetAbstract(QWidget *parent)
    : SieveEditorAbstractWidget(parent)
{
}

SieveEditorGraphicalModeWidgetAbstract::~SieveEditorGraphicalModeWidgetAbstract() = default;
}
