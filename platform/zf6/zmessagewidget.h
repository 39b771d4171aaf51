#pragma once

#include "zf6_export.h"

#include <QFrame>

#include <memory>

class ZMessageWidgetPrivate;

// An inline message above or below a form: an icon by type, the text and an optional close
// button. It stays until closed, hidden by its owner or replaced by the next message.
class ZF6_EXPORT ZMessageWidget : public QFrame
{
    Q_OBJECT
public:
    enum MessageType { Positive, Information, Warning, Error };
    Q_ENUM(MessageType)

    explicit ZMessageWidget(QWidget *parent = nullptr);
    ~ZMessageWidget() override;

    QString text() const;
    void setText(const QString &text);
    MessageType messageType() const;
    void setMessageType(MessageType type);
    bool isCloseButtonVisible() const;
    void setCloseButtonVisible(bool visible);

public Q_SLOTS:
    // Shows the message; the owner's layout makes room for it.
    void animatedShow();
    void animatedHide();

private:
    std::unique_ptr<ZMessageWidgetPrivate> const d;
};
