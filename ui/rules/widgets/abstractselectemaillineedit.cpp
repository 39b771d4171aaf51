/*
 * Stores the choice between one and several addresses for subclasses, which supply the input and
 * its validation.
 */
#include "abstractselectemaillineedit.h"

namespace ZSieveUi
{
class AbstractSelectEmailLineEditPrivate
{
public:
    bool mMultiSelection = false;
};

AbstractSelectEmailLineEdit::AbstractSelectEmailLineEdit(QWidget *parent)
    : QWidget(parent)
    , d(std::make_unique<AbstractSelectEmailLineEditPrivate>())
{
}

AbstractSelectEmailLineEdit::~AbstractSelectEmailLineEdit() = default;

bool AbstractSelectEmailLineEdit::multiSelection() const
{
    return d->mMultiSelection;
}

void AbstractSelectEmailLineEdit::setMultiSelection(bool multiSelection)
{
    // Just stores the flag: no signal is sent and existing text is not checked again.
    d->mMultiSelection = multiSelection;
}
}
