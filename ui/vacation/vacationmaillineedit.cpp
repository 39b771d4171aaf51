/*
 * Gives a line edit a negative background, or removes it again, through its style sheet.
 */
#include "vacationmaillineedit.h"

#include "zstatefulbrush.h"

using namespace ZSieveUi;

VacationMailLineEdit::VacationMailLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
}

VacationMailLineEdit::~VacationMailLineEdit() = default;

void VacationMailLineEdit::setErrorStyle(bool error)
{
    if (error) {
        const ZStatefulBrush brush(ZColorScheme::View, ZColorScheme::NegativeBackground);
        // The colour is taken from the palette at the time of the call.
        setStyleSheet(QStringLiteral("QLineEdit{ background-color:%1 }").arg(brush.brush(palette()).color().name()));
    } else {
        setStyleSheet(QString());
    }
}
