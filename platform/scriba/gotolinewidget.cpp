/*
 * Lets the user pick a line number and reports it through moveToLine(). The Go button and the
 * Return key both end in goToLine(), while the close button and Escape emit hideGotoLine(). The
 * bar neither moves a cursor nor hides itself; whoever connects to the signals does that.
 */
#include "gotolinewidget.h"
#include "barclosebutton.h"

#include <zlocalizedstring.h>

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

namespace ScribaEditor
{
GotoLineWidget::GotoLineWidget(QWidget *parent)
    : QWidget(parent)
    , mSpinBox(new QSpinBox(this))
{
    auto layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    QToolButton *closeButton = ScribaWidgets::createBarCloseButton(this);
    connect(closeButton, &QToolButton::clicked, this, &GotoLineWidget::hideGotoLine);
    layout->addWidget(closeButton);

    auto label = new QLabel(i18nc("@label:textbox", "Go to Line:"), this);
    layout->addWidget(label);
    mSpinBox->setObjectName(QStringLiteral("line"));
    mSpinBox->setMinimum(1);
    label->setBuddy(mSpinBox);
    layout->addWidget(mSpinBox);

    auto goButton = new QPushButton(i18nc("@action:button", "Go"), this);
    goButton->setObjectName(QStringLiteral("gotoline"));
    connect(goButton, &QPushButton::clicked, this, &GotoLineWidget::goToLine);
    layout->addWidget(goButton);
    layout->addStretch(1);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

GotoLineWidget::~GotoLineWidget() = default;

void GotoLineWidget::setMaximumLineCount(int count)
{
    mSpinBox->setMaximum(std::max(count, 1));
}

int GotoLineWidget::line() const
{
    return mSpinBox->value();
}

void GotoLineWidget::setLine(int line)
{
    // The spin box clamps the value to its range, so 0 becomes 1.
    mSpinBox->setValue(line);
}

void GotoLineWidget::goToLine()
{
    Q_EMIT moveToLine(mSpinBox->value());
}

bool GotoLineWidget::event(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
        auto key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Accepting the ShortcutOverride stops a window shortcut on the same key from taking
            // it; the key then arrives as a KeyPress, which does the work.
            event->accept();
            if (event->type() == QEvent::KeyPress) {
                if (key->key() == Qt::Key_Escape) {
                    Q_EMIT hideGotoLine();
                } else {
                    goToLine();
                }
            }
            return true;
        }
    }
    return QWidget::event(event);
}

void GotoLineWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    mSpinBox->setFocus();
    // Selects the old number so that typing replaces it.
    mSpinBox->selectAll();
}
}
