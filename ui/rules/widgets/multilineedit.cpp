/*
 * A plain-text editor that works out its own size hint and uses it as the minimum too. The
 * vertical policy is fixed, so a layout takes the height from sizeHint().
 */
#include "multilineedit.h"

#include "zlocalizedstring.h"

#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextDocument>

#include <cmath>
#include <limits>

namespace ZSieveUi
{
MultiLineEdit::MultiLineEdit(QWidget *parent)
    : ScribaEditor::PlainTextEditor(parent)
{
    setPlaceholderText(i18nc("@info:placeholder", "Enter message…"));
    setSearchSupport(false);
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    connect(this, &MultiLineEdit::textChanged, this, &MultiLineEdit::valueChanged);
}

MultiLineEdit::~MultiLineEdit() = default;

QSize MultiLineEdit::sizeHint() const
{
    const double height = std::round(document()->size().height());
    // Bounded while still a double, since converting a value outside the range of int is
    // undefined.
    const int lines = int(qBound<double>(std::numeric_limits<int>::min(), height, std::numeric_limits<int>::max()));
    int h = lines + 2 * frameWidth() - fontMetrics().descent();
    // Anything up to 50 becomes 50: 12 gives 50, while 51 stays 51.
    if (h < 51) {
        h = 50;
    }
    QStyleOptionFrame opt;
    opt.initFrom(this);
    opt.rect = QRect(0, 0, 100, h);
    opt.lineWidth = lineWidth();
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    return style()->sizeFromContents(QStyle::CT_LineEdit, &opt, QSize(100, h), this);
}

QSize MultiLineEdit::minimumSizeHint() const
{
    return sizeHint();
}
}
