/*
 * Installs an event filter that keeps Return and Enter from leaving a line edit, and emits the
 * signals those keys would have caused.
 */
#include "zlineediteventhandler.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QObject>

namespace
{
void emitIfPresent(QObject *object, const char *signal)
{
    // The meta-object lists signals by full signature, so "()" is added and only a signal without
    // arguments matches.
    if (object->metaObject()->indexOfSignal(QByteArray(QByteArray(signal) + "()").constData()) >= 0) {
        QMetaObject::invokeMethod(object, signal);
    }
}

class ReturnKeyCatcher : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease || event->type() == QEvent::ShortcutOverride) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // The line edit still sees the press (returnPressed); the dialog never does.
                // As QLineEdit itself: no returnPressed for text its validator refuses.
                const auto *lineEdit = qobject_cast<QLineEdit *>(watched);
                // Signals come from the press alone, so one keystroke does not emit them twice. A
                // watched object that is not a QLineEdit has no validator to ask.
                if (event->type() == QEvent::KeyPress && (!lineEdit || lineEdit->hasAcceptableInput())) {
                    emitIfPresent(watched, "returnPressed");
                    emitIfPresent(watched, "editingFinished");
                }
                // Returning true is not enough: a key event that is not accepted travels on to the
                // parent widget.
                event->accept();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};
}

namespace ZLineEditEventHandler
{
void catchReturnKey(QObject *lineEdit)
{
    if (lineEdit) {
        // After a repeated call the newest filter runs first and stops the event, so the signals
        // are not doubled.
        lineEdit->installEventFilter(new ReturnKeyCatcher(lineEdit));
    }
}
}
